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
};

}  // namespace kamar
