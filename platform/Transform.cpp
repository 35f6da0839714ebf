#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

Vec3 Transform::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Transform::set_local_euler_angles(Vec3 d) { local_rotation_ = quat_from_euler(d); }

void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    owner_.scene().report_scale(owner_, s);
}

Mat4 Transform::local_to_world() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1.0f), local_scale_);
    return parent_ ? parent_->local_to_world() * m : m;
}

Mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->local_to_world() * Vec4(local_position_, 1.0f)) : local_position_;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

Vec3 Transform::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

Vec3 Transform::euler_angles() const { return euler_from_quat(rotation()); }

void Transform::set_position(Vec3 world) {
    local_position_ = parent_ ? Vec3(parent_->world_to_local() * Vec4(world, 1.0f)) : world;
}

void Transform::set_rotation(Quat world) {
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::set_euler_angles(Vec3 d) { set_rotation(quat_from_euler(d)); }

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return Vec3(world_to_local() * Vec4(world, 1.0f));
}

void Transform::look_at(Vec3 target, Vec3 up) { set_rotation(look_rotation(target - position(), up)); }

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a loop
    const Vec3 world_pos = position();
    const Quat world_rot = rotation();
    const Vec3 world_scale = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world_pose) {
        set_position(world_pos);
        set_rotation(world_rot);
        const Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1.0f);
        local_scale_ = Vec3(ps.x != 0 ? world_scale.x / ps.x : 0, ps.y != 0 ? world_scale.y / ps.y : 0,
                            ps.z != 0 ? world_scale.z / ps.z : 0);
    }
}

Transform* Transform::find_child(std::string_view name) const {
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
