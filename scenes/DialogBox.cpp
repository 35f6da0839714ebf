#include "scenes/DialogBox.h"

#include "frontend/LabelTexts.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/GameCanvas.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

DialogBox build_dialog_box(GameCanvas& c) {
    DialogBox d;
    Image& panel = make_image(*c.object, "Panel_dialog", kBoxColor, {0.5f, 0.0f}, {1150, 270}, {0, 175});
    d.Panel_dialog = &panel.game_object();
    GameObject& pd = *d.Panel_dialog;
    d.tap = &pd.add<Button>();
    d.Text_nama_orang = &make_label(pd, "Text_nama_orang", "", 46, {0.0f, 1.0f}, {500, 60}, {290, -40});
    d.Text_nama_orang->bold = true;
    // From the box's left margin, as the history's hint under it.
    d.Text_nama_orang->align = TextAlign::Left;
    d.Text_dialognya = &make_label(pd, "Text_dialognya", "", 50, {0.5f, 0.5f}, {1100, 140}, {0, -10});
    // Towards the box's right edge, with room for a long key's name ("[Left Shift] Próximo") on one line.
    d.Text_next_dialog = &make_label(pd, "Text_next_dialog", "", 38, {1.0f, 0.0f}, {520, 50}, {-320, 30});
    d.Text_next_dialog->align = TextAlign::Right;
    c.words->add(*d.Text_next_dialog, interface_text::next_hint, &hints::kNext);
    d.Text_next_dialog->set_color(kHint);
    d.Text_petunjuk_riwayat = &make_label(pd, "Text_petunjuk_riwayat", "", 38, {0.0f, 0.0f}, {360, 50}, {220, 30});
    d.Text_petunjuk_riwayat->set_color(kHint);
    d.Text_petunjuk_riwayat->align = TextAlign::Left;
    // On the box's top edge, clear of the thumbs' controls at the bottom corners.
    Label& next = make_game_button(pd, "Button_next_dialog", "Text_button_next_dialog", "", {1.0f, 1.0f}, {240, 90},
                                   {-150, 50});
    c.words->add(next, interface_text::next_button);
    d.Button_next_dialog = &parent_of(next);
    d.next = d.Button_next_dialog->get<Button>();
    return d;
}

}  // namespace kamar
