#include "scenes/RoomLights.h"

#include <algorithm>

#include "common/SavedSettings.h"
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

float BombFlash::level_at(float left, float seconds, bool gentle) {
    if (seconds <= 0 || left <= 0) return 0;
    const float k = left / seconds;
    // Up at once, then dying away with a flicker of the fire.
    if (!gentle) return k * k * (0.85f + 0.15f * float((int(left * 23) & 1)));
    // Reduced flashes: up over a moment, to a part of the light, and down again without flicker.
    const float up = std::min(1.0f, (seconds - left) / kGentleRise);
    return kGentlePeak * up * up * (3 - 2 * up) * k * k;
}

void BombFlash::update() {
    const int step = animator->get_integer("aksi");
    if (step == 1 && last_ != 1) left_ = seconds;
    last_ = step;
    left_ = std::max(0.0f, left_ - time().delta_time);
    const float level = level_at(left_, seconds, saved::option(store(), saved::reduce_flashes) != 0);
    light->intensity = peak * level;
    // The light maps' bomb set, where the room has one.
    if (RenderSettings* settings = RenderSettings::find(scene())) settings->flash = level * maps_gain;
    const auto scaled = [level](Color c) { return Color{c.r * level, c.g * level, c.b * level, 1}; };
    if (fire) {
        if (fire->active_self() != (level > 0)) fire->set_active(level > 0);
        if (MeshRenderer* r = fire->get<MeshRenderer>(); r && r->material()) r->material()->color = scaled(fire_color);
    }
    if (curtain) {
        if (!have_curtain_color_) curtain_color_ = curtain->color, have_curtain_color_ = true;
        // The night's blue behind it gives way to the fire, and the cloth's own colour sooner
        // than the flash's level, so its top shows the fire and not the room's light on blue.
        const Color glow = scaled(curtain_glow);
        const float night = 1 - level;
        curtain->emission = {curtain_rest.r * night + glow.r, curtain_rest.g * night + glow.g,
                             curtain_rest.b * night + glow.b, 1};
        const float own = std::max(0.0f, 1 - kCurtainGivesWay * level);
        const auto toward = [level, own](float rest, float tint) { return rest * (own + level * tint); };
        curtain->color = {toward(curtain_color_.r, curtain_tint.r), toward(curtain_color_.g, curtain_tint.g),
                          toward(curtain_color_.b, curtain_tint.b), curtain_color_.a};
    }
}

}  // namespace kamar
