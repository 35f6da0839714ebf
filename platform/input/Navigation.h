#pragma once
// The moves through a menu's buttons. The keyboard gives them (the arrows, Tab and Shift+Tab,
// Enter and Space, Escape), a pad gives them (its D-pad and face buttons), and the UI's focus
// (platform/ui/Focus) acts on them: whoever reads a device feeds them with Input::press_nav.

namespace kamar {

enum class Nav {
    Up,
    Down,
    Left,
    Right,
    Next,      // the next button in reading order (Tab)
    Previous,  // the one before (Shift+Tab)
    Press,     // presses the button that has the focus
    Back,      // presses the shown panel's way back (its Back, Cancel, ...)
    Count
};

// Their names, as the trace writes them.
inline constexpr const char* kNavNames[] = {"up", "down", "left", "right", "next", "previous", "press", "back"};
static_assert(sizeof(kNavNames) / sizeof(kNavNames[0]) == int(Nav::Count));

}  // namespace kamar
