#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace kamar {

class GameObject;

// Local pose of an object and its place in the hierarchy. World values are kept, worked out
// from the parent's the first time they are asked for after a change; a change of a local
// value or of the parent marks the object and everything under it to be worked out again, so
// an object that did not move costs nothing to ask.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    // Local values, relative to the parent.
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const;
    void set_local_position(Vec3 p) {
        local_position_ = p;
        moved();
    }
    void set_local_rotation(Quat q) {
        local_rotation_ = glm::normalize(q);
        moved();
    }
    void set_local_euler_angles(Vec3 degrees);
    // Emits a `scale` trace event: scaling to zero is how the game hides UI elements.
    void set_local_scale(Vec3 s);

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    Vec3 euler_angles() const;
    void set_position(Vec3 world);
    void set_rotation(Quat world);
    void set_euler_angles(Vec3 degrees);
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;

    // Directions of the object's axes in the world.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 delta_world) { set_position(position() + delta_world); }
    void rotate(Vec3 euler_degrees_local) { set_local_rotation(local_rotation_ * quat_from_euler(euler_degrees_local)); }
    void look_at(Vec3 world_target, Vec3 up = Vec3(0, 1, 0));

    // Hierarchy. With keep_world_pose the object stays where it is in the world.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool keep_world_pose = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find_child(std::string_view name) const;  // direct children only
    // Moves on whenever the world pose may have changed since it was last read (a change of this
    // object's local values, of its parent, or of a parent's pose): while it stays, so does the pose.
    std::uint64_t pose_serial() const { return pose_serial_; }
    bool is_child_of(const Transform& other) const;       // other is this or an ancestor

private:
    // The world values, each worked out again only when asked for after a change.
    struct World {
        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
        bool inverse_valid = false;
    };
    void moved();  // this object's pose changed: its world values and its children's are stale
    const World& world() const;

    GameObject& owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
    mutable bool stale_ = true;  // when set, so is it on everything under this object
    std::uint64_t pose_serial_ = 0;
};

}  // namespace kamar
