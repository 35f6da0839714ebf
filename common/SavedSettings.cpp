#include "common/SavedSettings.h"

#include "platform/SavedStore.h"

#include <cassert>
#include <string_view>

namespace kamar::saved {

int sensitivity(const SavedStore& store) {
    // A store without it (its row lost, or a game started before the menu made the defaults)
    // looks at the game's own pace, not at the slowest.
    if (!store.has(mouse_sensitivity)) return kDefaultSensitivity;
    const long long v = store.get_int(mouse_sensitivity);
    return int(v < kMinSensitivity ? kMinSensitivity : v > kMaxSensitivity ? kMaxSensitivity : v);
}

int volume(const SavedStore& store, const char* key) { return option(store, key); }

const Option* find_option(const char* key) {
    // The game asks by the keys above: the same pointer finds it without reading a letter.
    for (const Option& o : kOptions)
        if (o.key == key) return &o;
    const std::string_view wanted(key);
    for (const Option& o : kOptions)
        if (wanted == o.key) return &o;
    return nullptr;
}

int option(const SavedStore& store, const Option& o) {
    if (!store.has(o.key)) return o.fallback;
    const int v = store.get_int(o.key);
    return v < o.min ? o.min : v > o.max ? o.max : v;
}

int option(const SavedStore& store, const char* key) {
    const Option* o = find_option(key);
    assert(o && "not a player option");
    return o ? option(store, *o) : 0;
}

bool shake_on(const SavedStore& store) { return option(store, camera_shake) != 0; }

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
