/*
 * Derives a collider's world pose and size from its object's transform, and tests points against
 * the resulting shape. The sizes use the absolute scale, so a mirrored object still gets positive
 * extents.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace kamar {

namespace {
Vec3 abs3(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
}  // namespace

Vec3 Collider::world_center() const { return transform().transform_point(center); }
Quat Collider::world_rotation() const { return transform().rotation(); }

bool Collider::contains(Vec3 p) const {
    // Undoes the rotation and position but not the scale, because `d` already includes it.
    const Vec3 local = glm::inverse(world_rotation()) * (p - world_center());
    const Vec3 d = world_dimensions();
    switch (shape()) {
        case Shape::Box:
            return std::abs(local.x) <= d.x && std::abs(local.y) <= d.y && std::abs(local.z) <= d.z;
        case Shape::Sphere:
            return glm::length(local) <= d.x;
        case Shape::Capsule: {
            // Half height 1 and radius 0.3 leave a half segment of 0.7, so a point at local y 0.9
            // is measured from 0.7.
            const float half_segment = std::max(0.0f, d.y - d.x);
            const Vec3 nearest(0, std::clamp(local.y, -half_segment, half_segment), 0);
            return glm::length(local - nearest) <= d.x;
        }
    }
    return false;
}

Vec3 BoxCollider::world_dimensions() const { return abs3(size * transform().lossy_scale()) * 0.5f; }

Vec3 SphereCollider::world_dimensions() const {
    const Vec3 s = abs3(transform().lossy_scale());
    return {radius * std::max({s.x, s.y, s.z}), 0, 0};
}

Vec3 CapsuleCollider::world_dimensions() const {
    const Vec3 s = abs3(transform().lossy_scale());
    const float r = radius * std::max(s.x, s.z);
    // The half height never drops below the radius: at scale 1, height 1 and radius 0.8 give 0.8,
    // a sphere.
    return {r, std::max(height * s.y * 0.5f, r), 0};
}

}  // namespace kamar
