#pragma once
// The room's real-time lights as the story changes them: the lamp's warm light comes on with
// the lamp's lit shade, and the light of a bomb flashes up outside the window with each step
// of its animation controller.
#include "platform/Behaviour.h"

namespace kamar {

class Animator;
class Light;
class MeshRenderer;

class LampLight : public Behaviour {
public:
    MeshRenderer* shade = nullptr;
    Light* light = nullptr;
    float intensity = 1.6f;
    void update() override;
};

class BombFlash : public Behaviour {
public:
    Animator* animator = nullptr;
    Light* light = nullptr;
    float peak = 6.0f;
    float seconds = 1.6f;  // from the flash to dark again
    void update() override;

private:
    int last_ = 0;
    float left_ = 0;
};

}  // namespace kamar
