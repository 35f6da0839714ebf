#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

class Scene;
class GameObject;
class Canvas;

// Where one shown UI element lies. Each element has its own local frame: origin at its pivot,
// units of its parent's frame times its own scale. `origin` and `scale` place that frame on
// the canvas (reference pixels); `local` is the element's rectangle in its own frame.
struct UiElement {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    float screen_scale = 1;  // canvas units → window pixels
    Vec2 origin{0};
    Vec2 scale{1};
    Rect local;

    Rect canvas_rect() const { return Rect{origin + local.min * scale, local.size * scale}; }
    Rect screen_rect() const {
        const Rect r = canvas_rect();
        return Rect{r.min * screen_scale, r.size * screen_scale};
    }
    // A window point (pixels, origin bottom left) in the element's local frame.
    Vec2 to_local(Vec2 screen) const;
};

// Every shown element of the scene's canvases in drawing order: canvases by sort order (equal
// orders in scene order), each parent before its children, children in their order. Inactive
// objects and anything scaled to zero are left out together with their children.
std::vector<UiElement> layout_ui(const Scene& scene, Vec2 window);
// The same into a list the caller keeps, so a frame loop allocates nothing once warm.
void layout_ui(const Scene& scene, Vec2 window, std::vector<UiElement>& out);

// The layout of one element (nothing when it is not shown on a canvas).
bool find_ui_element(const RectTransform& rect, Vec2 window, UiElement& out);

// The screen point in the rectangle's local coordinates (relative to its pivot, in its own
// units). False, with `local` untouched, when the element is not shown on a canvas.
bool screen_point_to_local(const RectTransform& rect, Vec2 screen, Vec2 window, Vec2& local);

}  // namespace kamar
