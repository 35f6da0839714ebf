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
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

class TextTable {
public:
    static constexpr int kLanguages = 3;  // 0 English, 1 Indonesian, 2 Brazilian Portuguese
    using Row = std::array<std::string, kLanguages>;

    // Reads a table from the text of its file. A section or line that cannot be understood is
    // left out and told in `problems`, one line each; the rest of the table is still usable.
    static TextTable parse(std::string_view file, std::vector<std::string>& problems);
    // Reads assets/<relative>; a missing file gives an empty table and one problem.
    static TextTable load(std::string_view relative, std::vector<std::string>& problems);

    // The texts of a label, or nullptr when the table has none.
    const Row* find(std::string_view name) const;
    // The label's text in a language, or nullptr when the row or the language is not there.
    const std::string* text(std::string_view name, int language) const;
    std::size_t size() const { return rows_.size(); }

private:
    std::map<std::string, Row, std::less<>> rows_;
};

}  // namespace kamar
