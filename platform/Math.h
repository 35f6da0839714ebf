#pragma once
// Vector maths for the whole game. The world uses a left-handed frame: +X right, +Y up,
// +Z forward; Euler angles are degrees applied Z, then X, then Y (yaw outermost), so a
// positive X angle looks down and a positive Y angle turns right.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace kamar {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat quat_from_euler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of quat_from_euler).
Vec3 euler_from_quat(Quat q);
// Spherical interpolation with t clamped to [0, 1].
Quat slerp_clamped(Quat a, Quat b, float t);
// Rotation whose forward (+Z) looks along `forward`, with `up` as the up hint.
Quat look_rotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
// Angle between two rotations in degrees.
float angle_between(Quat a, Quat b);

}  // namespace kamar
