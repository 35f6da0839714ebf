#pragma once
// Reads back what a test run wrote to its trace, one JSON line each.
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kamar::testing {

// A trace file of its own for each test, in a folder of its own removed afterwards.
class TraceFile {
public:
    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    const std::string& path() const { return path_; }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Lines holding every one of the pieces, e.g. {"\"ev\":\"url\""}.
    std::vector<std::string> matching(std::initializer_list<std::string_view> pieces) const {
        std::vector<std::string> out;
        for (const std::string& line : lines()) {
            bool all = true;
            for (std::string_view p : pieces) all = all && line.find(p) != std::string::npos;
            if (all) out.push_back(line);
        }
        return out;
    }
    std::size_t count(std::initializer_list<std::string_view> pieces) const { return matching(pieces).size(); }

private:
    TempDir dir_;
    std::string path_ = dir_.file("trace.jsonl");
};

}  // namespace kamar::testing
