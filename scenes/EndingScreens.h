#pragma once
// The ending's screens: the frame of the video's subtitles, the closing messages with their
// quote, the black panel of the opening (with the date) and of the last headline with the way
// back to the menu, and the white flash of the last bomb.
namespace kamar {

class Animator;
class Button;
class GameObject;
class Label;
struct GameCanvas;

struct EndingScreens {
    // The screen's fit places the subtitles: over the picture's foot, or under it on an upright
    // phone. On a wide window the frame hides the picture's own English captions.
    GameObject* Image_border_text = nullptr;
    Label* text_terjemahan_video = nullptr;
    GameObject* Panel_game_over_pesan = nullptr;
    Label* Text_pesan_game_over = nullptr;
    Label* text_quote = nullptr;
    Animator* anim_cc_Text_pesan_game_over = nullptr;
    GameObject* panel_hitam = nullptr;
    Label* Text_panel_hitam = nullptr;
    Label* Text_game_over = nullptr;
    Animator* anim_cc_panel_hitam = nullptr;
    GameObject* text_back_to_menu = nullptr;
    GameObject* Button_back_to_menu = nullptr;
    Button* back = nullptr;
    GameObject* panel_putih = nullptr;  // over everything but the pause menu
    Animator* anim_cc_panel_putih = nullptr;
};

EndingScreens build_ending_screens(GameCanvas& canvas);

}  // namespace kamar
