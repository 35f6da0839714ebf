#pragma once
// The keyboard's keys by the names a player reads in their language: "Spasi", "Shift esquerdo".
// The game binds and saves keys by SDL's names for them; the names shown are in
// assets/text/keys.txt, and a key the file leaves out shows SDL's name.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/TextTable.h"

namespace kamar {

class KeyNames {
public:
    static constexpr const char* kTextFile = "text/keys.txt";

    // Reads the names; what is wrong with the file, one line each (the start of the game checks),
    // and every key the game binds by default but the letters and digits without a name.
    static std::vector<std::string> load_texts(TextTable& out);
    static void check(const TextTable& names, std::vector<std::string>& problems);
    // The names, read once.
    static const KeyNames& shared();

    explicit KeyNames(TextTable texts = {}) : texts_(std::move(texts)) {}
    // The key SDL calls `sdl_name`, as a player of `language` (0 to 2) reads it.
    std::string name(std::string_view sdl_name, int language) const;

private:
    TextTable texts_;
};

}  // namespace kamar
