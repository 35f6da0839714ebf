/*
 * Turns pointer events on the stick's image into InputDirection, which other components read each
 * frame, and moves the knob to match. A press is handled as a drag, so the stick responds before
 * the finger moves. Letting go, being disabled and being switched off all zero the direction and
 * centre the knob.
 */
#include "player/sc_JoyStick.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

void sc_JoyStick::start() {
    jsContainer = game_object().get<Image>();
    // The knob must be the first child and carry an Image.
    joystick = transform().children().front()->game_object().get<Image>();
    InputDirection = Vec3(0);
}

void sc_JoyStick::on_pointer_down(const PointerEventData& ped) { on_drag(ped); }

void sc_JoyStick::on_drag(const PointerEventData& ped) {
    const RectTransform& rect = *jsContainer->game_object().get<RectTransform>();
    Vec2 position(0);
    // A stick off every canvas leaves the point at the centre.
    screen_point_to_local_point(rect, ped.position, ped.screen_size, position);
    position.x = position.x / rect.size_delta.x;
    position.y = position.y / rect.size_delta.y;
    // Doubling makes the image's edge full deflection: on a 300 wide stick, a local x of 75 gives
    // 0.25, then 0.5, and the knob sits at 0.5 * 100 = 50.
    InputDirection = Vec3(position.x * 2, position.y * 2, 0);
    if (glm::length(InputDirection) > 1.0f) InputDirection = glm::normalize(InputDirection);
    joystick->game_object().get<RectTransform>()->anchored_position =
        Vec2(InputDirection.x * (rect.size_delta.x / 3), InputDirection.y * (rect.size_delta.y / 3));
}

void sc_JoyStick::on_pointer_up(const PointerEventData&) {
    InputDirection = Vec3(0);
    centre_knob();
}

void sc_JoyStick::update() {
    if (!canMove) {
        InputDirection = Vec3(0);
        centre_knob();
        canMove = true;
    }
}

void sc_JoyStick::on_disable() {
    InputDirection = Vec3(0);
    // Disabling can come before start has found the knob.
    if (joystick) centre_knob();
}

void sc_JoyStick::bisa_gerak(bool bisa) {
    // Switching on needs no work, because update sets canMove back to true after one release.
    if (bisa) return;
    canMove = false;
    InputDirection = Vec3(0);
    centre_knob();
}

void sc_JoyStick::centre_knob() { joystick->game_object().get<RectTransform>()->anchored_position = Vec2(0); }

}  // namespace kamar
