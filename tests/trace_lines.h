#pragma once
// Reads back what a test run wrote to its trace, one JSON line each.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kamar::testing {

// A trace file of its own for each test, removed afterwards.
class TraceFile {
public:
    TraceFile() {
        char name[] = "/tmp/kamar_trace_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        path_ = name;
    }
    ~TraceFile() { std::remove(path_.c_str()); }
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
    std::string path_;
};

}  // namespace kamar::testing
