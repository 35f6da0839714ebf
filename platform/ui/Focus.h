#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/input/Navigation.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

class GameObject;
class Scene;
struct UiElement;

// Marks a panel whose buttons the keyboard and a pad can move through: a menu, a dialog.
class FocusScope : public Component {};

// The focus of a scene's menus: one button at a time, shown by a frame around it, moved by the
// navigation moves of the input (Input::nav) and pressed by Press.
//
// A button can take the focus while it can be pressed: shown, interactable, inside a shown
// FocusScope, and the topmost thing a pointer would hit at its centre (so a dialog over a
// panel keeps the panel's buttons out). The first move shows the frame on the first button in
// reading order; the arrows then go to the nearest button that way, Tab and Shift+Tab through
// the reading order. Back presses the shown button marked `back` (Button::back). Once a pointer
// presses, the frame hides until the next move; when the focused button goes (its panel
// closed), the frame moves to the first button of what is shown now.
class Focus : public Component {
public:
    Color ring_color{1.0f, 0.84f, 0.35f, 1.0f};
    float ring_width = 5;  // reference pixels

    GameObject* focused() const { return focused_; }
    bool ring_shown() const { return shown_ && focused_; }
    // Puts the focus on `button` (shown), as a move would.
    void focus(GameObject* button);
    // Acts on this frame's moves.
    void navigate();
    // The buttons that can take the focus now, in reading order: top to bottom, then left to
    // right.
    std::vector<GameObject*> candidates() const;

    // Where a move goes among `rects` (window pixels) from `current` (-1: none): an index, or
    // `current` when the move leads nowhere.
    static int step(const std::vector<Rect>& rects, int current, Nav move);

    // Called by the engine each frame after the pointers; makes the scene's Focus at the first move.
    static void navigate_scene(Scene& scene);
    // The scene's focus, if it has one.
    static Focus* of(const Scene& scene);
    // The scene's focus, made now if it has none yet (a panel that opens with its focus shown).
    static Focus& of_scene(Scene& scene);

private:
    GameObject* focused_ = nullptr;
    bool shown_ = false;
};

}  // namespace kamar
