#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"

namespace kamar {

void AudioSystem::after_late_update(Scene& scene, const Time& time) {
    for (Component* c : scene.components())
        if (auto* s = dynamic_cast<AudioSource*>(c)) s->advance(time.unscaled_delta_time);
}

}  // namespace kamar
