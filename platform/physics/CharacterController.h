#pragma once
#include "platform/physics/Collider.h"

namespace kamar {

// The capsule character mover. It moves only when told to: move() slides along what it meets,
// climbs ledges up to `step_offset`, and stops on the ground. It is a solid capsule collider
// too, so rays, overlaps and triggers see it.
class CharacterController : public CapsuleCollider {
public:
    enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float step_offset = 0.3f;
    float slope_limit = 45.0f;  // degrees; steeper surfaces are walls

    CharacterController() { center = Vec3(0, 1, 0); }

    // Moves the object by `motion` (world units) as far as the world lets it; returns where it
    // touched something on the way.
    unsigned move(Vec3 motion);
    // World units per second of the last move, from where the object went in that frame's time.
    Vec3 velocity() const { return velocity_; }
    // The last move ended on walkable ground.
    bool is_grounded() const { return grounded_; }
    unsigned collision_flags() const { return flags_; }

private:
    Vec3 slide(class PhysicsWorld& world, Vec3 center, Vec3 delta, bool vertical, unsigned& flags) const;

    Vec3 velocity_{0};
    bool grounded_ = false;
    unsigned flags_ = None;
};

}  // namespace kamar
