/*
 * Owns a scene's objects, indexes them by tag and calls the hooks of their components. Until
 * begin() components are only recorded; from then on each change of state goes through refresh(),
 * which wakes, enables or disables a component and puts it on the per-frame lists. start_pending()
 * gives live components their one start() call, and update() and late_update() walk the lists,
 * skipping those not started. order_, the place in creation order, keeps both the tag lists and
 * the hook lists sorted.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <atomic>

#include "platform/Engine.h"
#include "platform/Trace.h"

namespace kamar {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
    // Waits begun while the scene starts count from now, not from the program's start.
    scheduler_.set_clock(engine.time().time, engine.time().frame_count);
}

Scene::~Scene() {
    // Sequences may hold pointers into objects: end them while the objects still exist.
    scheduler_.clear();
    // The lists of plain pointers are emptied before the objects they lead to are destroyed.
    typed_.clear();
    updaters_.items.clear();
    late_updaters_.items.clear();
    components_.clear();
    tagged_.clear();
    objects_.clear();
}

size_t Scene::next_type_slot() {
    // One counter serves all scenes, so a type has the same slot in each; being atomic, it gives
    // two threads different numbers.
    static std::atomic<size_t> next{0};
    return next++;
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Set before index_tag(), which sorts by it.
    o.order_ = objects_.size() - 1;
    index_tag(o);
    if (parent) o.transform().set_parent(&parent->transform(), false);
    // Comes after the parent is set, because whether the object is active depends on its parents.
    if (began_) refresh_tree(o);
    return o;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->active_in_hierarchy()) return o.get();
    return nullptr;
}

void Scene::unindex_tag(GameObject& o) {
    // Looks under the tag the object has now, so this must run before the tag changes and
    // index_tag() after it.
    auto it = tagged_.find(o.tag());
    if (it == tagged_.end()) return;
    std::erase(it->second, &o);
}

void Scene::index_tag(GameObject& o) {
    auto it = tagged_.find(o.tag());
    if (it == tagged_.end()) it = tagged_.emplace(o.tag(), std::vector<GameObject*>{}).first;
    auto& list = it->second;
    // Keeps creation order even for late retags: an object of order 3 goes between those of 1 and
    // 5, so find_with_tag() still returns the earliest active one.
    list.insert(std::lower_bound(list.begin(), list.end(), o.order_,
                                 [](const GameObject* a, std::size_t order) { return a->order_ < order; }),
                &o);
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) out.push_back(o);
    return out;
}

GameObject* Scene::find_any(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

void Scene::begin() {
    // Has to be set first: refresh() does nothing while it is false.
    began_ = true;
    // Index loop: a creation call may add objects and components.
    for (size_t i = 0; i < components_.size(); ++i) refresh(*components_[i]);
    start_pending();
}

void Scene::start_pending() {
    // Nothing came or woke since the last pass: every live component has started.
    if (!maybe_unstarted_) return;
    maybe_unstarted_ = false;  // set again by whatever comes or wakes while these start
    // The count is taken once, so components added by a start() wait for the next pass. started_
    // is set before the call, so a nested pass cannot start the same one again.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component& c = *components_[i];
        if (c.live_ && !c.started_) {
            c.started_ = true;
            c.start();
        }
    }
}

// Calls the hook on every live, started component of the list, in order, leaving out those
// added meanwhile (they start next frame). One that goes live meanwhile is called in this pass
// when its place comes after the one being called, as in a walk over every component.
void Scene::call_each(HookList& list) {
    const std::size_t newer = components_.size();
    bool any_off = false;
    list.walking = true;
    for (list.at = 0; list.at < list.items.size(); ++list.at) {
        Component& c = *list.items[list.at];
        // The list is sorted, so the first newcomer ends the walk: with 5 components at the start,
        // one added by a hook gets order_ 5 and is not called.
        if (c.order_ >= newer) break;
        if (!c.live_) {
            any_off = true;
            continue;
        }
        if (!c.started_) continue;
        (c.*list.hook)();
        any_off = any_off || c.*list.plain;
    }
    list.walking = false;
    // Entries are removed only after the walk, so places hold still during it. Clearing the listed
    // flag lets list_live() add the component again when it next goes live.
    if (any_off)
        std::erase_if(list.items, [&](Component* c) {
            if (c->live_ && !(c->*list.plain)) return false;
            c->*list.listed = false;
            return true;
        });
}

void Scene::list_live(Component& c) {
    for (HookList* list : {&updaters_, &late_updaters_}) {
        if (c.*list->plain || c.*list->listed) continue;
        c.*list->listed = true;
        auto& items = list->items;
        const auto place = std::lower_bound(items.begin(), items.end(), c.order_,
                                            [](const Component* a, std::size_t order) { return a->order_ < order; });
        const std::size_t p = std::size_t(place - items.begin());
        items.insert(place, &c);
        // An insert at or before the current place pushes the current component one on; without
        // this step it would be called twice. With at 2 and an insert at 1, it now stands at 3,
        // and so does at.
        if (list->walking && p <= list->at) ++list->at;
    }
}

void Scene::update() { call_each(updaters_); }

void Scene::late_update() { call_each(late_updaters_); }

void Scene::component_added(Component& c) {
    c.order_ = components_.size();
    components_.push_back(&c);
    if (began_) refresh(c);
}

void Scene::active_changed(GameObject& root) {
    state_changed();
    if (began_) refresh_tree(root);
}

void Scene::refresh_tree(GameObject& o) {
    for (auto& c : o.components()) refresh(*c);
    for (Transform* child : o.transform().children()) refresh_tree(child->game_object());
}

void Scene::refresh(Component& c) {
    if (!began_) return;
    GameObject& o = c.game_object();
    if (!c.awoken_ && o.active_in_hierarchy()) {
        // Set before awake(), which may itself lead back here; otherwise the hook could run twice.
        // live_ below is set ahead of its hooks for the same reason.
        c.awoken_ = true;
        c.awake();
    }
    // Asked after awake(), which may have switched the component or its object off. A disabled
    // component on an active object is thus awoken but does not go live.
    const bool now = c.is_active_and_enabled();
    if (now && !c.live_) {
        c.live_ = true;
        list_live(c);
        maybe_unstarted_ = true;
        c.on_enable();
    } else if (!now && c.live_) {
        c.live_ = false;
        c.on_disable();
    }
}

void Scene::report_active(const GameObject& o, bool value) {
    // What is set up before begin() is not traced; only changes in the running scene are.
    if (began_) engine_.trace().event("active").str("obj", o.name()).boolean("value", value);
}

void Scene::report_tag(const GameObject& o) {
    if (began_) engine_.trace().event("tag").str("obj", o.name()).str("value", o.tag());
}

void Scene::report_scale(const GameObject& o, Vec3 s) {
    if (began_) engine_.trace().event("scale").str("obj", o.name()).vec3("value", s);
}

}  // namespace kamar
