#include "scenes/RoomLights.h"

#include <algorithm>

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
    light->intensity = peak * k * k * (0.85f + 0.15f * float((int(left_ * 23) & 1)));
}

}  // namespace kamar
