/*
 * Runs the splash scene as timed sequences, each ending in a scene request that the engine carries
 * out at the end of that frame.
 */
#include "frontend/sc_splash_screen.h"

#include "common/FirstLanguage.h"
#include "platform/Backend.h"
#include "platform/Engine.h"

namespace kamar {

void sc_splash_screen::start() {
    // The time scale belongs to the engine and outlives scenes; left at 0, game time would stand
    // still and the wait below would not end.
    engine().set_time_scale(1.0f);
    buat_database();
    start_sequence(proses_ke_scene_selanjutnya());
}

// A first start speaks the system's language when the game has it.
void sc_splash_screen::buat_database() { saved::create_defaults(store(), engine().backend().preferred_locales()); }

Sequence sc_splash_screen::proses_ke_scene_selanjutnya() {
    co_await wait(5.0f);
    engine().load_scene("scene_menu_utama");
}

void sc_splash_screen::normalkan_progressbar() { start_sequence(buka_iklannya()); }

Sequence sc_splash_screen::buka_iklannya() {
    co_await wait(0.5f);
    engine().load_scene("scene_menu_utama");
}

void sc_splash_screen::fungsi_restart() { engine().load_scene("splash_screen"); }

}  // namespace kamar
