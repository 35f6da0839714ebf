#pragma once
// The room's real-time lights as the story changes them: the lamp's warm light comes on with
// the lamp's lit shade, and the light of a bomb flashes up outside the window with each step
// of its animation controller.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class Animator;
class Light;
class Material;
class MeshRenderer;

class LampLight : public Behaviour {
public:
    MeshRenderer* shade = nullptr;
    Light* light = nullptr;
    float intensity = 1.6f;
    void update() override;
};

// A bomb's fire outside the window: the room's light, the fire itself out there (shown only
// while it burns) and the glow it throws through the curtain.
class BombFlash : public Behaviour {
public:
    Animator* animator = nullptr;
    Light* light = nullptr;
    GameObject* fire = nullptr;    // drawn unlit; its material's colour follows the flash
    // Its emission follows the flash, and its colour turns to `curtain_tint` with it: the
    // cloth, lit from behind by the fire, shows the fire's orange in its folds instead of
    // taking the light as a white cloth would (all channels over the top: white).
    Material* curtain = nullptr;
    Color curtain_tint{1, 1, 1, 1};
    // Its own colour is gone from this share of the flash on, so the fading fire does not
    // mix it back into a pink.
    static constexpr float kCurtainGivesWay = 3.0f;
    Color fire_color{1.0f, 0.62f, 0.25f, 1};
    Color curtain_glow{0.9f, 0.45f, 0.15f, 1};
    Color curtain_rest{0, 0, 0, 1};  // the curtain's own glow between bombs (the night behind it)
    float peak = 6.0f;
    float maps_gain = 1.0f;  // the light maps' bomb set at the flash's top (see RenderSettings::flash)
    float seconds = 1.6f;  // from the flash to dark again
    void update() override;

    // Its level (0 to 1 of `peak`) with `left` seconds of the flash to go; `gentle` for the player's
    // reduced flashes: it rises over kGentleRise to kGentlePeak and dies away without flicker.
    static constexpr float kGentleRise = 0.35f, kGentlePeak = 0.5f;
    static float level_at(float left, float seconds, bool gentle);

private:
    int last_ = 0;
    float left_ = 0;
    Color curtain_color_{1, 1, 1, 1};  // the curtain's own colour, taken at the first frame
    bool have_curtain_color_ = false;
};

}  // namespace kamar
