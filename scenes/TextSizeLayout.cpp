#include "scenes/TextSizeLayout.h"

#include <algorithm>
#include <array>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/VideoScreenFit.h"
#include "story/TextSize.h"

namespace kamar {

namespace {

// One text size on one shape of window, in reference pixels.
struct Box {
    float panel_height;  // the dialog box
    float line_height;   // its line: two lines of the smallest letters, three or four of the larger
    float line_y;        // the line's middle from the box's middle
    float subtitles;     // the subtitles' frame: one or two lines wide, two or three upright
};
// [size]: on a wide window the box stands 40 above the bottom edge between the thumbs'
// controls; upright it stands 420 above it, over them.
constexpr std::array<Box, 3> kWide = {{{270, 140, -10, 130}, {355, 210, -17.5f, 165}, {410, 255, -22.5f, 190}}};
constexpr std::array<Box, 3> kTall = {{{380, 220, -20, 170}, {450, 280, 0, 230}, {520, 340, -5, 280}}};
constexpr float kWideFoot = 40, kTallFoot = 420;
constexpr float kWideWidth = 1150, kTallWidth = 1040;

}  // namespace

void TextSizeLayout::start() { apply_for(engine().input().screen_size()); }

void TextSizeLayout::late_update() { apply_for(engine().input().screen_size()); }

void TextSizeLayout::apply_for(Vec2 window) {
    const int size = std::clamp(saved::option(engine().store(), saved::text_size), 0, 2);
    const bool tall = window.y > window.x;
    const int key = size * 2 + (tall ? 1 : 0);
    if (key == applied_) return;
    // A size other than the game's own, or a change back to it, is a `font` event for each text
    // it sets (a turned phone is not).
    const bool chosen = size != reported_;
    reported_ = size;
    applied_ = key;
    const Box& b = (tall ? kTall : kWide)[size_t(size)];
    const float s = TextSize::scale(size);
    if (panel) {
        const float foot = tall ? kTallFoot : kWideFoot;
        panel->place({0.5f, 0}, {tall ? kTallWidth : kWideWidth, b.panel_height}, {0, foot + b.panel_height / 2});
    }
    if (name) {
        name->font_size = 46 * s;
        const Vec2 box{500 * s, 60 * s};
        name->game_object().get<RectTransform>()->place({0, 1}, box, {40 + box.x / 2, -(10 + box.y / 2)});
    }
    if (line) {
        line->font_size = TextSize::dialog_pixels(size);
        line->game_object().get<RectTransform>()->place({0.5f, 0.5f}, {tall ? 980.0f : 1100.0f, b.line_height},
                                                        {0, b.line_y});
    }
    if (fit) {
        fit->wide_size = {1500, kWide[size_t(size)].subtitles};
        fit->tall_size = {1040, kTall[size_t(size)].subtitles};
    }
    if (subtitles) {
        subtitles->font_size = TextSize::dialog_pixels(size);
        subtitles->game_object().get<RectTransform>()->place(
            {0.5f, 0.5f}, {tall ? 1000.0f : 1440.0f, b.subtitles - 10});
    }
    if (!chosen) return;
    for (const Label* l : {name, line, subtitles})
        if (l) engine().trace().event("font").str("obj", l->game_object().name()).num("value", l->font_size);
}

}  // namespace kamar
