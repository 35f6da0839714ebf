#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

namespace kamar {

namespace {

// The element of an object with a rectangle, in its parent's frame; false when it is scaled to
// nothing (and so not shown, with everything under it).
bool child_element(GameObject& o, const RectTransform& rt, const UiElement& parent, UiElement& e) {
    const Vec3 s3 = o.transform().local_scale();
    if (s3.x == 0 || s3.y == 0) return false;
    const Rect r = rt.layout(parent.local);
    const Vec2 pivot_in_parent = r.min + rt.pivot * r.size;
    e = parent;
    e.object = &o;
    e.origin = parent.origin + pivot_in_parent * parent.scale;
    e.scale = parent.scale * Vec2(s3.x, s3.y);
    e.local = Rect{-rt.pivot * r.size, r.size};
    return true;
}

bool canvas_element(GameObject& c, Vec2 window, UiElement& root) {
    const Vec3 s = c.transform().local_scale();
    if (s.x == 0 || s.y == 0) return false;
    const Canvas& canvas = *c.get<Canvas>();
    root = UiElement{};
    root.object = &c;
    root.canvas = &canvas;
    root.screen_scale = canvas.scale_factor(window);
    root.local = Rect{{0, 0}, canvas.size_for(window)};
    return true;
}

void walk(GameObject& o, const UiElement& parent, std::vector<UiElement>& out) {
    if (!o.active_self()) return;
    const RectTransform* rt = o.get<RectTransform>();
    if (!rt) {  // a plain grouping object: its children use the parent's frame
        for (Transform* child : o.transform().children()) walk(child->game_object(), parent, out);
        return;
    }
    UiElement e;
    if (!child_element(o, *rt, parent, e)) return;
    out.push_back(e);
    for (Transform* child : o.transform().children()) walk(child->game_object(), e, out);
}

void walk_canvas(GameObject& c, Vec2 window, std::vector<UiElement>& out) {
    UiElement root;
    if (!canvas_element(c, window, root)) return;
    out.push_back(root);
    for (Transform* child : c.transform().children()) walk(child->game_object(), root, out);
}

// The frame of `o`, worked out down the chain from the canvas object above it, as walk() would
// reach it, without laying out the rest of the canvas.
bool element_on_chain(GameObject& o, GameObject& canvas, Vec2 window, UiElement& out) {
    if (&o == &canvas) return canvas_element(canvas, window, out);
    if (!o.active_self()) return false;
    UiElement parent;
    if (!element_on_chain(o.transform().parent()->game_object(), canvas, window, parent)) return false;
    const RectTransform* rt = o.get<RectTransform>();
    if (!rt) {
        out = parent;
        return true;
    }
    return child_element(o, *rt, parent, out);
}

std::vector<GameObject*> canvases(const Scene& scene) {
    std::vector<GameObject*> list;
    for (auto& o : scene.objects())
        if (o->get<Canvas>() && o->active_in_hierarchy()) list.push_back(o.get());
    std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) {
        return a->get<Canvas>()->sort_order < b->get<Canvas>()->sort_order;
    });
    return list;
}

}  // namespace

Vec2 UiElement::to_local(Vec2 screen) const {
    const Vec2 on_canvas = screen / screen_scale;
    return (on_canvas - origin) / scale;
}

std::vector<UiElement> layout_ui(const Scene& scene, Vec2 window) {
    std::vector<UiElement> out;
    layout_ui(scene, window, out);
    return out;
}

void layout_ui(const Scene& scene, Vec2 window, std::vector<UiElement>& out) {
    out.clear();
    for (GameObject* c : canvases(scene)) walk_canvas(*c, window, out);
}

bool find_ui_element(const RectTransform& rect, Vec2 window, UiElement& out) {
    // The element's canvas is its nearest ancestor (or itself) that has one.
    const Transform* t = &rect.transform();
    while (t && !t->game_object().get<Canvas>()) t = t->parent();
    if (!t || !t->game_object().active_in_hierarchy()) return false;
    UiElement e;
    if (!element_on_chain(rect.game_object(), t->game_object(), window, e)) return false;
    out = e;
    return true;
}

bool screen_point_to_local(const RectTransform& rect, Vec2 screen, Vec2 window, Vec2& local) {
    UiElement e;
    if (!find_ui_element(rect, window, e)) return false;
    local = e.to_local(screen);
    return true;
}

}  // namespace kamar
