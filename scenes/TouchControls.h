#pragma once
// The touch controls of handheld devices: the look area under everything, the stick bottom
// left, interact and run above it on the right, pause and the dialog history top right. The dialog box and the quiz
// keep clear of them: between them on a wide window, above them on an upright phone.
namespace kamar {

class Button;
class FixedTouchField;
class GameObject;
class Label;
class sc_JoyStick;
struct GameCanvas;

struct TouchControls {
    GameObject* TouchScreen = nullptr;
    FixedTouchField* touch_field = nullptr;
    GameObject* analog = nullptr;
    sc_JoyStick* stick = nullptr;
    GameObject* Button_run = nullptr;
    Button* run = nullptr;
    GameObject* Button_interact = nullptr;
    Button* interact = nullptr;
    GameObject* Button_pause = nullptr;
    Button* pause = nullptr;
    GameObject* Button_riwayat = nullptr;  // the dialog history, beside pause
    Label* Text_button_riwayat = nullptr;
    Button* history = nullptr;
};

// The look area lies under every other control, so that those take their fingers first: it is
// made before the rest of the canvas, the other controls by build_touch_controls.
void build_touch_look_area(GameCanvas& canvas, TouchControls& controls);
void build_touch_controls(GameCanvas& canvas, TouchControls& controls);

}  // namespace kamar
