/*
 * Carries out the changes to an object that its scene must hear about, storing each in the
 * object's own fields and reporting it to the scene.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace kamar {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // The scene destroys every object at once; detach so no dangling child list is walked.
    for (Transform* child : std::vector<Transform*>(transform_.children())) child->set_parent(nullptr, false);
    transform_.set_parent(nullptr, false);
}

void GameObject::set_tag(std::string tag) {
    if (tag != tag_) {
        // The scene hears of the change while tag_ still holds the old tag, then again once the
        // new one is in place.
        scene_.unindex_tag(*this);
        tag_ = std::move(tag);
        scene_.index_tag(*this);
    }
    scene_.report_tag(*this);
}

void GameObject::set_layer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    scene_.state_changed();
}

bool GameObject::active_in_hierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->game_object().active_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    const bool changed = active_ != active;
    active_ = active;
    scene_.report_active(*this, active);
    // Setting the flag to the value it already has is reported but is no change.
    if (changed) scene_.active_changed(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // `ref` outlives the move: only the pointer moves, the component stays put on the heap.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.component_added(ref);
}

}  // namespace kamar
