#pragma once
#include <string>

namespace kamar {

// Reads and checks every text file of the game (assets/text/) before anything starts: each file,
// section and key the game needs, numbers in range. False with one line that names the file and
// the line (and how many more problems there are).
bool check_game_texts(std::string& message);

}  // namespace kamar
