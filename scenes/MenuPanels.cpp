#include "scenes/MenuPanels.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ImageFade.h"
#include "frontend/LabelTexts.h"
#include "frontend/LanguageMark.h"
#include "frontend/OptionSettings.h"
#include "frontend/TextTable.h"
#include "frontend/sc_main_menu.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/ButtonColumn.h"
#include "scenes/SettingsPanel.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

const Color kPanelColor{0.0f, 0.0f, 0.0f, 0.0f};
const Color kButtonColor{0.22f, 0.19f, 0.28f, 0.92f};
const Color kButtonText{0.98f, 0.92f, 0.80f, 1};
const Color kMarked{0.98f, 0.80f, 0.45f, 1};  // the language in use
const Color kDimColor{0.02f, 0.02f, 0.04f, 0.78f};
const Color kBoxColor{0.16f, 0.14f, 0.20f, 1};
const Vec2 kButtonSize{680, 84};
const Vec2 kDialogButtonSize{340, 84};
constexpr float kButtonGap = 100, kTallButtonGap = 115;
// On a phone held upright: the title's middle and the top of the buttons' panel, down from the
// top of the window (reference pixels).
constexpr float kTallTitleY = 315, kTallPanelTop = 480;

// The English words of a row, from the menu's file or else the interface's.
using Words = std::function<std::string(std::string_view)>;

// A button with its label: the label object is named as the menu's field that holds it.
Label& make_button(GameObject& parent, std::string name, std::string label_name, std::string text, Vec2 anchor,
                   Vec2 position, std::function<void()> on_click, Vec2 size = kButtonSize) {
    return make_labelled_button(parent, std::move(name), std::move(label_name), std::move(text),
                                {kButtonColor, kButtonText, 36, 8}, anchor, size, position, std::move(on_click));
}

// Marks the button of `label` as its panel's way back (Escape presses it).
void mark_back(Label& label) { parent_of(label).get<Button>()->back = true; }

// The canvas's places for a phone held upright.
TallScreenLayout& tall_layout(GameObject& canvas) {
    TallScreenLayout* tall = canvas.get<TallScreenLayout>();
    return tall ? *tall : canvas.add<TallScreenLayout>();
}

// A panel of buttons stacked downwards from its top.
GameObject& make_panel(GameObject& canvas, std::string name) {
    // A fixed margin from the left edge beside the toys; on a phone held upright, where the toys
    // go below, in the middle just under the title: the title and the buttons one block, and as
    // much room above it as the toys have above and below them.
    Image& panel = make_image(canvas, std::move(name), kPanelColor, {0.0f, 0.5f}, {720, 760}, {60 + 360, -40});
    tall_layout(canvas).add(rect_of(panel.game_object()), TallScreenLayout::at({0.5f, 1.0f}, {720, 760}, {0, -kTallPanelTop}, {0.5f, 1.0f}));
    panel.game_object().add<FocusScope>();
    return panel.game_object();
}

Vec2 row(int k) { return {0, 330 - kButtonGap * float(k)}; }

// The buttons of `labels` one under another down `panel` from its first row, and `back` (when
// given) a step apart under them; upright a phone has the height to spare, so they stand further
// apart for the fingers there.
void stack_rows(GameObject& panel, std::initializer_list<Label*> labels, Label* back = nullptr) {
    ButtonColumn& column = panel.add<ButtonColumn>();
    column.top = row(0).y;
    column.step = kButtonGap;
    column.tall_step = kTallButtonGap;
    for (Label* l : labels) column.add(rect_of(parent_of(*l)));
    if (back) column.add(rect_of(parent_of(*back)), 1);
}

// A button of a panel's column: its label is named as the menu's field, the button by `name`.
Label& column_button(GameObject& panel, const Words& en, const char* name, const char* label_name, int k,
                     std::function<void()> on_click) {
    return make_button(panel, name, label_name, en(label_name), {0.5f, 0.5f}, row(k), std::move(on_click));
}

// A full-screen dimmed layer with a box in its middle, for the prompt and the confirmation.
GameObject& make_dialog(GameObject& canvas, std::string name, GameObject*& box) {
    Image& layer = make_image(canvas, std::move(name), kDimColor, {0.5f, 0.5f}, {0, 0});
    rect_of(layer.game_object()).stretch();
    layer.game_object().add<FocusScope>();
    box = &make_image(layer.game_object(), layer.game_object().name() + "_kotak", kBoxColor, {0.5f, 0.5f},
                      {940, 460})
               .game_object();
    return layer.game_object();
}

