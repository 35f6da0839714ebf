/*
 * Turns a text file of sections into a map from section name to a row of three strings, and
 * answers lookups by name and language. load_checked() builds on load(), which reads the bytes for
 * parse(); parse() has languages() sort a section's lines by language and keeps the section when
 * no language is missing. A bad section does not stop the reading: it adds a line to the caller's
 * `problems`, so that list, not the table, tells whether a file was in order.
 */
#include "frontend/TextTable.h"

#include <cstdint>
#include <optional>

#include "platform/Assets.h"
#include "platform/TextSections.h"

namespace kamar {

namespace {

// The position is the language number, so the order has to match the saved language values and
// `Row`.
constexpr std::array<std::string_view, TextTable::kLanguages> kLanguageKeys = {"en", "id", "pt"};

// "\n" in the file is a line break on screen; "\\" is a backslash.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before another character, or at the very end, stays as written. Skipping the
        // second character of a pair keeps it from starting a new one: backslash, backslash, n
        // gives a backslash and the letter n, not a line break.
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

const std::string* Localized::pick(int id_bahasa) const {
    // Tested before the range, so an "all:" text is given even for a language value such as 7;
    // languages() has then filled slot 0 too.
    if (same_for_all) return &*by_language[0];
    if (id_bahasa < 0 || id_bahasa > 2) return nullptr;
    const auto& t = by_language[size_t(id_bahasa)];
    return t ? &*t : nullptr;
}

int Localized::missing() const {
    for (int l = 0; l < TextTable::kLanguages; ++l)
        if (!by_language[size_t(l)]) return l;
    return -1;
}

bool TextTable::is_language_key(std::string_view key) {
    if (key == "all") return true;
    for (std::string_view k : kLanguageKeys)
        if (key == k) return true;
    return false;
}

// There is no range check here: `language` has to be 0 to 2.
std::string_view TextTable::language_key(int language) { return kLanguageKeys[size_t(language)]; }

Localized TextTable::languages(const TextSection& section, std::string_view file, std::vector<std::string>& problems,
                               bool* mixed) {
    Localized out;
    const std::string name = "[" + section.name + "]";
    std::optional<std::string> all;
    bool any_language = false;
    for (const TextSection::Entry& e : section.entries) {
        if (!is_language_key(e.key)) continue;
        // After the key test above, a key that matches no language can only be "all", so the slot
        // starts there.
        std::optional<std::string>* slot = &all;
        for (std::size_t l = 0; l < kLanguages; ++l)
            if (e.key == kLanguageKeys[l]) slot = &out.by_language[l];
        any_language = any_language || slot != &all;
        if (slot->has_value())
            problems.push_back(text_location(file, e.line) + "a second \"" + e.key + ":\" line in " + name);
        else
            *slot = unescape(e.value);
    }
    if (mixed) *mixed = all && any_language;
    if (all && any_language) {
        problems.push_back(text_location(file, section.line) + name + " has an \"all:\" line and a language line");
    } else if (all) {
        out.same_for_all = true;
        out.by_language.fill(*all);
    }
    return out;
}

TextTable TextTable::parse(std::string_view file, std::vector<std::string>& problems) {
    TextTable table;
    for (const TextSection& section : read_text_sections(file, "", problems)) {
        const auto tell = [&](int line, const std::string& what) {
            problems.push_back(text_location("", line) + what);
        };
        const std::string name = "[" + section.name + "]";
        for (const TextSection::Entry& e : section.entries)
            if (!is_language_key(e.key)) tell(e.line, "\"" + e.key + ":\" is not one of en:, id:, pt: or all:");
        // A section mixing "all:" with a language is left out; a second line is only told.
        bool mixed = false;
        const Localized texts = languages(section, "", problems, &mixed);
        // languages() has already told this problem. Without the skip, a section with "all:" and
        // all three languages would pass the next test and be kept.
        if (mixed) continue;
        if (const int l = texts.missing(); l >= 0) {
            tell(section.line, name + " has no \"" + std::string(kLanguageKeys[size_t(l)]) + ":\" line (or one \"all:\" line)");
            continue;
        }
        Row row;
        for (std::size_t l = 0; l < kLanguages; ++l) row[l] = *texts.by_language[l];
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
    // Collected apart so that only this file's problems get its name in front, not those already
    // in the caller's list.
    std::vector<std::string> found;
    TextTable table = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), found);
    for (const std::string& p : found) problems.push_back(std::string(relative) + ", " + p);
    return table;
}

TextTable::Checked TextTable::load_checked(std::string_view relative, std::span<const char* const> required,
                                           const std::function<void(const TextTable&, std::vector<std::string>&)>& more) {
    Checked out;
    out.table = load(relative, out.problems);
    // Going on would tell a section that parse() left out a second time, as missing.
    if (!out.problems.empty()) return out;
    for (const char* row : required)
        if (!out.table.find(row)) out.problems.push_back(std::string(relative) + ": there is no section [" + row + "]");
    // Runs even when required rows are missing, so `more` has to expect nullptr from find().
    if (more) more(out.table, out.problems);
    return out;
}

// The result points into the table, so it must not be used after the table is replaced or
// destroyed.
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
