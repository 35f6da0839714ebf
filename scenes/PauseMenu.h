#pragma once
// The pause menu: the look sensitivity with its slider and reset, the volumes' panel over it,
// resume, the way to the main menu and the notice of unsaved progress; and the two panels the
// device set-up keeps beside it.
namespace kamar {

class Button;
class GameObject;
class Label;
class Slider;
class OptionSettings;
struct GameCanvas;

struct PauseMenu {
    GameObject* panel_pause = nullptr;
    Slider* slider = nullptr;
    Label* Text_sensitivity_value = nullptr;
    Button* reset_sensitivity = nullptr;
    Button* resume = nullptr;
    Button* to_main_menu = nullptr;
    GameObject* panel_pengaturan = nullptr;
    GameObject* panel_game_over = nullptr;
    GameObject* panel_hitam_animasi = nullptr;
};

// `volumes` gets its rows on a panel over the pause panel, opened by the menu's Settings button;
// its Back returns to the pause panel.
PauseMenu build_pause_menu(GameCanvas& canvas, OptionSettings& volumes);

}  // namespace kamar
