#include "frontend/TextTable.h"

#include <cstdint>

#include "platform/Assets.h"

namespace kamar {

namespace {

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// "\n" in the file is a line break on screen; "\\" is a backslash.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

TextTable TextTable::parse(std::string_view file, std::vector<std::string>& problems) {
    TextTable table;
    int number = 0;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string_view line = trim(file.substr(0, end));
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string_view> parts;
        for (;;) {
            const auto bar = line.find('|');
            parts.push_back(trim(line.substr(0, bar)));
            if (bar == std::string_view::npos) break;
            line.remove_prefix(bar + 1);
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (parts.size() != 2 && parts.size() != 1 + kLanguages) {
            problems.push_back(where + "expected a name and 1 or 3 texts separated by \"|\", found " +
                               std::to_string(parts.size() - 1) + " texts");
            continue;
        }
        if (parts[0].empty()) {
            problems.push_back(where + "the label's name is missing");
            continue;
        }
        Row row;
        for (int i = 0; i < kLanguages; ++i) row[i] = unescape(parts.size() == 2 ? parts[1] : parts[1 + i]);
        if (!table.rows_.emplace(std::string(parts[0]), std::move(row)).second)
            problems.push_back(where + "\"" + std::string(parts[0]) + "\" is there twice; the first one counts");
    }
    return table;
}

TextTable TextTable::load(std::string_view relative, std::vector<std::string>& problems) {
    std::vector<std::uint8_t> bytes;
    if (!Assets::read(relative, bytes)) {
        problems.push_back("cannot read " + std::string(relative));
        return {};
    }
    std::vector<std::string> found;
    TextTable table = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), found);
    for (const std::string& p : found) problems.push_back(std::string(relative) + ", " + p);
    return table;
}

const TextTable::Row* TextTable::find(std::string_view name) const {
    auto it = rows_.find(name);
    return it == rows_.end() ? nullptr : &it->second;
}

const std::string* TextTable::text(std::string_view name, int language) const {
    const Row* row = find(name);
    if (!row || language < 0 || language >= kLanguages) return nullptr;
    return &(*row)[std::size_t(language)];
}

}  // namespace kamar
