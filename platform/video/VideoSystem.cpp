#include "platform/video/VideoSystem.h"

#include "platform/video/VideoPlayer.h"

namespace kamar {

void VideoSystem::install(Engine& engine) { engine.add_system(*this); }

void VideoSystem::after_late_update(Scene& scene, const Time& time) {
    for (Component* c : scene.components())
        if (auto* v = dynamic_cast<VideoPlayer*>(c)) v->advance(*this, time.delta_time, time.time_scale);
}

}  // namespace kamar
