/*
 * Adds `pose` events to the engine's trace once a frame's late updates are done. The tagged body
 * and the camera on screen each go through report() with a Last record of their own, which holds
 * the last pose written and decides whether a new one is due. Unloading a scene empties both
 * records.
 */
#include "platform/PoseTrace.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace kamar {

PoseTrace::PoseTrace(Engine& engine) : engine_(engine) { engine.add_system(*this); }

PoseTrace::~PoseTrace() {
    if (engine()) engine_.remove_system(*this);
}

Vec2 PoseTrace::yaw_pitch(Vec3 f) {
    const float len = glm::length(f);
    if (len < 1e-6f) return Vec2(0);
    f /= len;
    // The clamp keeps a rounding error from taking f.y past 1, where asin gives NaN. A facing of
    // +X gives yaw 90, pitch 0.
    return {glm::degrees(std::atan2(f.x, f.z)), glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
}

void PoseTrace::scene_unloading(Scene&) { body_ = camera_ = Last{}; }

void PoseTrace::report(Last& last, const GameObject& o, double now, bool now_anyway) {
    const Vec3 pos = o.transform().position();
    const Vec2 angles = yaw_pitch(o.transform().forward());
    if (!now_anyway) {
        if (now - last.at < kInterval - 1e-9) return;
        float yaw_turn = std::abs(angles.x - last.angles.x);
        // Takes the short way round: from 179 to -179 degrees the difference is 358, the turn 2.
        yaw_turn = std::min(yaw_turn, 360.0f - yaw_turn);
        const bool moved = glm::length(pos - last.pos) >= kMoved;
        const bool turned = yaw_turn >= kTurned || std::abs(angles.y - last.angles.y) >= kTurned;
        if (!moved && !turned) return;
    }
    // Kept unrounded and only when written, so slow drift adds up until it passes a threshold.
    last = Last{&o, pos, angles, now};
    engine_.trace()
        .event("pose")
        .str("obj", o.name())
        .vec3("pos", glm::round(pos * 1000.0f) / 1000.0f)
        .num("yaw", std::round(angles.x * 100.0f) / 100.0f)
        .num("pitch", std::round(angles.y * 100.0f) / 100.0f);
}

void PoseTrace::after_late_update(Scene& scene, const Time& time) {
    if (!engine_.trace().enabled()) return;
    const double now = time.unscaled_time;
    if (const GameObject* body = scene.find_with_tag("Player")) report(body_, *body, now, body != body_.object);
    if (const Camera* cam = Camera::on_screen(scene)) {
        const GameObject& o = cam->game_object();
        report(camera_, o, now, &o != camera_.object);
    }
}

}  // namespace kamar