GameObject& build_main_buttons(GameObject& canvas, const Words& en, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    GameObject& utama = make_panel(canvas, "panel_tombol_utama_main_menu");
    menu.Text_tombol_new_game = &column_button(utama, en, "Button_new_game", "Text_tombol_new_game", 0,
                                               [m] { m->fungsi_tombol_new_game(); });
    menu.Text_tombol_another_ending = &column_button(utama, en, "Button_try_another_ending", "Text_tombol_another_ending",
                                                     5, [m] { m->fungsi_tombol_try_another_ending(); });
    menu.Button_try_another_ending = &parent_of(*menu.Text_tombol_another_ending);
    menu.Text_tombol_pilih_bahasa = &column_button(utama, en, "Button_pilih_bahasa", "Text_tombol_pilih_bahasa", 1,
                                                   [m] { m->fungsi_tombol_pilih_bahasa(); });
    menu.Text_tombol_coba_game_lain = &column_button(utama, en, "Button_coba_game_lain", "Text_tombol_coba_game_lain",
                                                     2, [m] { m->fungsi_tombol_try_another_game(4); });
    menu.Button_coba_game_lain = &parent_of(*menu.Text_tombol_coba_game_lain);
    menu.Text_tombol_support_me = &column_button(utama, en, "Button_support_me", "Text_tombol_support_me", 3,
                                                 [m] { m->fungsi_tombol_please_support_me(0); });
    menu.Text_tombol_exit_game = &column_button(utama, en, "Button_exit_game", "Text_tombol_exit_game", 4,
                                                [m] { m->fungsi_tombol_exit(); });
    menu.Text_tombol_pengaturan = &column_button(utama, en, "Button_pengaturan", "Text_tombol_pengaturan", 6,
                                                 [m] { m->fungsi_tombol_pengaturan(); });
    menu.Text_reset_data = &make_button(utama, "Button_reset_data", "Text_reset_data", en("Text_reset_data"),
                                        {0.5f, 0.5f}, row(7), [m] { m->fungsi_tombol_mau_reset(); }, {460, 64});
    menu.panel_tombol_utama_main_menu = &utama;
    // "Try Another Ending" is mostly hidden: the rows close up round it.
    stack_rows(utama, {menu.Text_tombol_new_game, menu.Text_tombol_pilih_bahasa, menu.Text_tombol_coba_game_lain,
                       menu.Text_tombol_support_me, menu.Text_tombol_exit_game, menu.Text_tombol_another_ending,
                       menu.Text_tombol_pengaturan, menu.Text_reset_data});
    return utama;
}

// The three languages, a bar along the left edge of the one in use, and the way back.
GameObject& build_language_buttons(GameObject& canvas, const Words& en, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    GameObject& bahasa = make_panel(canvas, "panel_tombol_pilih_bahasa");
    LanguageMark& mark = bahasa.add<LanguageMark>();
    mark.text = kButtonText;
    mark.marked_text = kMarked;
    const std::function<void()> choose[3] = {[m] { m->fungsi_tombol_pilih_bahasa_inggris(); },
                                             [m] { m->fungsi_tombol_pilih_bahasa_indonesia(); },
                                             [m] { m->fungsi_tombol_pilih_bahasa_brazil(); }};
    const char* languages[3][2] = {{"Button_bahasa_inggris", "Text_bahasa_inggris"},
                                   {"Button_bahasa_indonesia", "Text_bahasa_indonesia"},
                                   {"Button_bahasa_brazil", "Text_bahasa_brazil"}};
    for (size_t i = 0; i < 3; ++i) {
        Label& label = column_button(bahasa, en, languages[i][0], languages[i][1], int(i), choose[i]);
        Image& bar = make_image(parent_of(label), std::string("tanda_") + languages[i][1], kMarked, {0.0f, 0.5f},
                                {10, 60}, {14, 0});
        bar.raycast_target = false;
        mark.labels[i] = &label;
        mark.marks[i] = &bar.game_object();
    }
    menu.Text_tombol_bahasa_back = &column_button(bahasa, en, "Button_bahasa_back", "Text_tombol_bahasa_back", 4,
                                                  [m] { m->fungsi_tombol_back(); });
    mark_back(*menu.Text_tombol_bahasa_back);
    stack_rows(bahasa, {mark.labels[0], mark.labels[1], mark.labels[2]}, menu.Text_tombol_bahasa_back);
    menu.panel_tombol_pilih_bahasa = &bahasa;
    return bahasa;
}

GameObject& build_support_buttons(GameObject& canvas, const Words& en, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    GameObject& support = make_panel(canvas, "panel_tombol_pilihan_support_me");
    menu.text_itch_io = &column_button(support, en, "Button_itch_io", "text_itch_io", 0,
                                       [m] { m->fungsi_tombol_support_itch(1); });
    menu.Text_youtube = &column_button(support, en, "Button_youtube", "Text_youtube", 1,
                                       [m] { m->fungsi_tombol_support_youtube(2); });
    menu.Button_itch_io = &parent_of(*menu.text_itch_io);
    menu.Button_youtube = &parent_of(*menu.Text_youtube);
    menu.Text_support_back = &column_button(support, en, "Button_support_back", "Text_support_back", 3,
                                            [m] { m->fungsi_tombol_back(); });
    mark_back(*menu.Text_support_back);
    stack_rows(support, {menu.text_itch_io, menu.Text_youtube}, menu.Text_support_back);
    menu.panel_tombol_pilihan_support_me = &support;
    return support;
}

