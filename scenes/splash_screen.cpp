// The splash scene: the game's name over a dark room-coloured backdrop, and a progress bar
// that fills while the saved defaults are made and the menu is waited for.
#include "frontend/LabelTexts.h"
#include "frontend/PicturesAhead.h"
#include "frontend/SoundsAhead.h"
#include "frontend/ProgressBarFill.h"
#include "frontend/sc_splash_screen.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilders.h"

namespace kamar {

void build_splash_screen(Scene& scene) {
    GameObject& canvas = make_canvas(scene, "Canvas");
    Image& backdrop = make_image(canvas, "bg_splash", {0.06f, 0.05f, 0.09f, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(backdrop.game_object()).stretch();

    Label& title = make_label(canvas, "Text_judul", "", 140, {0.5f, 0.5f}, {1400, 200}, {0, 120});
    title.set_color({0.98f, 0.86f, 0.62f, 1});
    title.bold = true;
    Label& night = make_label(canvas, "Text_malam", "", 40, {0.5f, 0.5f}, {1400, 60}, {0, -10});
    night.set_color({0.75f, 0.72f, 0.80f, 1});

    Image& bg_bar = make_image(canvas, "bg_panel_progressbar", {0.20f, 0.18f, 0.25f, 1}, {0.5f, 0.5f}, {900, 24},
                               {0, -200});
    Image& bar = make_image(bg_bar.game_object(), "image_progressbar", {0.98f, 0.80f, 0.45f, 1}, {0.5f, 0.5f},
                            {0, 0});
    rect_of(bar.game_object()).stretch(4);

    GameObject& script = scene.create("sc_splash_screen");
    auto& splash = script.add<sc_splash_screen>();
    splash.bg_panel_progressbar = &bg_bar.game_object();
    splash.image_progressbar = &bar.game_object();
    auto& fill = script.add<ProgressBarFill>();
    fill.bar = &bar;
    fill.seconds = 5.0f;
    // The menu's and the room's pictures, decoded while the bar fills.
    script.add<PicturesAhead>().folders = {"textures", "lightmaps"};
    // And the sounds, so that no scene decodes its clips while it loads.
    script.add<SoundsAhead>();
    // After the script, whose start writes a first start's language.
    LabelTexts& words = scene.create("texts").add<LabelTexts>();
    words.add(title, interface_text::splash_title);
    words.add(night, interface_text::splash_date);
}

}  // namespace kamar
