/*
 * Reaches the scene and engine through the owning object, and reports changes of the component's
 * own switch to the scene.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the scene is told, so is_active_and_enabled() already gives the new state there.
    enabled_ = enabled;
    owner_->scene().enabled_changed(*this);
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_->active_in_hierarchy(); }

}  // namespace kamar
