/*
 * Sets up the game's canvas with its upright layout and its label words, then builds the small
 * elements that stand on it directly. The canvas comes first, since the other builders take the
 * GameCanvas it returns. They add to whatever object that struct names, so passing the play view's
 * copy puts an element on the layer and passing the original puts it on the canvas.
 */
#include "scenes/GameCanvas.h"

#include <utility>

#include "frontend/LabelTexts.h"
#include "effects/br_sc_tampil_fps.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

Label& make_game_button(GameObject& parent, std::string name, std::string label_name, std::string text, Vec2 anchor,
                        Vec2 size, Vec2 position, std::function<void()> on_click) {
    return make_labelled_button(parent, std::move(name), std::move(label_name), std::move(text),
                                {kButtonColor, kButtonText, 40, 6}, anchor, size, position, std::move(on_click));
}

GameCanvas build_game_canvas(Scene& scene) {
    GameCanvas c;
    c.object = &make_canvas(scene, "Canvas");
    c.canvas = c.object->get<Canvas>();
    c.canvas->expand = true;
    c.canvas->portrait_reference = {1080, 1920};
    c.tall = &c.object->add<TallScreenLayout>();
    c.words = &c.object->add<LabelTexts>();
    return c;
}

GameCanvas play_view_layer(const GameCanvas& c) {
    // Only the object changes in the copy. The canvas, the upright layout and the label words stay
    // the shared ones, so elements on the layer register with the same components.
    GameCanvas view = c;
    Image& layer = make_image(*c.object, "hud_permainan", kClear, {0.5f, 0.5f}, {0, 0});
    rect_of(layer.game_object()).stretch();
    // The layer spans the whole canvas though nothing of it is seen; as a raycast target it would
    // take presses meant for what lies under it.
    layer.raycast_target = false;
    view.object = &layer.game_object();
    return view;
}

InteractionHud build_interaction_hud(GameCanvas& c) {
    using P = TallScreenLayout;
    GameObject& canvas = *c.object;
    InteractionHud h;
    Image& crosshair = make_image(canvas, "crosshair", {1, 1, 1, 0.8f}, {0.5f, 0.5f}, {10, 10});
    crosshair.raycast_target = false;
    h.crosshair = &crosshair.game_object();
    h.Text_komentar = &make_label(canvas, "Text_komentar", "", 48, {0.5f, 0.5f}, {1150, 80}, {0, -150});
    h.Text_komentar->set_color({1.0f, 0.94f, 0.27f, 1});
    // Upright, 1150 would be wider than the canvas's 1080, so the comment gets 1000, and 140 of
    // height for a second line.
    c.tall->add(rect_of(h.Text_komentar->game_object()), P::at({0.5f, 0.5f}, {1000, 140}, {0, -190}));
    h.text_e_to_intract = &make_label(canvas, "text_e_to_intract", "", 42, {0.5f, 0.5f}, {800, 60}, {0, -90});
    h.nama_interaksinya = &make_label(canvas, "nama_interaksinya", "", 36, {0.5f, 0.5f}, {800, 50}, {0, -140});
    h.nama_interaksinya->set_color(kHint);
    return h;
}

LoadingBar build_loading_bar(GameCanvas& c) {
    Image& bg_bar = make_image(*c.object, "bg_progressbar", {0.20f, 0.18f, 0.25f, 1}, {0.5f, 0.0f}, {900, 24}, {0, 80});
    Image& bar = make_image(bg_bar.game_object(), "image_progressbar", kNumber, {0.5f, 0.5f}, {0, 0});
    // An inset of 4 on each side: in the 900 by 24 trough the full bar is 892 by 16.
    rect_of(bar.game_object()).stretch(4);
    return {&bg_bar.game_object(), &bar.game_object()};
}

Label& build_fps_counter(GameCanvas& c) {
    Label& fps = make_label(*c.object, "Text_fps", "", 30, {0.0f, 1.0f}, {300, 50}, {170, -35});
    fps.set_color({0.6f, 1.0f, 0.6f, 1});
    br_sc_tampil_fps& counter = fps.game_object().add<br_sc_tampil_fps>();
    counter.display_Text = &fps;
    // One word for each language. Where there is no text for a language the pointer is null and
    // the counter keeps the word it had.
    for (int l = 0; l < int(counter.words.size()); ++l)
        if (const std::string* w = LabelTexts::text(interface_text::fps, l)) counter.words[size_t(l)] = *w;
    return fps;
}

}  // namespace kamar
