#include "frontend/TextTable.h"

#include <cstdint>
#include <optional>

#include "platform/Assets.h"

namespace kamar {

namespace {

constexpr std::array<std::string_view, TextTable::kLanguages> kLanguageKeys = {"en", "id", "pt"};

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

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

struct Section {
    std::string name;
    int line = 0;
    std::array<std::optional<std::string>, TextTable::kLanguages> texts;
    std::optional<std::string> all;
    bool broken = false;
};

}  // namespace

TextTable TextTable::parse(std::string_view file, std::vector<std::string>& problems) {
    TextTable table;
    std::optional<Section> open;
    const auto where = [](int line) { return "line " + std::to_string(line) + ": "; };

    const auto close = [&] {
        if (!open || open->broken) return;
        Section& s = *open;
        Row row;
        if (s.all) {
            bool mixed = false;
            for (const auto& t : s.texts) mixed = mixed || t.has_value();
            if (mixed) {
                problems.push_back(where(s.line) + "[" + s.name + "] has an \"all:\" line and a language line");
                return;
            }
            row.fill(*s.all);
        } else {
            for (std::size_t l = 0; l < kLanguages; ++l) {
                if (!s.texts[l]) {
                    problems.push_back(where(s.line) + "[" + s.name + "] has no \"" + std::string(kLanguageKeys[l]) +
                                       ":\" line (or one \"all:\" line)");
                    return;
                }
                row[l] = *s.texts[l];
            }
        }
        if (!table.rows_.emplace(s.name, std::move(row)).second)
            problems.push_back(where(s.line) + "[" + s.name + "] is there twice; the first one counts");
    };

    int number = 0;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (blank(line) || line.front() == '#') continue;

        if (line.front() == '[') {
            close();
            open.reset();
            if (line.back() != ']' || line.size() < 3) {
                problems.push_back(where(number) + "a section is a name in brackets, like [Text_cancel]");
                open = Section{};
                open->broken = true;
                continue;
            }
            open = Section{std::string(line.substr(1, line.size() - 2)), number, {}, {}, false};
            continue;
        }
        const auto colon = line.find(':');
        if (!open || colon == std::string_view::npos) {
            problems.push_back(where(number) + (open ? "expected \"en: text\"" : "a text before the first [section]"));
            continue;
        }
        // One space after the colon belongs to the layout; anything after it is the text.
        const std::string_view key = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ') value.remove_prefix(1);

        std::optional<std::string>* slot = key == "all" ? &open->all : nullptr;
        for (std::size_t l = 0; l < kLanguages; ++l)
            if (key == kLanguageKeys[l]) slot = &open->texts[l];
        if (!slot) {
            problems.push_back(where(number) + "\"" + std::string(key) + ":\" is not one of en:, id:, pt: or all:");
            continue;
        }
        if (slot->has_value()) {
            problems.push_back(where(number) + "a second \"" + std::string(key) + ":\" line in [" + open->name +
                               "]; the first one counts");
            continue;
        }
        *slot = unescape(value);
    }
    close();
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
