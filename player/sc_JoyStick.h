#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/input/Pointer.h"

namespace kamar {

class Image;

// The on-screen movement stick: a finger on the stick's image becomes a direction of length at
// most 1, and the knob (the image of the first child) follows it within a third of the size.
class sc_JoyStick : public Behaviour {
public:
    Image* jsContainer = nullptr;
    Image* joystick = nullptr;
    Vec3 InputDirection{0};
    // Cleared to have the stick let go at its next frame (shared by every stick, like the game's).
    static inline bool canMove = true;

    void start() override;
    void update() override;
    // Hidden, it lets go of its finger: no walking on by itself when it shows again.
    void on_disable() override;

    // Pointer events of the stick's image, from the UI layer.
    void on_pointer_down(const PointerEventData& ped);
    void on_drag(const PointerEventData& ped);
    void on_pointer_up(const PointerEventData& ped);

    void bisa_gerak(bool bisa);

private:
    void centre_knob();
};

}  // namespace kamar
