#pragma once
#include "platform/Engine.h"

namespace kamar {

// Animation in the frame: every active, enabled animator of the scene is evaluated once, after
// every behaviour's late update (step 8), by the scaled frame time, so a paused game holds its
// poses. Making one adds it to the engine; it must not outlive the engine.
class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Engine& engine) { engine.add_system(*this); }
    void after_late_update(Scene& scene, const Time& time) override;
};

}  // namespace kamar
