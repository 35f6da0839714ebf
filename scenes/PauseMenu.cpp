/*
 * Builds the pause menu as full-screen layers on one canvas: the pause panel, the volumes' panel,
 * the game-over panel and an opaque black one. The fixed texts start empty and are registered with
 * the canvas's `words`, except the Settings button's, which goes to the settings object. Only
 * moving between the pause panel and the volumes is wired here. The slider, Reset, Resume and the
 * way to the main menu get no action and are handed back in the result.
 */
#include "scenes/PauseMenu.h"

#include "frontend/LabelTexts.h"
#include "frontend/OptionSettings.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/GameCanvas.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

// The button builder returns the label, while the Button sits on the label's parent, so this steps
// up one object to reach it.
Button* button_of(Label& label) { return parent_of(label).get<Button>(); }

}  // namespace

// `c.object` and `c.words` must be set before the call, since both are used unchecked. The layers
// are made from back to front, so their order here matters.
PauseMenu build_pause_menu(GameCanvas& c, OptionSettings& pengaturan) {
    GameObject& canvas = *c.object;
    PauseMenu m;
    Image& pause = make_image(canvas, "panel_pause", {0.02f, 0.02f, 0.04f, 0.85f}, {0.5f, 0.5f}, {0, 0});
    rect_of(pause.game_object()).stretch();
    GameObject& pp = pause.game_object();
    pp.add<FocusScope>();
    m.panel_pause = &pp;
    // Places on the panel are offsets from its centre with y upwards: the title at 300, the slider
    // at 100, the notice at the bottom at -380.
    Label& title = make_label(pp, "Text_pause", "", 70, {0.5f, 0.5f}, {800, 100}, {0, 300});
    title.bold = true;
    c.words->add(title, interface_text::pause_title);
    c.words->add(make_label(pp, "Text_sensitivity", "", 42, {0.5f, 0.5f}, {800, 60}, {0, 170}),
                 interface_text::sensitivity);
    Image& slider_bar = make_image(pp, "Slider_sensitivity", {0.35f, 0.32f, 0.40f, 1}, {0.5f, 0.5f}, {800, 36}, {0, 100});
    Slider& slider = slider_bar.game_object().add<Slider>();
    m.slider = &slider;
    slider.min_value = 0.01f;  // 1, the least a saved sensitivity can be
    // Its fill from the left edge, a handle on the position and the number beside it.
    Image& slider_fill = make_image(slider_bar.game_object(), "Slider_fill", kNumber, {0.0f, 0.5f}, {0, 0});
    RectTransform& fill_rect = rect_of(slider_fill.game_object());
    fill_rect.anchor_min = {0, 0};
    fill_rect.anchor_max = {0.5f, 1};
    // With no size of its own the fill spans exactly its anchors: 0 to 0.5 of the 800-wide bar, so
    // 400 wide until the slider moves it.
    fill_rect.size_delta = {0, 0};
    // Neither the fill nor the handle takes the pointer, so a press on them reaches the bar
    // beneath, which holds the Slider.
    slider_fill.raycast_target = false;
    Image& handle = make_image(slider_bar.game_object(), "Slider_handle", {1, 0.97f, 0.9f, 1}, {0.5f, 0.5f}, {28, 64});
    handle.raycast_target = false;
    slider.fill_rect = &fill_rect;
    slider.handle_rect = &rect_of(handle.game_object());
    // The number beside the title, clear of its longest translation, where a tall phone still shows it.
    m.Text_sensitivity_value = &make_label(pp, "Text_sensitivity_value", "", 38, {0.5f, 0.5f}, {120, 60}, {205, 170});
    m.Text_sensitivity_value->set_color(kNumber);
    // Reset and Settings side by side, each wide enough for its longest translation on one line.
    Label& reset = make_game_button(pp, "Button_reset_sensitivity", "Text_reset_sensitivity", "", {0.5f, 0.5f},
                                    {330, 80}, {-175, 10});
    c.words->add(reset, interface_text::reset_sensitivity);
    m.reset_sensitivity = button_of(reset);
    // The volumes over the pause panel; Back returns to it.
    Image& settings_layer = make_image(canvas, "panel_pengaturan", {0.02f, 0.02f, 0.04f, 0.92f}, {0.5f, 0.5f}, {0, 0});
    rect_of(settings_layer.game_object()).stretch();
    fill_settings_panel(settings_layer.game_object(), pengaturan, {kButtonColor, kButtonText, kNumber, {0.46f, 0.36f, 0.52f, 0.96f}});
    // Read back from `pengaturan` only after the fill call, the one step here that hands it the
    // layer.
    m.panel_pengaturan = pengaturan.panel;
    GameObject* pause_object = &pp;
    // The handler keeps a copy of the pointer, so it stays valid after this function returns, for
    // as long as the pause panel exists. It replaces any `on_back` set earlier.
    pengaturan.on_back = [pause_object] { pause_object->set_active(true); };
    OptionSettings* ps = &pengaturan;
    // Its words come with the settings panel's.
    Label& settings_label = make_game_button(pp, "Button_pengaturan", "Text_tombol_pengaturan", "", {0.5f, 0.5f},
                                             {330, 80}, {175, 10}, [ps, pause_object] {
                                                 // The pause panel goes away first, and with it
                                                 // Resume, which answers Escape; `on_back` above is
                                                 // what brings it back.
                                                 pause_object->set_active(false);
                                                 ps->open();
                                             });
    pengaturan.open_label = &settings_label;
    Label& resume = make_game_button(pp, "Button_resume", "Text_resume", "", {0.5f, 0.5f}, {520, 100}, {0, -120});
    c.words->add(resume, interface_text::resume);
    m.resume = button_of(resume);
    m.resume->back = true;  // Escape resumes
    Label& to_menu = make_game_button(pp, "Button_ke_main_menu", "Text_ke_main_menu", "", {0.5f, 0.5f}, {520, 100},
                                      {0, -250});
    c.words->add(to_menu, interface_text::to_main_menu);
    m.to_main_menu = button_of(to_menu);
    make_store_notice(pp, {0.5f, 0.5f}, {0, -380}, 0);
    Image& go_panel = make_image(canvas, "panel_game_over", {0, 0, 0, 0.9f}, {0.5f, 0.5f}, {0, 0});
    rect_of(go_panel.game_object()).stretch();
    m.panel_game_over = &go_panel.game_object();
    // Made last, so it comes after the other layers among the canvas's children.
    Image& hitam_animasi = make_image(canvas, "panel_hitam_animasi", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam_animasi.game_object()).stretch();
    m.panel_hitam_animasi = &hitam_animasi.game_object();
    return m;
}

}  // namespace kamar
