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
// The names register_scenes makes loadable, for checking a --scene before anything starts.
inline constexpr const char* kSceneNames[] = {"splash_screen", "scene_menu_utama", "scene_game_utama"};

}  // namespace kamar
