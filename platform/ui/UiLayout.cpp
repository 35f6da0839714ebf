#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

namespace kamar {

namespace {

void walk(GameObject& o, const UiElement& parent, std::vector<UiElement>& out) {
    if (!o.active_self()) return;
    const RectTransform* rt = o.get<RectTransform>();
    if (!rt) {  // a plain grouping object: its children use the parent's frame
        for (Transform* child : o.transform().children()) walk(child->game_object(), parent, out);
        return;
    }
    const Vec3 s3 = o.transform().local_scale();
    if (s3.x == 0 || s3.y == 0) return;
    const Rect r = rt->layout(parent.local);
    const Vec2 pivot_in_parent = r.min + rt->pivot * r.size;
    UiElement e = parent;
    e.object = &o;
    e.origin = parent.origin + pivot_in_parent * parent.scale;
    e.scale = parent.scale * Vec2(s3.x, s3.y);
    e.local = Rect{-rt->pivot * r.size, r.size};
    out.push_back(e);
    for (Transform* child : o.transform().children()) walk(child->game_object(), e, out);
}

void walk_canvas(GameObject& c, Vec2 window, std::vector<UiElement>& out) {
    const Canvas& canvas = *c.get<Canvas>();
    UiElement root;
    root.object = &c;
    root.canvas = &canvas;
    root.screen_scale = canvas.scale_factor(window);
    root.local = Rect{{0, 0}, canvas.size_for(window)};
    const Vec3 s = c.transform().local_scale();
    if (s.x == 0 || s.y == 0) return;
    out.push_back(root);
    for (Transform* child : c.transform().children()) walk(child->game_object(), root, out);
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
    for (GameObject* c : canvases(scene)) walk_canvas(*c, window, out);
    return out;
}

bool find_ui_element(const RectTransform& rect, Vec2 window, UiElement& out) {
    // The element's canvas is its nearest ancestor (or itself) that has one.
    const Transform* t = &rect.transform();
    while (t && !t->game_object().get<Canvas>()) t = t->parent();
    if (!t || !t->game_object().active_in_hierarchy()) return false;
    std::vector<UiElement> all;
    walk_canvas(t->game_object(), window, all);
    for (const UiElement& e : all)
        if (e.object == &rect.game_object()) {
            out = e;
            return true;
        }
    return false;
}

bool screen_point_to_local(const RectTransform& rect, Vec2 screen, Vec2 window, Vec2& local) {
    UiElement e;
    if (!find_ui_element(rect, window, e)) return false;
    local = e.to_local(screen);
    return true;
}

}  // namespace kamar
