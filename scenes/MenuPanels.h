#pragma once
// The main menu's UI: the game's name, the photo's clear frame, the three panels of buttons
// (the main ones, the languages with the mark of the one in use, the ways to support the game),
// the settings panel, the rating prompt and the reset confirmation. Each label starts with its
// English words from the text files; the menu puts up the saved language as it starts.
namespace kamar {

class GameObject;
class Scene;
class sc_main_menu;

// What the menu camera's framing keeps clear of the scenery.
struct MenuPanels {
    GameObject* title = nullptr;
    GameObject* main_buttons = nullptr;
    GameObject* languages = nullptr;
    GameObject* support = nullptr;
    GameObject* settings = nullptr;
};

// Builds them on `canvas` and hands `menu` the fields and button handlers it works with.
MenuPanels build_menu_panels(Scene& scene, GameObject& canvas, sc_main_menu& menu);

// The black panel over everything, which fades the menu out into the game.
void build_menu_black_panel(GameObject& canvas, sc_main_menu& menu);

}  // namespace kamar
