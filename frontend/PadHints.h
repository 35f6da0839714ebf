#pragma once
// The hints on screen name the pad's buttons while a game controller is the device in use, and
// the keys again once the keyboard or the mouse is: "[A] Interact", then "[E] Interact". The
// buttons' names are in assets/text/pad.txt.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/KeyHints.h"
#include "frontend/TextTable.h"
#include "platform/input/Input.h"

namespace kamar {

class SavedStore;

class PadHints {
public:
    static constexpr const char* kTextFile = "text/pad.txt";

    // Reads the names; what is wrong with the file, one line each (the start of the game checks).
    static std::vector<std::string> load_texts(TextTable& out);
    // The names, read once.
    static const PadHints& shared();

    // The button that does `action` on a pad; none for an action the pad has no button for.
    static std::optional<PadButton> button_for(const hints::HintedAction& action);
    // The button's name in a language (0 to 2), SDL's own name if the file has none.
    std::string name(PadButton button, int language) const;
    // `text` with "{key}" filled in for the device in use: the pad's button, or the player's key
    // by its name in the saved language.
    std::string fill(const Input& in, const SavedStore& store, std::string_view text,
                     const hints::HintedAction& action) const;

    // What a filled hint was made from: the store (the language, the keys) as of its writes, and
    // the device in use. A hint shown every frame is made again only once these changed.
    class Made {
    public:
        // True (and noted) when the store was written or the device changed since the last
        // call that returned true, or on the first call.
        bool changed(const SavedStore& store, const Input& in);
        void forget() { store_ = nullptr; }

    private:
        const SavedStore* store_ = nullptr;
        std::uint64_t writes_ = 0;
        std::string scheme_;
    };

private:
    TextTable texts_;
};

}  // namespace kamar
