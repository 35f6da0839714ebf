/*
 * Moves a volume up or down in steps, writing the volume, timer and flags through the references
 * held in the by-value state, so the caller's variables carry the fade from frame to frame.
 */
#include "common/MusicFade.h"

#include "platform/audio/AudioSource.h"

namespace kamar {

void step_music_fade(MusicFadeState s, MusicFadeSteps steps, float frame_time, AudioSource& music) {
    if (s.fade_in_musik) {
        s.timer_musik -= frame_time;
        if (s.timer_musik <= 0.0f) {
            // Adding the period instead of resetting to it keeps the overshoot: -0.01 with a
            // period of 0.1 leaves 0.09.
            s.timer_musik += s.time_peralpa;
            s.volume_musik += steps.up;
            music.set_volume(s.volume_musik);
            if (s.volume_musik > kMusicFadeTop) s.fade_in_musik = false;
        }
    }
    if (s.fade_out_musik) {
        s.timer_musik -= frame_time;
        if (s.timer_musik <= 0.0f) {
            s.timer_musik += s.time_peralpa;
            s.volume_musik -= steps.down;
            music.set_volume(s.volume_musik);
            if (s.volume_musik < 0.0f) s.fade_out_musik = false;
        }
    }
}

}  // namespace kamar
