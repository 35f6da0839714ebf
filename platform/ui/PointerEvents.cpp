#include "platform/ui/PointerEvents.h"

#include <cstddef>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

namespace {

// Calls `f` on each active pointer handler of the object, in the order they were added. By
// index, without a copy of the list: a handler that adds a component leaves the ones before it
// where they are, and what it added waits for the next event.
template <class F>
void each_handler(const GameObject& o, F&& f) {
    const auto& list = o.components();
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (auto* h = dynamic_cast<PointerHandler*>(list[i].get()); h && list[i]->is_active_and_enabled()) f(*h);
}

bool has_handlers(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->is_active_and_enabled()) return true;
    return false;
}

bool takes_pointers(const GameObject& o) {
    if (has_handlers(o)) return true;
    if (auto* img = o.get<Image>(); img && img->enabled() && img->raycast_target && img->color.a > 0) return true;
    if (auto* label = o.get<Label>(); label && label->enabled() && label->raycast_target) return true;
    return false;
}

// From the element up to its canvas: the first object with handlers.
GameObject* handler_object(GameObject* o) {
    for (Transform* t = &o->transform(); t; t = t->parent()) {
        GameObject& g = t->game_object();
        if (has_handlers(g)) return &g;
        if (g.get<Canvas>()) break;
    }
    return nullptr;
}

template <class F>
void send(GameObject* target, PointerEvent e, F&& call) {
    if (!target || !target->active_in_hierarchy()) return;
    e.target = target;
    each_handler(*target, [&](PointerHandler& h) { call(h, e); });
}

}  // namespace

GameObject* EventSystem::hit(Vec2 screen) const {
    return hit_in(layout_ui(scene(), engine().input().screen_size()), screen);
}

GameObject* EventSystem::hit_in(const std::vector<UiElement>& elements, Vec2 screen) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->screen_rect().contains(screen) && takes_pointers(*it->object)) return it->object;
    return nullptr;
}

GameObject* EventSystem::holder(int pointer_id) const {
    for (auto& [key, h] : held_)
        if (h.id == pointer_id) return h.target;
    return nullptr;
}

void EventSystem::press(int key, Vec2 at) {
    GameObject* element = hit(at);
    GameObject* target = element ? handler_object(element) : nullptr;
    // Something that takes pointers but has no handler still swallows the press.
    const int id = key == kMouseKey ? Input::kMousePointer : key;
    held_[key] = Held{target, at, at, id};
    PointerEvent e{id, at, Vec2(0), at, nullptr, nullptr};
    send(target, e, [](PointerHandler& h, const PointerEvent& ev) { h.on_pointer_down(ev); });
}

void EventSystem::move(int key, Vec2 at) {
    auto it = held_.find(key);
    if (it == held_.end() || at == it->second.last) return;
    PointerEvent e{it->second.id, at, at - it->second.last, it->second.press, nullptr, nullptr};
    it->second.last = at;
    send(it->second.target, e, [](PointerHandler& h, const PointerEvent& ev) { h.on_drag(ev); });
}

void EventSystem::release(int key, Vec2 at) {
    auto it = held_.find(key);
    if (it == held_.end()) return;
    const Held h = it->second;
    held_.erase(it);
    PointerEvent e{h.id, at, at - h.last, h.press, nullptr, nullptr};
    send(h.target, e, [](PointerHandler& handler, const PointerEvent& ev) { handler.on_pointer_up(ev); });
}

void EventSystem::dispatch() {
    const Input& in = engine().input();
    for (const Touch& t : in.touches()) {
        // A tap that began and ended between two frames still presses first.
        if (t.phase == TouchPhase::Began || (t.phase == TouchPhase::Ended && !held_.count(t.id)))
            press(t.id, t.position);
        if (t.phase == TouchPhase::Ended) release(t.id, t.position);  // the lift itself is no drag
        else move(t.id, t.position);
    }
    // A finger that vanished from the list without ending (the app lost focus) lets go too.
    std::vector<int> gone;
    for (auto& [key, h] : held_) {
        if (key == kMouseKey) continue;
        bool found = false;
        for (const Touch& t : in.touches()) found = found || t.id == key;
        if (!found) gone.push_back(key);
    }
    for (int key : gone) release(key, held_[key].last);

    if (in.mouse_as_touch()) return;
    const bool locked = in.cursor_lock == CursorLock::Locked;
    const Vec2 p = in.mouse_position();
    if (in.mouse_button_down(0) && !locked && !held_.count(kMouseKey)) press(kMouseKey, p);
    else if (in.mouse_button(0)) move(kMouseKey, p);
    if (!in.mouse_button(0) && held_.count(kMouseKey)) release(kMouseKey, p);
}

void EventSystem::dispatch_scene(Scene& scene) {
    const auto& systems = scene.components_of<EventSystem>();
    EventSystem* es = systems.empty() ? nullptr : systems.front();
    if (!es) {
        const Input& in = scene.engine().input();
        if (!in.mouse_button_down(0) && in.touches().empty()) return;
        es = &scene.create("EventSystem").add<EventSystem>();
    }
    if (es->is_active_and_enabled()) es->dispatch();
}

}  // namespace kamar
