/*
 * Reads saved numbers back within their ranges and writes a set of starting values when the player
 * marker is empty.
 */
#include "common/saved_settings.h"

#include "platform/SavedStore.h"

namespace kamar::saved {

int sensitivity(const SavedStore& store) {
    const long long v = store.get_int(mouse_sensitivity);
    // A saved 0 reads as 1 and a saved 250 as 100.
    return int(v < kMinSensitivity ? kMinSensitivity : v > kMaxSensitivity ? kMaxSensitivity : v);
}

int volume(const SavedStore& store, const char* key) {
    // The missing key is settled before the clamp, so it gives 100, while a saved -5 gives 0 and a
    // saved 130 gives 100.
    if (!store.has(key)) return kDefaultVolume;
    const int v = store.get_int(key);
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

void create_defaults(SavedStore& store) {
    // A marker that is there means the player's language, progress and sensitivity exist.
    if (!store.get_text(id_player).empty()) return;
    store.set_text(id_player, kPlayerMarker);
    store.set_int(id_bahasa, 0);
    store.set_int(sudah_tamat, 0);
    store.set_int(sudah_rating, 0);
    store.set_int(lanjut, 0);
    store.set_int(mouse_sensitivity, kDefaultSensitivity);
}

}  // namespace kamar::saved
