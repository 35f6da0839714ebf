#pragma once
// The game scene's canvas and the small things on it that belong to no panel: the interaction
// prompt round the crosshair, the loading bar and the frame rate. Also the look its panels and
// buttons share.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace kamar {

class Canvas;
class GameObject;
class Image;
class Label;
class LabelTexts;
class Scene;
class TallScreenLayout;

inline const Color kBoxColor{0.05f, 0.04f, 0.08f, 0.82f};
inline const Color kButtonColor{0.22f, 0.19f, 0.28f, 0.92f};
inline const Color kButtonText{0.98f, 0.92f, 0.80f, 1};
inline const Color kHint{0.85f, 0.82f, 0.75f, 1};
inline const Color kClear{0, 0, 0, 0};
inline const Color kNumber{0.98f, 0.80f, 0.45f, 1};

// A labelled on-screen button in the game's look; returns the label (named as the field that
// holds it), whose parent carries the Button.
Label& make_game_button(GameObject& parent, std::string name, std::string label_name, std::string text, Vec2 anchor,
                        Vec2 size, Vec2 position, std::function<void()> on_click = nullptr);

struct GameCanvas {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    TallScreenLayout* tall = nullptr;  // the places of its elements on a phone held upright
    LabelTexts* words = nullptr;       // the words of its labels from interface.txt, in the saved language
};

// The same canvas with a layer over the whole of it as the parent of what is built on it: the
// play view's HUD (the crosshair and its prompts, the thumbs' controls, the dialog box, the
// quiz), which goes as one while a panel covers the view.
GameCanvas play_view_layer(const GameCanvas& canvas);

// The whole 1920x1080 reference always shows (a wider or a squarer window shows more canvas
// round it); a phone held upright is laid out on a 1080x1920 one.
GameCanvas build_game_canvas(Scene& scene);

// What the interaction ray shows round the crosshair.
struct InteractionHud {
    GameObject* crosshair = nullptr;
    Label* Text_komentar = nullptr;
    Label* text_e_to_intract = nullptr;
    Label* nama_interaksinya = nullptr;
};

InteractionHud build_interaction_hud(GameCanvas& canvas);

// The loading bar the ray hides when the room comes up.
struct LoadingBar {
    GameObject* bg_progressbar = nullptr;
    GameObject* image_progressbar = nullptr;
};

LoadingBar build_loading_bar(GameCanvas& canvas);

// The frame rate in the top left corner, over everything.
Label& build_fps_counter(GameCanvas& canvas);

}  // namespace kamar
