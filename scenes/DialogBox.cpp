#include "scenes/DialogBox.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/GameCanvas.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

DialogBox build_dialog_box(GameCanvas& c) {
    using P = TallScreenLayout;
    DialogBox d;
    Image& panel = make_image(*c.object, "Panel_dialog", kBoxColor, {0.5f, 0.0f}, {1150, 270}, {0, 175});
    d.Panel_dialog = &panel.game_object();
    GameObject& pd = *d.Panel_dialog;
    c.tall->add(rect_of(pd), P::at({0.5f, 0}, {1040, 380}, {0, 610}));
    d.Text_nama_orang = &make_label(pd, "Text_nama_orang", "", 46, {0.0f, 1.0f}, {500, 60}, {290, -40});
    d.Text_nama_orang->bold = true;
    d.Text_dialognya = &make_label(pd, "Text_dialognya", "", 50, {0.5f, 0.5f}, {1100, 140}, {0, -10});
    c.tall->add(rect_of(d.Text_dialognya->game_object()), P::at({0.5f, 0.5f}, {980, 220}, {0, -20}));
    d.Text_next_dialog = &make_label(pd, "Text_next_dialog", "[Space] Next", 38, {1.0f, 0.0f}, {360, 50}, {-200, 30});
    d.Text_next_dialog->set_color(kHint);
    // On the box's top edge, clear of the thumbs' controls at the bottom corners.
    d.Button_next_dialog = &parent_of(make_game_button(pd, "Button_next_dialog", "Text_button_next_dialog", "Next",
                                                       {1.0f, 1.0f}, {240, 90}, {-150, 50}));
    d.next = d.Button_next_dialog->get<Button>();
    return d;
}

}  // namespace kamar
