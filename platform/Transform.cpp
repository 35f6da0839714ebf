/*
 * Keeps an object's local pose and derives its world pose through the chain of parents on demand.
 * Setters change local values and call moved(), which marks the object and those under it stale;
 * world() later brings the ancestors up to date first and caches the result. The world setters
 * convert into the parent's space and store local values, so the cache can be rebuilt at any time.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

Vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }

void Transform::set_local_euler_angles(Vec3 d) {
    local_rotation_ = quat_from_euler(d);
    moved();
}

void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    moved();
    owner_.scene().report_scale(owner_, s);
}

void Transform::moved() {
    // Counted before the early return: a root's position can be read from its local values while
    // it stays stale, so a second change must still show.
    ++pose_serial_;
    // A stale object has only stale objects under it, so the walk stops there: the ones under it
    // were not read since they went stale (reading them reads this one), so their serials moved
    // on then.
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->moved();
}

const Transform::World& Transform::world() const {
    if (!stale_) return world_;
    // Translation × rotation × scale, written out: the rotation's columns scaled, the position last.
    Mat4 local = glm::mat4_cast(local_rotation_);
    local[0] *= local_scale_.x;
    local[1] *= local_scale_.y;
    local[2] *= local_scale_.z;
    local[3] = Vec4(local_position_, 1.0f);
    if (parent_) {
        // Refreshes stale ancestors on the way up, which keeps the rule that a fresh object never
        // sits under a stale one.
        const World& up = parent_->world();
        world_.matrix = up.matrix * local;
        world_.rotation = glm::normalize(up.rotation * local_rotation_);
        // Multiplied per axis, whatever the rotations: 2 above and 3 here give 6.
        world_.scale = up.scale * local_scale_;
    } else {
        world_.matrix = local;
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    // The inverse is left until world_to_local() asks for it.
    world_.inverse_valid = false;
    stale_ = false;
    return world_;
}

Mat4 Transform::local_to_world() const { return world().matrix; }

Mat4 Transform::world_to_local() const {
    const World& w = world();
    if (!w.inverse_valid) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverse_valid = true;
    }
    return world_.inverse;
}

Vec3 Transform::position() const { return parent_ ? Vec3(world().matrix[3]) : local_position_; }

Quat Transform::rotation() const { return parent_ ? world().rotation : local_rotation_; }

Vec3 Transform::lossy_scale() const { return parent_ ? world().scale : local_scale_; }

Vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }

void Transform::set_position(Vec3 world) {
    // Under an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
    local_position_ = parent_ ? Vec3(parent_->world_to_local() * Vec4(world, 1.0f)) : world;
    moved();
}

void Transform::set_rotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    moved();
}

void Transform::set_euler_angles(Vec3 d) { set_rotation(quat_from_euler(d)); }

// The 1 as fourth component lets the translation apply to the point.
Vec3 Transform::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(world_to_local() * Vec4(world, 1.0f));
}

void Transform::look_at(Vec3 target, Vec3 up) { set_rotation(look_rotation(target - position(), up)); }

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a loop
    // Read before the links change, because afterwards these would be worked out from the new
    // parent.
    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    const Vec3 world_scale = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.scene().state_changed();  // whether it is active in the hierarchy may change with it
    // Must run even when the world pose is not kept, as the same local values now mean another
    // place.
    moved();
    if (keep_world_pose) {
        set_position(world_pos);
        set_rotation(world_rot);
        // A world scale of 1 under a parent of 2 becomes 0.5 locally; an axis where the parent is
        // 0 gets 0 instead of a division by zero.
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1.0f);
        local_scale_ = Vec3(ps.x != 0 ? world_scale.x / ps.x : 0, ps.y != 0 ? world_scale.y / ps.y : 0,
                            ps.z != 0 ? world_scale.z / ps.z : 0);
        moved();
    }
}

Transform* Transform::find_child(std::string_view name) const {
    // With duplicate names the child attached earliest wins.
    for (Transform* c : children_)
        if (c->owner_.name() == name) return c;
    return nullptr;
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace kamar
