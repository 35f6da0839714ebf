/*
 * Gives the engine its scene builders by name and the wording for a store problem.
 */
#include "scenes/Scenes.h"

#include "frontend/StoreNotice.h"
#include "common/SavedSettings.h"
#include "platform/Engine.h"

namespace kamar {

void register_scenes(Engine& engine) {
    engine.add_scene("splash_screen", build_splash_screen);
    engine.add_scene("scene_menu_utama", build_scene_menu_utama);
    engine.add_scene("scene_game_utama", build_scene_game_utama);
    // The callback keeps a reference to engine and reads the problem and language when called, so
    // both are current.
    engine.set_store_error_text([&engine] {
        return StoreNotice::message(engine.store().problem(), engine.store().get_int(saved::id_bahasa));
    });
}

}  // namespace kamar
