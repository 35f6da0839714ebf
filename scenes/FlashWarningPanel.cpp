/*
 * Lays an opaque backdrop over the given canvas, with a title, a text and two buttons one above
 * the other, and ties them to a FlashWarning on the backdrop itself. That component is added
 * before the buttons because their faces take their colour from it and their clicks call it.
 */
#include "scenes/FlashWarningPanel.h"

#include "frontend/FlashWarning.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

const Color kBackdrop{0.05f, 0.04f, 0.07f, 1};  // opaque: the menu is not there yet
const Color kTitle{0.98f, 0.86f, 0.62f, 1};
const Color kText{0.92f, 0.89f, 0.84f, 1};
const Color kButtonText{0.98f, 0.92f, 0.80f, 1};
// Narrow enough for the canvas's upright reference on a phone.
constexpr float kWidth = 900;

}  // namespace

void build_flash_warning(GameObject& canvas) {
    Image& backdrop = make_image(canvas, "Panel_peringatan_kilat", kBackdrop, {0.5f, 0.5f}, {0, 0});
    rect_of(backdrop.game_object()).stretch();
    GameObject& panel = backdrop.game_object();
    FlashWarning& warning = panel.add<FlashWarning>();
    warning.panel = &panel;
    panel.add<FocusScope>();

    warning.title = &make_label(panel, "Text_judul_peringatan", "", 64, {0.5f, 0.5f}, {kWidth, 100}, {0, 330});
    warning.title->bold = true;
    warning.title->set_color(kTitle);
    warning.body = &make_label(panel, "Text_isi_peringatan", "", 38, {0.5f, 0.5f}, {kWidth, 420}, {0, 40});
    warning.body->set_color(kText);

    // The click handlers keep this pointer after the function returns. It stays good as long as
    // the component does, which sits on the buttons' own parent.
    FlashWarning* w = &warning;
    const Vec2 size{kWidth - 140, 96};
    const char* names[2][2] = {{"Button_kurangi_kilat", "Text_kurangi_kilat"}, {"Button_lanjut_peringatan", "Text_lanjut_peringatan"}};
    for (int i = 0; i < 2; ++i) {
        // The centres are at -250 and -380; with a height of 96 that leaves 34 between the
        // buttons.
        Image& face = make_image(panel, names[i][0], warning.face, {0.5f, 0.5f}, size, {0, -250.0f - 130.0f * float(i)});
        // The rows of names must keep the order of FlashWarning's indices, as kReduce picks the
        // button that toggles. Both branches are wrapped in std::function because two lambdas have
        // no common type.
        face.game_object().add<Button>().on_click = i == FlashWarning::kReduce ? std::function<void()>([w] { w->toggle_reduce(); })
                                                                               : std::function<void()>([w] { w->go_on(); });
        Label& label = make_label(face.game_object(), names[i][1], "", 40, {0.5f, 0.5f}, size);
        rect_of(label.game_object()).stretch(8);
        label.set_color(kButtonText);
        warning.buttons[size_t(i)] = &face;
        warning.labels[size_t(i)] = &label;
    }
}

}  // namespace kamar
