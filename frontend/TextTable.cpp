#include "frontend/TextTable.h"

#include <cstdint>
#include <optional>

#include "platform/Assets.h"
#include "platform/TextSections.h"

namespace kamar {

namespace {

constexpr std::array<std::string_view, TextTable::kLanguages> kLanguageKeys = {"en", "id", "pt"};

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
    for (const TextSection& section : read_text_sections(file, "", problems)) {
        const auto tell = [&](int line, const std::string& what) {
            problems.push_back(text_location("", line) + what);
        };
        const std::string name = "[" + section.name + "]";
        std::array<std::optional<std::string>, kLanguages> texts;
        std::optional<std::string> all;
        bool broken = false;
        for (const TextSection::Entry& e : section.entries) {
            std::optional<std::string>* slot = e.key == "all" ? &all : nullptr;
            for (std::size_t l = 0; l < kLanguages; ++l)
                if (e.key == kLanguageKeys[l]) slot = &texts[l];
            if (!slot) {
                tell(e.line, "\"" + e.key + ":\" is not one of en:, id:, pt: or all:");
            } else if (slot->has_value()) {
                tell(e.line, "a second \"" + e.key + ":\" line in " + name + "; the first one counts");
            } else {
                *slot = unescape(e.value);
            }
        }
        Row row;
        if (all) {
            for (const auto& t : texts) broken = broken || t.has_value();
            if (broken) tell(section.line, name + " has an \"all:\" line and a language line");
            row.fill(*all);
        } else {
            for (std::size_t l = 0; l < kLanguages && !broken; ++l) {
                broken = !texts[l];
                if (broken)
                    tell(section.line, name + " has no \"" + std::string(kLanguageKeys[l]) + ":\" line (or one \"all:\" line)");
                else
                    row[l] = *texts[l];
            }
        }
        if (broken) continue;
        if (!table.rows_.emplace(section.name, std::move(row)).second)
            tell(section.line, name + " is there twice; the first one counts");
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
