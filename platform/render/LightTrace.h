#pragma once
#include <map>

#include "platform/Engine.h"

namespace kamar {

class Light;

// The `light` events of the trace: every real-time light of the scene, with the brightness it
// gives this frame (its intensity, 0 while it is hidden or switched off), when it is first seen
// and whenever that changes. Written after the frame's behaviours and animation, so a light
// that a behaviour sets twice in one frame shows once, as drawn. Only while the trace is written.
class LightTrace final : public FrameSystem {
public:
    explicit LightTrace(Engine& engine);
    ~LightTrace() override;

    void after_late_update(Scene& scene, const Time& time) override;
    void scene_unloading(Scene&) override { last_.clear(); }

    // The brightness a light gives now, as the events report it (rounded to a thousandth).
    static double level(const Light& light);

private:
    Engine& engine_;
    std::map<const Light*, double> last_;
};

}  // namespace kamar
