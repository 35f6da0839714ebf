#pragma once
// Where the saved store lives when no --data-dir is given: the player's data folder for the
// game, $XDG_DATA_HOME/kamar/ (~/.local/share/kamar/). Earlier builds kept it one folder
// deeper, in kamar/kamar/; the first start of this one moves that store up, losing nothing.
#include <string>
#include <vector>

namespace kamar {

class DataFolder {
public:
    // The player's data folder for the game (ending in '/'), or "" when the system has none.
    static std::string default_path();

    // Moves the store of the doubled folder `dir`/kamar/ into `dir`, with everything else that
    // folder holds, and removes it once it is empty. Nothing is overwritten: while `dir` has a
    // store of its own (silently), or the old one is still open in another copy of the game
    // (told), the old folder stays as it is. What was done goes to `reports`, one line each.
    static void move_doubled_store(const std::string& dir, std::vector<std::string>& reports);
};

}  // namespace kamar
