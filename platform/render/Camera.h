#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Layers.h"

namespace kamar {

class Scene;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// Draws the objects on its culling mask's layers from its object's pose (looking along +Z).
//
// Draw order: active cameras by depth, lowest first, so the highest depth ends on top of the
// screen. Cameras of equal depth draw in the order they were added to the scene; the one added
// last ends on top. Changes of depth and culling mask are reported to the trace (`camera`).
class Camera : public Component {
public:
    float field_of_view = 60;  // vertical, degrees
    // A floor for the view across (degrees; 0: none): on a screen tall enough that
    // `field_of_view` upright would leave less across, the view opens up and down for it, up to
    // `max_field_of_view` upright.
    float min_horizontal_fov = 0;
    float max_field_of_view = 100;
    // A shifted lens: what lies on the view's axis stands `lens_shift` half-heights above the
    // picture's middle, and all else with it, its verticals still upright (0: none; 0.2 raises
    // the picture's content by a tenth of its height).
    float lens_shift = 0;
    float near_clip = 0.1f;
    float far_clip = 100;
    CameraClear clear = CameraClear::SolidColor;
    Color background{0.05f, 0.05f, 0.08f, 1};

    float depth() const { return depth_; }
    void set_depth(float d);
    std::uint32_t culling_mask() const { return culling_mask_; }
    void set_culling_mask(std::uint32_t mask);
    // The mask of just these layers, by name (unknown names are left out).
    void set_culling_layers(std::initializer_list<std::string_view> names) { set_culling_mask(layers::mask(names)); }
    bool sees_layer(int layer) const { return layer >= 0 && layer < 32 && (culling_mask_ >> layer) & 1u; }

    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;
    // The vertical field of view it draws with on a screen of `aspect` (width / height).
    float field_of_view_for(float aspect) const;

    // Active cameras in draw order (see above); the last one is on top.
    static std::vector<Camera*> draw_order(const Scene& scene);
    // The same into a list the caller keeps, so a frame loop allocates nothing.
    static void draw_order(const Scene& scene, std::vector<Camera*>& out);
    // The camera whose image the player sees over all others, or nothing.
    static Camera* on_screen(const Scene& scene);

private:
    float depth_ = 0;
    std::uint32_t culling_mask_ = layers::kEverything;
};

}  // namespace kamar
