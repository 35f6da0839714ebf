/*
 * Builds the history panel's objects under the canvas and hands back plain pointers to the parts
 * that change later. The wide-screen place is given as a part is made, and those that need another
 * on a tall screen register it with the canvas's `tall` layout. Texts stay empty and nothing is
 * hidden here: the wiring of the dialog history does both before the scene goes live.
 */
#include "scenes/HistoryPanel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameCanvas.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"
#include "story/DragScroll.h"

namespace kamar {

namespace {
constexpr int kRows = 16;  // more than the smallest letters fit on the tallest phone
}

HistoryPanel build_history_panel(GameCanvas& c) {
    using P = TallScreenLayout;
    HistoryPanel h;
    Image& panel = make_image(*c.object, "panel_riwayat", {0.02f, 0.02f, 0.04f, 0.94f}, {0.5f, 0.5f}, {0, 0});
    // Stretched over its parent, so the panel needs no tall placement of its own.
    rect_of(panel.game_object()).stretch();
    h.panel_riwayat = &panel.game_object();
    GameObject& pr = *h.panel_riwayat;
    h.Text_judul_riwayat = &make_label(pr, "Text_judul_riwayat", "", 60, {0.5f, 1.0f}, {1500, 90}, {0, -70});
    h.Text_judul_riwayat->bold = true;
    c.tall->add(rect_of(h.Text_judul_riwayat->game_object()), P::at({0.5f, 1}, {1000, 90}, {0, -120}));
    // The list between the title and Close; a finger or the mouse drags it.
    Image& list = make_image(pr, "daftar_riwayat", kClear, {0.5f, 0.5f}, {1500, 780}, {0, 5});
    h.daftar = &rect_of(list.game_object());
    c.tall->add(*h.daftar, P::at({0.5f, 0.5f}, {960, 1500}, {0, 40}));
    h.drag = &list.game_object().add<DragScroll>();
    h.Text_riwayat_kosong = &make_label(list.game_object(), "Text_riwayat_kosong", "", 44, {0.5f, 0.5f}, {900, 80});
    h.Text_riwayat_kosong->set_color(kHint);
    // A fixed set of rows, all made at the same place; whatever fills the list has to position
    // them.
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        GameObject& row = pr.scene().create("riwayat_baris_" + n, &list.game_object());
        row.add<RectTransform>();
        Label& speaker = make_label(row, "Text_riwayat_nama_" + n, "", 46, {0.5f, 1.0f}, {1500, 60});
        speaker.bold = true;
        Label& line = make_label(row, "Text_riwayat_baris_" + n, "", 50, {0.5f, 1.0f}, {1500, 60});
        // Text that wraps then grows down from the label's top edge, not both ways from its
        // middle.
        for (Label* l : {&speaker, &line}) {
            l->align = TextAlign::Left;
            l->vertical_align = TextVAlign::Top;
        }
        h.rows.push_back({&row, &speaker, &line});
    }
    // Same height and vertical offset as the list in both layouts, just past its right edge: 785
    // against a half width of 750, and 505 against 480 when tall.
    Image& track = make_image(pr, "riwayat_jalur", {1, 1, 1, 0.12f}, {0.5f, 0.5f}, {12, 780}, {785, 5});
    c.tall->add(rect_of(track.game_object()), P::at({0.5f, 0.5f}, {10, 1500}, {505, 40}));
    track.raycast_target = false;
    // Hung from the track's top, so it follows the track into the tall layout without a placement
    // there.
    Image& thumb = make_image(track.game_object(), "riwayat_penggeser", {0.98f, 0.80f, 0.45f, 0.9f}, {0.5f, 1.0f},
                              {12, 100});
    thumb.raycast_target = false;
    h.penggeser = &rect_of(thumb.game_object());
    h.Text_tutup_riwayat =
        &make_game_button(pr, "Button_tutup_riwayat", "Text_tutup_riwayat", "", {0.5f, 0.0f}, {420, 100}, {0, 80});
    // The builder returns the label; the button is on the label's parent.
    h.close = parent_of(*h.Text_tutup_riwayat).get<Button>();
    // The keyboard's and a pad's way back, and the focus's only button.
    h.close->back = true;
    pr.add<FocusScope>();
    return h;
}

}  // namespace kamar
