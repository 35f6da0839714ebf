#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

// Finds the game's files: `assets/` next to the program (in a build folder, a link to the source
// tree's), one level up, or in the installed data folder, whichever holds the file first.
// Files are read through SDL's file layer, which also reads from inside an Android package.
class Assets {
public:
    // Where a file lies, or "" if it is nowhere.
    static std::string path(std::string_view relative);
    // Reads a whole file; false if it is missing or unreadable.
    static bool read(std::string_view relative, std::vector<std::uint8_t>& out);
    // Reads a whole file at a path already found (by path()), as text.
    static bool read_text_at(const std::string& full_path, std::string& out);
    // Folders searched, first match wins.
    static std::vector<std::string> search_dirs();
    // The files directly in an asset folder of any search folder whose extension is one of
    // `extensions` (lower case, with the dot; matched in any case), as the relative names path()
    // takes ("sounds/suara_klik.ogg"), in name order, each once; none where the folder cannot be
    // listed (inside an Android package).
    static std::vector<std::string> files_in(const std::string& folder, const std::vector<std::string>& extensions);
};

}  // namespace kamar
