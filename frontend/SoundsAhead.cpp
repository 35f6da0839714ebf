/*
 * Asks the audio system once, after an unscaled wait, to decode the folder's Ogg clips ahead of
 * the scenes.
 */
#include "frontend/SoundsAhead.h"

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace kamar {

void SoundsAhead::update() {
    waited_ += time().unscaled_delta_time;
    if (asked_ || waited_ < after) return;
    // With no audio system the one try is still used up.
    asked_ = true;
    if (AudioSystem* audio = engine().audio(); audio && !engine().backend().headless())
        audio->decode_ahead(clips_in(folder));
}

std::vector<std::string> SoundsAhead::clips_in(const std::string& folder) {
    return Assets::files_in(folder, {".ogg"});
}

}  // namespace kamar
