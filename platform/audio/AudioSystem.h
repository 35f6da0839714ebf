#pragma once
#include "platform/Engine.h"

namespace kamar {

// Moves every audio source of the scene on by the frame's real time (sounds ignore the time
// scale). Master volumes for the two groups are here for the settings to drive.
class AudioSystem : public FrameSystem {
public:
    float music_volume = 1.0f;
    float effects_volume = 1.0f;

    void after_late_update(Scene& scene, const Time& time) override;
};

}  // namespace kamar
