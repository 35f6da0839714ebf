#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsSystem.h"

namespace kamar {

namespace {
// Gap kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.01f;
constexpr int kSlideSteps = 4;
constexpr float kTiny = 1e-6f;
}  // namespace

Vec3 CharacterController::slide(PhysicsWorld& world, Vec3 pos, Vec3 delta, bool vertical, unsigned& flags) const {
    const Vec3 d = world_dimensions();
    const float walkable = std::cos(glm::radians(slope_limit));
    for (int i = 0; i < kSlideSteps && glm::length(delta) > kTiny; ++i) {
        const auto hit = world.sweep_capsule(*this, d.x, d.y, pos, pos + delta);
        if (!hit.hit) {
            pos += delta;
            break;
        }
        const float len = glm::length(delta);
        const Vec3 dir = delta / len;
        const float travel = std::max(0.0f, hit.fraction * len - kSkin);
        pos += dir * travel;
        if (hit.normal.y >= walkable) {
            flags |= Below;
        } else if (hit.normal.y <= -0.5f) {
            flags |= Above;
        } else {
            flags |= Sides;
        }
        // Falling onto walkable ground ends the fall; everything else is slid along.
        if (vertical && hit.normal.y >= walkable) break;
        Vec3 rest = dir * (len - travel);
        rest -= hit.normal * glm::dot(rest, hit.normal);
        delta = rest;
    }
    return pos;
}

unsigned CharacterController::move(Vec3 motion) {
    Transform& t = transform();
    const Vec3 start = t.position();
    PhysicsWorld* world = physics::world_of(scene());
    unsigned flags = None;
    if (!world) {
        t.set_position(start + motion);
    } else {
        world->sync();
        const Vec3 d = world_dimensions();
        const Vec3 offset = world_center() - start;
        Vec3 pos = world_center();
        // Out of anything the world moved into us since the last move.
        for (int i = 0; i < kSlideSteps; ++i) {
            const Vec3 push = world->penetration_push(*this, d.x, d.y, pos);
            if (glm::length(push) <= kTiny) break;
            pos += push;
        }
        const Vec3 horizontal(motion.x, 0, motion.z);
        if (motion.y > 0) {
            // Rising (a jump): up first, then across; no ledge climbing in the air.
            pos = slide(*world, pos, Vec3(0, motion.y, 0), true, flags);
            pos = slide(*world, pos, horizontal, false, flags);
        } else {
            // Lift by the step height, go across, then come down by the lift and the fall:
            // a ledge lower than the step is climbed, the ground is found again.
            float raised = 0;
            if (glm::length(horizontal) > kTiny && step_offset > 0) {
                const Vec3 up(0, step_offset, 0);
                const auto hit = world->sweep_capsule(*this, d.x, d.y, pos, pos + up);
                raised = hit.hit ? std::max(0.0f, hit.fraction * step_offset - kSkin) : step_offset;
                pos.y += raised;
            }
            pos = slide(*world, pos, horizontal, false, flags);
            const float down = motion.y - raised;
            if (std::abs(down) > kTiny) pos = slide(*world, pos, Vec3(0, down, 0), true, flags);
        }
        t.set_position(pos - offset);
    }
    const float dt = engine().time().delta_time;
    if (dt > 0) velocity_ = (t.position() - start) / dt;
    flags_ = flags;
    grounded_ = (flags & Below) != 0;
    return flags;
}

}  // namespace kamar
