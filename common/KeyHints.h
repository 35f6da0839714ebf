#pragma once
// The hints on screen name the control that does a thing: "[{key}] Next". The text files write
// the control as "{key}", and the game fills in the name of the key (or of the pad's button)
// that does it now, so a remapped key shows without a text of its own.
#include <string>
#include <string_view>

namespace kamar {
class SavedStore;
}

namespace kamar::hints {

inline constexpr std::string_view kKeySlot = "{key}";

// One action a hint names a control for: its name (a remapped key is saved as "key_" + name) and
// the key the game gives it, by SDL's scancode name.
struct HintedAction {
    const char* name;
    const char* key;
};
inline constexpr HintedAction kNext{"next", "Space"};
inline constexpr HintedAction kInteract{"interact", "E"};
inline constexpr HintedAction kBackToMenu{"back_to_menu", "M"};
inline constexpr HintedAction kAnswerA{"answer_a", "G"};
inline constexpr HintedAction kAnswerB{"answer_b", "H"};
inline constexpr HintedAction kAnswerC{"answer_c", "J"};
inline constexpr HintedAction kRepeat{"repeat", "R"};
inline constexpr HintedAction kHistory{"history", "L"};  // opens and closes the dialog history
inline constexpr HintedAction kHinted[] = {kNext, kInteract, kBackToMenu, kAnswerA, kAnswerB, kAnswerC, kRepeat,
                                           kHistory};

// `text` with every "{key}" replaced by `key`; the rest as it is.
std::string fill_key(std::string_view text, std::string_view key);
// The key's name as the hints show it: the saved "key_" + action when the player chose one,
// the game's own key otherwise.
std::string key_name(const SavedStore& store, const HintedAction& action);
// `text` with the action's key filled in.
std::string key_hint(const SavedStore& store, std::string_view text, const HintedAction& action);

}  // namespace kamar::hints
