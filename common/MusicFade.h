#pragma once
// The per-frame music fade shared by the game scene's dialog script and the main menu: one
// countdown refilled by the step period, a fade-in that stops above 0.65 and a fade-out that
// stops below 0. Only the step sizes differ between the two. All values are 32-bit floats on
// purpose: the step counts (186 up, 145 down in the game) come from float rounding.

namespace kamar {

class AudioSource;

struct MusicFadeState {
    float& volume_musik;
    float& timer_musik;
    float time_peralpa;
    bool& fade_in_musik;
    bool& fade_out_musik;
};

struct MusicFadeSteps {
    float up;
    float down;
};

inline constexpr float kMusicFadeTop = 0.65f;

// One frame of the fade. When both directions are on, both run, each taking the frame time
// off the one timer; each makes at most one step a frame.
void step_music_fade(MusicFadeState s, MusicFadeSteps steps, float frame_time, AudioSource& music);

}  // namespace kamar