GameObject& build_settings(Scene& scene, GameObject& canvas, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    OptionSettings& settings = scene.create("pengaturan").add<OptionSettings>();
    GameObject& panel = make_panel(canvas, "panel_pengaturan");
    fill_settings_panel(panel, settings, {kButtonColor, kButtonText, {0.98f, 0.80f, 0.45f, 1}, {0.46f, 0.36f, 0.52f, 0.96f}});
    settings.on_back = [m] { m->fungsi_tombol_back(); };
    menu.pengaturan = &settings;
    return panel;
}

void build_rating_prompt(GameObject& canvas, const Words& en, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    GameObject* box = nullptr;
    GameObject& rating = make_dialog(canvas, "Panel_minta_rating", box);
    menu.Text_suka_gamenya = &make_label(*box, "Text_suka_gamenya", en("Text_suka_gamenya"), 44, {0.5f, 0.5f},
                                         {880, 220}, {0, 80});
    menu.Button_ok_rating = &parent_of(make_button(*box, "Button_ok_rating", "Text_ok_rating", en("Text_ok_rating"),
                                                   {0.5f, 0.5f}, {-200, -130}, [m] { m->fungsi_tombol_ok_rating(); },
                                                   kDialogButtonSize));
    menu.Text_later_1 = &make_button(*box, "Button_later_rating", "Text_later_1", en("Text_later_1"), {0.5f, 0.5f},
                                     {200, -130}, [m] { m->fungsi_tombol_later_rating(); }, kDialogButtonSize);
    mark_back(*menu.Text_later_1);
    menu.Panel_minta_rating = &rating;
}

void build_reset_confirmation(GameObject& canvas, const Words& en, sc_main_menu& menu) {
    sc_main_menu* m = &menu;
    GameObject* box = nullptr;
    GameObject& reset = make_dialog(canvas, "Panel_reset_data", box);
    menu.Text_reset_data_kah = &make_label(*box, "Text_reset_data_kah", en("Text_reset_data_kah"), 48,
                                           {0.5f, 0.5f}, {880, 220}, {0, 80});
    make_button(*box, "Button_delete", "Text_delete", en("Text_delete"), {0.5f, 0.5f}, {-200, -130},
                [m] { m->fungsi_tombol_delete(); }, kDialogButtonSize);
    menu.Text_cancel = &make_button(*box, "Button_cancel", "Text_cancel", en("Text_cancel"), {0.5f, 0.5f},
                                    {200, -130}, [m] { m->fungsi_cancel_mau_reset(); }, kDialogButtonSize);
    mark_back(*menu.Text_cancel);
    menu.Panel_reset_data = &reset;
}

}  // namespace

MenuPanels build_menu_panels(Scene& scene, GameObject& canvas, sc_main_menu& menu) {
    // A language the files do not have keeps these words.
    TextTable menu_texts;
    sc_main_menu::load_texts(menu_texts);
    const Words en = [&menu_texts](std::string_view row) {
        const std::string* t = menu_texts.text(row, 0);
        if (!t) t = LabelTexts::text(row, 0);
        return t ? *t : std::string();
    };
    MenuPanels p;
    Label& title = make_label(canvas, "Text_judul", en("Text_judul"), 120, {0.5f, 1.0f}, {900, 180}, {0, -130});
    title.set_color({0.98f, 0.86f, 0.62f, 1});
    title.bold = true;
    p.title = &title.game_object();
    tall_layout(canvas).add(rect_of(title.game_object()), TallScreenLayout::at({0.5f, 1.0f}, {900, 180}, {0, -kTallTitleY}));
    // Clear: the picture itself is the plane behind the UI.
    Image& foto = make_image(canvas, "Image_foto", {1.0f, 0.85f, 0.6f, 0.0f}, {0.7f, 0.48f}, {760, 520});
    menu.Image_foto = &foto.game_object();
    p.main_buttons = &build_main_buttons(canvas, en, menu);
    p.languages = &build_language_buttons(canvas, en, menu);
    p.support = &build_support_buttons(canvas, en, menu);
    p.settings = &build_settings(scene, canvas, menu);
    build_rating_prompt(canvas, en, menu);
    build_reset_confirmation(canvas, en, menu);
    return p;
}

void build_menu_black_panel(GameObject& canvas, sc_main_menu& menu) {
    Image& hitam = make_image(canvas, "Panel_hitam", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam.game_object()).stretch();
    Animator& anim_hitam = hitam.game_object().add<Animator>();
    // Clear when it is shown, then opaque over 2.5 s once its step "aksi" is 1.
    ImageFade& fade = hitam.game_object().add<ImageFade>();
    fade.image = &hitam;
    fade.animator = &anim_hitam;
    fade.seconds = 2.5f;
    fade.clear_when_shown = true;
    menu.Panel_hitam = &hitam.game_object();
    menu.anim_panel_hitam = &anim_hitam;
}

}  // namespace kamar
