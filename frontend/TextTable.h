#pragma once
// Texts in the game's three languages, read from a plain text file under assets/ so that a
// translator can fix a line without touching the code. The file is a list of sections:
//
//     [Text_tombol_new_game]
//     en: New Game
//     id: Mulai Baru
//     pt: Novo Jogo
//
// or one "all:" line for a text that is the same in every language; "\n" is a line break;
// lines starting with "#" are notes. The header of each file says the same for translators.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

struct TextSection;

// A text in the game's three languages (0 English, 1 Indonesian, 2 Brazilian Portuguese), as the
// "en:", "id:", "pt:" or "all:" lines of a section give it.
struct Localized {
    std::array<std::optional<std::string>, 3> by_language;
    bool same_for_all = false;  // one text, written whatever the language value

    // The text for the saved language, or nullptr when it selects none (a value outside 0 to 2,
    // or a language the section leaves out).
    const std::string* pick(int id_bahasa) const;
    // The language of `by_language` that has no text, or -1 when every one has.
    int missing() const;
};

// Every reader of the game's texts goes through this one: the menu's and the notices' tables
// below, and the story's files with their own keys beside the languages.
class TextTable {
public:
    static constexpr int kLanguages = 3;  // 0 English, 1 Indonesian, 2 Brazilian Portuguese
    using Row = std::array<std::string, kLanguages>;

    // Reads a table from the text of its file. A section or line that cannot be understood is
    // left out and told in `problems`, one line each; the rest of the table is still usable.
    static TextTable parse(std::string_view file, std::vector<std::string>& problems);
    // Reads assets/<relative>; a missing file gives an empty table and one problem.
    static TextTable load(std::string_view relative, std::vector<std::string>& problems);

    // A table with what is wrong with its file, for a reader that loads it once and checks it.
    struct Checked;
    // Reads assets/<relative> as load() does and, when the file reads cleanly, checks that it has
    // every row in `required` (each one missing is told as "<file>: there is no section [row]"),
    // then calls `more` for the reader's own checks of the rows.
    static Checked load_checked(std::string_view relative, std::span<const char* const> required,
                                const std::function<void(const TextTable&, std::vector<std::string>&)>& more = {});

    // The language lines of one section, "\n" in them made a line break; its other keys are the
    // caller's. A second line for a language, or "all:" beside a language line, is told in
    // `problems` as "<file>:<line>: ..."; the first line for a language counts, and `mixed`
    // (when given) says whether "all:" stood beside a language line.
    static Localized languages(const TextSection& section, std::string_view file, std::vector<std::string>& problems,
                               bool* mixed = nullptr);
    static bool is_language_key(std::string_view key);
    // "en", "id", "pt", by language.
    static std::string_view language_key(int language);

    // The texts of a label, or nullptr when the table has none.
    const Row* find(std::string_view name) const;
    // The label's text in a language, or nullptr when the row or the language is not there.
    const std::string* text(std::string_view name, int language) const;
    // Puts the label's text in a language on `label` (a Label); a label the scene lacks, or a
    // row or language the table lacks, leaves things as they are.
    template <class Label>
    void show(Label* label, std::string_view name, int language) const {
        if (!label) return;
        if (const std::string* t = text(name, language)) label->set_text(*t);
    }
    std::size_t size() const { return rows_.size(); }

private:
    std::map<std::string, Row, std::less<>> rows_;
};

struct TextTable::Checked {
    TextTable table;
    std::vector<std::string> problems;
};

}  // namespace kamar
