#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

void Camera::set_depth(float d) {
    depth_ = d;
    if (scene().live()) engine().trace().event("camera").str("obj", game_object().name()).num("depth", d);
}

void Camera::set_culling_mask(std::uint32_t mask) {
    culling_mask_ = mask;
    if (scene().live())
        engine().trace().event("camera").str("obj", game_object().name()).str("culling", layers::describe(mask));
}

Mat4 Camera::view_matrix() const {
    // The world is left-handed and the projection below is too, so the view is simply the
    // inverse of the pose without its scale.
    const Transform& t = transform();
    return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::toMat4(t.rotation()));
}

float Camera::field_of_view_for(float aspect) const {
    if (!(aspect > 0) || min_horizontal_fov <= 0) return field_of_view;
    const float upright = 2 * glm::degrees(std::atan(std::tan(glm::radians(min_horizontal_fov) * 0.5f) / aspect));
    return std::max(field_of_view, std::min(upright, std::max(field_of_view, max_field_of_view)));
}

Mat4 Camera::projection_matrix(float aspect) const {
    aspect = aspect > 0 ? aspect : 1.0f;
    const Mat4 p = glm::perspectiveLH_NO(glm::radians(field_of_view_for(aspect)), aspect, near_clip, far_clip);
    return lens_shift == 0 ? p : glm::translate(Mat4(1), Vec3(0, lens_shift, 0)) * p;
}

std::vector<Camera*> Camera::draw_order(const Scene& scene) {
    std::vector<Camera*> out;
    draw_order(scene, out);
    return out;
}

void Camera::draw_order(const Scene& scene, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* cam : scene.components_of<Camera>())
        if (cam->is_active_and_enabled()) out.push_back(cam);
    // Insertion sort: stable, and it needs no buffer of its own (std::stable_sort may allocate
    // one) for the handful of cameras a scene has.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth_ < out[j - 1]->depth_; --j) std::swap(out[j], out[j - 1]);
}

Camera* Camera::on_screen(const Scene& scene) {
    auto order = draw_order(scene);
    return order.empty() ? nullptr : order.back();
}

}  // namespace kamar
