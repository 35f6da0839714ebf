#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"

namespace kamar {

void AnimationSystem::after_late_update(Scene& scene, const Time& time) {
    // By index: a bound number may show an object, and that may add components.
    const auto& components = scene.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* animator = dynamic_cast<Animator*>(components[i]); animator && animator->is_active_and_enabled())
            animator->evaluate(time.delta_time);
}

}  // namespace kamar
