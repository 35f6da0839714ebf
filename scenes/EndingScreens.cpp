/*
 * Builds the screens of the story's end on the shared canvas and returns their objects and
 * components in one struct. What is added to the canvas later lies over what was added before, so
 * the order of the three helper calls is the stacking order: subtitle frame and closing messages,
 * then the black panel, then the white flash. What fades is tied to an Animator that is handed out
 * with the rest, and whoever holds it starts the fades. The labels are made empty; their words
 * come later.
 */
#include "scenes/EndingScreens.h"

#include "frontend/LabelTexts.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/AnimationSteps.h"
#include "scenes/GameCanvas.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/UiBuilders.h"
#include "staging/WhiteFlash.h"

namespace kamar {

namespace {

void closing_messages(GameCanvas& c, EndingScreens& e) {
    using P = TallScreenLayout;
    Image& border = make_image(*c.object, "Image_border_text", {0.02f, 0.02f, 0.03f, 1.0f}, {0.5f, 0.0f}, {1500, 130},
                               {0, 110});
    e.Image_border_text = &border.game_object();
    e.text_terjemahan_video = &make_label(border.game_object(), "text_terjemahan_video", "", 50, {0.5f, 0.5f}, {1440, 120});
    // The size of zero does not count: the stretch fits the rectangle to the canvas. The black and
    // the white panel are made the same way.
    Image& pesan = make_image(*c.object, "Panel_game_over_pesan", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(pesan.game_object()).stretch();
    e.Panel_game_over_pesan = &pesan.game_object();
    Label& pesan_text =
        make_label(pesan.game_object(), "Text_pesan_game_over", "", 56, {0.5f, 0.5f}, {1500, 500}, {0, 40});
    e.Text_pesan_game_over = &pesan_text;
    // The wide layout's 1500 would not fit the 1080 of an upright phone's canvas. There the
    // message is 1000 wide, with 800 instead of 500 of height for the extra lines.
    c.tall->add(rect_of(pesan_text.game_object()), P::at({0.5f, 0.5f}, {1000, 800}, {0, 40}));
    e.text_quote = &make_label(pesan.game_object(), "text_quote", "", 40, {0.5f, 0.5f}, {1500, 120}, {0, -300});
    c.tall->add(rect_of(e.text_quote->game_object()), P::at({0.5f, 0.5f}, {1000, 160}, {0, -460}));
    e.text_quote->set_color(kHint);
    e.anim_cc_Text_pesan_game_over = &pesan_text.game_object().add<Animator>();
    AnimationSteps& fade_pesan = pesan_text.game_object().add<AnimationSteps>();
    fade_pesan.animator = e.anim_cc_Text_pesan_game_over;
    fade_pesan.label = &pesan_text;
    // Each message fades in as it comes and out again before the next, ten seconds later.
    fade_pesan.steps[1] = {1.5f, {0, 0, 0}, 1.0f, 0.0f, 0.8f, 7.4f, 10.0f};
    // Transparent until its step runs, or a message would stand there in full before it fades in.
    pesan_text.set_color({1, 1, 1, 0});
}

// One Animator, on the panel, serves three AnimationSteps: the panel's picture, the date and the
// headline. A new step set on it therefore reaches all of them together.
void black_panel(GameCanvas& c, EndingScreens& e) {
    using P = TallScreenLayout;
    Image& hitam = make_image(*c.object, "panel_hitam", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam.game_object()).stretch();
    e.panel_hitam = &hitam.game_object();
    Label& tanggal = make_label(hitam.game_object(), "Text_panel_hitam", "", 56, {0.5f, 0.5f}, {1400, 100});
    e.Text_panel_hitam = &tanggal;
    c.tall->add(rect_of(tanggal.game_object()), P::at({0.5f, 0.5f}, {1000, 100}));
    Label& game_over = make_label(hitam.game_object(), "Text_game_over", "", 80, {0.5f, 0.5f}, {1700, 200}, {0, 40});
    e.Text_game_over = &game_over;
    c.tall->add(rect_of(game_over.game_object()), P::at({0.5f, 0.5f}, {1000, 300}, {0, 40}));
    game_over.bold = true;
    game_over.set_color({1, 1, 1, 0});
    e.anim_cc_panel_hitam = &hitam.game_object().add<Animator>();
    AnimationSteps& fade_hitam = hitam.game_object().add<AnimationSteps>();
    fade_hitam.animator = e.anim_cc_panel_hitam;
    fade_hitam.image = &hitam;
    // Step 1 clears the black after the opening; step 2 brings it back at once for the headline.
    fade_hitam.steps[1] = {3.5f, {0, 0, 0}, 0.0f};
    fade_hitam.steps[2] = {0.0f, {0, 0, 0}, 1.0f};
    AnimationSteps& fade_tanggal = tanggal.game_object().add<AnimationSteps>();
    fade_tanggal.animator = e.anim_cc_panel_hitam;
    fade_tanggal.label = &tanggal;
    // The date has an entry for step 1 and the headline one for step 2, so each belongs to one use
    // of the panel.
    fade_tanggal.steps[1] = {2.5f, {0, 0, 0}, 0.0f};
    AnimationSteps& fade_headline = game_over.game_object().add<AnimationSteps>();
    fade_headline.animator = e.anim_cc_panel_hitam;
    fade_headline.label = &game_over;
    fade_headline.steps[2] = {2.0f, {0, 0, 0}, 1.0f};
    Label& back_hint = make_label(hitam.game_object(), "text_back_to_menu", "", 40, {0.5f, 0.0f}, {900, 60}, {0, 120});
    c.words->add(back_hint, interface_text::back_hint, &hints::kBackToMenu);
    // Hint and button overlap at the panel's foot. Both objects are handed out, so that the story
    // script can switch each of them.
    e.text_back_to_menu = &back_hint.game_object();
    Label& back = make_game_button(hitam.game_object(), "Button_back_to_menu", "Text_button_back_to_menu", "",
                                   {0.5f, 0.0f}, {420, 110}, {0, 140});
    c.words->add(back, interface_text::back_button);
    e.Button_back_to_menu = &parent_of(back);
    e.back = e.Button_back_to_menu->get<Button>();
    hitam.game_object().add<FocusScope>();  // the keyboard reaches its way back to the menu
}

void white_flash(GameCanvas& c, EndingScreens& e) {
    Image& putih = make_image(*c.object, "panel_putih", {1, 1, 1, 0}, {0.5f, 0.5f}, {0, 0});
    rect_of(putih.game_object()).stretch();
    e.panel_putih = &putih.game_object();
    e.anim_cc_panel_putih = &putih.game_object().add<Animator>();
    WhiteFlash& flash = putih.game_object().add<WhiteFlash>();
    flash.animator = e.anim_cc_panel_putih;
    flash.image = &putih;
    // Switched off last, once its parts are tied together. The touch controls give way to this
    // panel, so it should be active only for the flash.
    putih.game_object().set_active(false);
}

}  // namespace

EndingScreens build_ending_screens(GameCanvas& canvas) {
    EndingScreens e;
    closing_messages(canvas, e);
    black_panel(canvas, e);
    white_flash(canvas, e);
    return e;
}

}  // namespace kamar
