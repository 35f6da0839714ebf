#include "scenes/RoomLights.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"

namespace kamar {

void LampLight::update() {
    const Material* m = shade->material();
    const bool lit = m && m->name == "mat_lampu_nyala";
    light->intensity = lit ? intensity : 0.0f;
}

void BombFlash::update() {
    const int step = animator->get_integer("aksi");
    if (step == 1 && last_ != 1) left_ = seconds;
    last_ = step;
    left_ = std::max(0.0f, left_ - time().delta_time);
    // Up at once, then dying away with a flicker of the fire.
    const float k = seconds > 0 ? left_ / seconds : 0;
    const float level = k * k * (0.85f + 0.15f * float((int(left_ * 23) & 1)));
    light->intensity = peak * level;
    // The light maps' bomb set, where the room has one.
    if (RenderSettings* settings = RenderSettings::find(scene())) settings->flash = level;
    const auto scaled = [level](Color c) { return Color{c.r * level, c.g * level, c.b * level, 1}; };
    if (fire) {
        if (fire->active_self() != (level > 0)) fire->set_active(level > 0);
        if (MeshRenderer* r = fire->get<MeshRenderer>(); r && r->material()) r->material()->color = scaled(fire_color);
    }
    if (curtain) {
        const Color glow = scaled(curtain_glow);
        curtain->emission = {curtain_rest.r + glow.r, curtain_rest.g + glow.g, curtain_rest.b + glow.b, 1};
    }
}

}  // namespace kamar
