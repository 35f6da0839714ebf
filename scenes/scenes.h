#pragma once

namespace kamar {

class Engine;
class Scene;

void build_splash_screen(Scene& scene);
void build_scene_menu_utama(Scene& scene);
void build_scene_game_utama(Scene& scene);

// Makes every scene of the game loadable by name.
void register_scenes(Engine& engine);

inline constexpr const char* kFirstScene = "splash_screen";

}  // namespace kamar
