#pragma once
// Every key of the saved store, and the defaults the game creates on its first start.
// The store itself (platform/SavedStore) knows nothing of what the keys mean.

namespace kamar {
class SavedStore;
}

namespace kamar::saved {

// Written by the defaults and by the game.
inline constexpr const char* id_player = "id_player";                  // text; non-empty once defaults exist
inline constexpr const char* id_bahasa = "id_bahasa";                  // 0 English, 1 Indonesian, 2 Portuguese
inline constexpr const char* sudah_tamat = "sudah_tamat";              // 1 once the story was finished
inline constexpr const char* sudah_rating = "sudah_rating";            // 1 once the player agreed to rate
inline constexpr const char* lanjut = "lanjut";                        // 0 New Game, 1 Try Another Ending
inline constexpr const char* mouse_sensitivity = "mouse_sensitivity";  // slider position × 100
inline constexpr const char* lagi_pause = "lagi_pause";                // 1 while the cursor is free for a menu
// The player's options: each is written only once the player changes it, and reads as its
// default while it is missing.
inline constexpr const char* vol_master = "vol_master";    // 0 to 100, default 100
inline constexpr const char* vol_music = "vol_music";      // 0 to 100, default 100
inline constexpr const char* vol_voice = "vol_voice";      // 0 to 100, default 100: laughs, imitations
inline constexpr const char* vol_effects = "vol_effects";  // 0 to 100, default 100
inline constexpr int kDefaultVolume = 100;
inline constexpr const char* text_speed = "text_speed";          // 0 instant, 1 slow, 2 the game's own, 3 fast
inline constexpr const char* text_size = "text_size";            // 0, 1, 2: about 46, 58 and 70 px at 1080p
inline constexpr const char* reduce_flashes = "reduce_flashes";  // 0, 1
inline constexpr const char* camera_shake = "camera_shake";      // 0 off, 1 on
inline constexpr const char* brightness = "brightness";          // 0 to 100, 50 the game's own
inline constexpr const char* invert_look = "invert_look";        // 0, 1
inline constexpr const char* fps_overlay = "fps_overlay";        // 0, 1
inline constexpr const char* flash_warning_seen = "flash_warning_seen";  // 1 once the warning was shown
// A remapped key: "key_" + the action's name holds the key's SDL scancode name, as text.
inline constexpr const char* kKeyPrefix = "key_";

// One integer option: its saved key, its range and the value it has while it is missing.
struct Option {
    const char* key;
    int min, max, fallback;
};
inline constexpr Option kOptions[] = {
    {vol_master, 0, 100, kDefaultVolume}, {vol_music, 0, 100, kDefaultVolume},
    {vol_voice, 0, 100, kDefaultVolume},  {vol_effects, 0, 100, kDefaultVolume},
    {text_speed, 0, 3, 2},                {text_size, 0, 2, 0},
    {reduce_flashes, 0, 1, 0},            {camera_shake, 0, 1, 1},
    {brightness, 0, 100, 50},             {invert_look, 0, 1, 0},
    {fps_overlay, 0, 1, 0},
};
// The option of `key`; nullptr when `key` is not one.
const Option* find_option(const char* key);
// Only ever read.
inline constexpr const char* ending_main_menu = "ending_main_menu";
inline constexpr const char* id_skenario = "id_skenario";
inline constexpr const char* id_dialog = "id_dialog";

inline constexpr const char* kPlayerMarker = "asd";
inline constexpr int kDefaultSensitivity = 25;

// The saved look sensitivity, kept within 1 to 100 whatever the file holds: 0 would freeze
// the view, and more than 100 is past the slider's end.
inline constexpr int kMinSensitivity = 1, kMaxSensitivity = 100;
int sensitivity(const SavedStore& store);

// A saved volume within 0 to 100; the default while the key is missing.
int volume(const SavedStore& store, const char* key);
// A saved option within its range; its default while the key is missing. Read it where it takes
// effect (the store serves from memory), so a change in the settings panel shows at once.
int option(const SavedStore& store, const Option& o);
int option(const SavedStore& store, const char* key);  // `key` must be one of kOptions
// Whether the player lets the picture shake: the cutscene camera's shake and its colour split,
// and the pad's rumble, all ask here.
bool shake_on(const SavedStore& store);

// Writes the six defaults unless the marker "id_player" is already there.
void create_defaults(SavedStore& store);

}  // namespace kamar::saved
