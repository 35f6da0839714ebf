#pragma once
// The player's text size for the dialog, the subtitles and the dialog history: the letters'
// height in reference pixels (the 1920x1080 canvas, or the 1080x1920 one of a phone held
// upright). The smallest is the size the game always had.
#include <algorithm>
#include <array>

namespace kamar {

struct TextSize {
    static constexpr std::array<float, 3> kDialogPixels = {50, 58, 70};

    // The dialog's letters for the saved option, kept within the three sizes.
    static float dialog_pixels(int option) { return kDialogPixels[size_t(std::clamp(option, 0, 2))]; }
    // How much larger than the game's own size: 1, 1.16 or 1.4.
    static float scale(int option) { return dialog_pixels(option) / kDialogPixels[0]; }
};

}  // namespace kamar
