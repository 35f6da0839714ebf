/*
 * Builds the touch controls on the game canvas and leaves pointers to them in TouchControls for
 * other code to use. The look area and the controls are built by separate calls, because the order
 * of making decides which takes a finger first. Places given at creation are for wide windows;
 * those that differ on a tall one are entered in c.tall.
 */
#include "scenes/TouchControls.h"

#include "frontend/LabelTexts.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "player/FixedTouchField.h"
#include "player/sc_JoyStick.h"
#include "scenes/GameCanvas.h"
#include "scenes/PointerBridges.h"
#include "scenes/SceneContent.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

void build_touch_look_area(GameCanvas& c, TouchControls& t) {
    t.TouchScreen = &make_image(*c.object, "TouchScreen", kClear, {0.5f, 0.5f}, {0, 0}).game_object();
    rect_of(*t.TouchScreen).stretch();
    t.touch_field = &t.TouchScreen->add<FixedTouchField>();
    // The events component passes to the field it is given, so the field has to be added first.
    t.TouchScreen->add<TouchFieldEvents>().field = t.touch_field;
}

// c.object, c.tall and c.words must be set before this call, as all three are dereferenced here.
void build_touch_controls(GameCanvas& c, TouchControls& t) {
    using P = TallScreenLayout;
    GameObject& canvas = *c.object;
    SceneContent& pictures = content_of(canvas.scene());
    // The stick: a faint ring where the thumb may go, and the knob that follows it.
    Image& analog = make_image(canvas, "analog", {1, 1, 1, 0.5f}, {0.0f, 0.0f}, {300, 300}, {230, 230});
    analog.texture = pictures.picture("ui_stick_ring");
    t.analog = &analog.game_object();
    // Comes after make_image has placed the ring, because add saves the current place as the wide
    // one.
    c.tall->add(rect_of(*t.analog), P::at({0, 0}, {300, 300}, {200, 220}));
    // A child of the ring, so it moves with it between layouts and needs no entry in c.tall.
    Image& knob = make_image(*t.analog, "analog_knob", {1, 1, 1, 0.6f}, {0.5f, 0.5f}, {130, 130});
    knob.texture = pictures.picture("ui_stick_knob");
    t.stick = &t.analog->add<sc_JoyStick>();
    t.stick->jsContainer = &analog;
    t.stick->joystick = &knob;
    knob.raycast_target = false;  // the stick takes the finger, wherever on it
    t.analog->add<JoyStickEvents>().stick = t.stick;
    // Run while the button is held.
    Label& run = make_game_button(canvas, "Button_run", "Text_button_run", "", {1.0f, 0.0f}, {200, 200}, {-180, 430});
    c.words->add(run, interface_text::run);
    // The builder returns the label; the button and its image are on the label's parent.
    t.Button_run = &parent_of(run);
    t.Button_run->get<Image>()->texture = pictures.picture("ui_disc");  // a round button beside the round stick
    // Run stands above interact on a wide window but beside it on a tall one. From their centres,
    // run then spans -520 to -320 and interact -310 to -50, leaving a gap of 10.
    c.tall->add(rect_of(*t.Button_run), P::at({1, 0}, {200, 200}, {-420, 200}));
    t.run = t.Button_run->get<Button>();
    Label& interact = make_game_button(canvas, "Button_interact", "Text_button_interact", "", {1.0f, 0.0f},
                                       {260, 200}, {-180, 200});
    c.words->add(interact, interface_text::interact);
    t.Button_interact = &parent_of(interact);
    t.interact = t.Button_interact->get<Button>();
    Label& pause = make_game_button(canvas, "Button_pause", "Text_button_pause", "", {1.0f, 1.0f}, {120, 120},
                                    {-90, -90});
    c.words->add(pause, interface_text::pause_button);
    t.Button_pause = &parent_of(pause);
    t.pause = t.Button_pause->get<Button>();
    // Unlike the three labels above, this one is not entered in c.words here; the label itself is
    // kept in t.
    t.Text_button_riwayat =
        &make_game_button(canvas, "Button_riwayat", "Text_button_riwayat", "", {1.0f, 1.0f}, {220, 120}, {-280, -90});
    t.Button_riwayat = &parent_of(*t.Text_button_riwayat);
    t.history = t.Button_riwayat->get<Button>();
}

}  // namespace kamar
