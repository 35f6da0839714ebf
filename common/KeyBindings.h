#pragma once
// The game's actions the player can bind to keys of their own, with the keys the game gives
// them. A chosen key is saved as "key_" + the action's name = the key's SDL scancode name, as
// text, and only once it differs from what was there.
#include <string>
#include <vector>

#include "common/KeyHints.h"

namespace kamar {
class Input;
class SavedStore;
}  // namespace kamar

namespace kamar::bindings {

using Action = hints::HintedAction;
// In the order the settings list them. Jump and next share Space: the dialog takes a press
// while a line is shown, the jump the others.
inline constexpr Action kPause{"pause", "Escape"};
inline constexpr Action kActions[] = {
    {"walk_forward", "W"}, {"walk_back", "S"},   {"walk_left", "A"},    {"walk_right", "D"},
    {"run", "Left Shift"}, {"jump", "Space"},    hints::kInteract,      hints::kNext,
    kPause,                hints::kBackToMenu,   hints::kAnswerA,       hints::kAnswerB,
    hints::kAnswerC,       hints::kRepeat,       hints::kHistory,
};
inline constexpr int kCount = int(std::size(kActions));

// The saved key of "key_" + `action`.
std::string saved_key(const Action& action);
// The key an action has now, by its scancode name: the player's, or the game's own when the
// saved one is missing or no key SDL knows.
std::string key_of(const SavedStore& store, const Action& action);
// Binds every action of the input to its key now.
void apply(const SavedStore& store, Input& input);
// The scancode of an action's key on `input`: the one bound, or the game's own while nothing
// bound it yet.
int scancode(const Input& input, const Action& action);
// Its key held (or pressed this frame), unless whoever acted on the press claimed it or the
// settings wait for a key.
bool held(const Input& input, const Action& action);
bool pressed(const Input& input, const Action& action);

// One action that got another key.
struct Change {
    const Action* action;
    std::string key;
};
// Gives `action` the key `key` (a scancode name): an action that had that key gets the one
// `action` had, so no key does two things it did not do before. Saves what changed and returns
// it; nothing when the action had that key already.
std::vector<Change> remap(SavedStore& store, const Action& action, const std::string& key);
// Every action back to the game's own key; saves and returns what changed.
std::vector<Change> restore_defaults(SavedStore& store);

}  // namespace kamar::bindings
