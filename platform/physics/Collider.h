#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

// A collision shape on an object. It follows the object's world position, rotation and scale
// (read again before every query and every frame's trigger pass), and takes part while it is
// enabled on an active object. A trigger reports enter / stay / exit to the behaviours of both
// objects instead of blocking anything; queries see triggers only when asked to.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    bool is_trigger = false;
    Vec3 center{0.0f};  // offset of the shape from the object, in its local frame

    virtual Shape shape() const = 0;
    // The shape's size in world units, scale included: half extents of a box, (radius, 0, 0)
    // of a sphere, (radius, half height of the whole capsule, 0) of a capsule.
    virtual Vec3 world_dimensions() const = 0;
    // The shape's own size before any scale: a box's size, (radius, 0, 0) of a sphere,
    // (radius, height, 0) of a capsule. With the same pose it gives the same world dimensions.
    virtual Vec3 local_dimensions() const = 0;

    Vec3 world_center() const;
    Quat world_rotation() const;
    // Whether a world point lies inside the shape (on its surface counts).
    bool contains(Vec3 world_point) const;
};

// A box of `size` (full lengths along the object's axes).
class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};
    Shape shape() const override { return Shape::Box; }
    Vec3 world_dimensions() const override;
    Vec3 local_dimensions() const override { return size; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    Vec3 world_dimensions() const override;
    Vec3 local_dimensions() const override { return {radius, 0, 0}; }
};

// Upright along the object's up axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    Shape shape() const override { return Shape::Capsule; }
    Vec3 world_dimensions() const override;
    Vec3 local_dimensions() const override { return {radius, height, 0}; }
};

}  // namespace kamar
