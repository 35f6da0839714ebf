#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"

namespace kamar {

void AnimationSystem::after_late_update(Scene& scene, const Time& time) {
    // By index: a bound number may show an object, and that may add components.
    for (size_t i = 0; i < scene.components_of<Animator>().size(); ++i)
        if (Animator* animator = scene.components_of<Animator>()[i]; animator->is_active_and_enabled())
            animator->evaluate(time.delta_time);
}

}  // namespace kamar
