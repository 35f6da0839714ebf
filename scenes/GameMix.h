#pragma once

namespace kamar {

class AudioSystem;

// The game's mix: how loud each kind of sound is against the others, and what ducks under what.
void set_up_game_mix(AudioSystem& audio);

}  // namespace kamar
