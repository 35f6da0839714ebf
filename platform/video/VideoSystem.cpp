/*
 * Once a frame, after the late updates, hands the scene's video players the scaled game time by
 * which to move on.
 */
#include "platform/video/VideoSystem.h"

#include "platform/video/VideoPlayer.h"

namespace kamar {

void VideoSystem::install(Engine& engine) { engine.add_system(*this); }

void VideoSystem::after_late_update(Scene& scene, const Time& time) {
    const auto& players = scene.components_of<VideoPlayer>();
    for (size_t i = 0, n = players.size(); i < n; ++i) players[i]->advance(*this, time.delta_time, time.time_scale);
}

}  // namespace kamar
