#include "scenes/GameMix.h"

#include "platform/audio/AudioSystem.h"

namespace kamar {

void set_up_game_mix(AudioSystem& audio) {
    using G = AudioSystem::Group;
    // The clips are made at one loudness per kind (tools/make_sounds.py, make_music.py); here
    // they are set against each other. The music sits low enough under the story's voices and
    // far under the attacks; the night stays a murmur.
    audio.set_level_db(G::Music, 0.0f);
    audio.set_level_db(G::Voice, 2.0f);
    audio.set_level_db(G::Effects, 3.0f);
    audio.set_level_db(G::Ambience, 0.0f);
    // A laugh or one of Daddy's imitations: the music and the ambience step back at once and
    // come back slowly after it.
    audio.duck(G::Music, G::Voice, 10.0f, 0.1f, 1.2f);
    audio.duck(G::Ambience, G::Voice, 6.0f, 0.1f, 1.2f);
    // The girl laughs while the second attack has begun: she is heard over the jets.
    audio.duck(G::Effects, G::Voice, 6.0f, 0.05f, 0.6f);
}

}  // namespace kamar
