// The typing of dialog lines at the player's text speed, and a press of next while a line types.
#include "story/TypingPace.h"
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

// Frames until `letters` letters at `per_letter` are typed at `fps`, as the presenter counts them.
double seconds_to_type(TypingPace pace, int letters, float per_letter, int fps) {
    float timer = 0;
    int typed = 0, frames = 0;
    while (typed < letters && frames < 100000) {
        ++frames;
        typed += pace.letters_due(timer, 1.0f / float(fps), per_letter, letters - typed);
    }
    return double(frames) / fps;
}

TEST(TypingPace, EachSpeedTakesItsShareOfTheLinesOwnTime) {
    // 40 letters at 0.035 s, the first at once: 39 × 0.035 s at the line's own pace, where a
    // frame adds one letter at most (so 2 s at 20 fps); slow and fast keep half and twice that
    // pace at any frame rate.
    struct Case {
        int speed, fps;
        double seconds;
    };
    const Case cases[] = {
        {TypingPace::Own, 1000, 1.365},  {TypingPace::Own, 20, 2.0},     {TypingPace::Slow, 1000, 2.73},
        {TypingPace::Slow, 20, 2.73},    {TypingPace::Fast, 1000, 0.6825}, {TypingPace::Fast, 20, 0.6825},
        {TypingPace::Fast, 60, 0.6825},  {TypingPace::Instant, 60, 1.0 / 60},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(seconds_to_type(TypingPace(c.speed), 40, 0.035f, c.fps), c.seconds, 1.5 / c.fps + 1e-3)
            << "speed " << c.speed << " at " << c.fps << " fps";
    // A value the store should never hold types at the game's own pace.
    EXPECT_EQ(TypingPace(7).speed(), TypingPace::Own);
    EXPECT_EQ(TypingPace(-1).speed(), TypingPace::Own);
}

void press(StoryScene& s, Key k) {
    s.engine.input().script([k](Input& in) { in.set_key(k, true); });
    s.frames(1);
    s.engine.input().script([k](Input& in) { in.set_key(k, false); });
    s.frames(1);
}

void click(StoryScene& s) {
    s.engine.input().script([](Input& in) { in.set_mouse_button(0, true); });
    s.frames(1);
    s.engine.input().script([](Input& in) { in.set_mouse_button(0, false); });
    s.frames(1);
}

constexpr const char* kLine = "Honey ? Are you scared ?";  // dialog 9 row 0: 2.5 s to its next control

TEST(DialogTyping, TheSpeedIsReadWhileTheLineTypes) {
    StoryScene s;
    open_dialog(s, 9);
    s.seconds(0.2);
    const int before = s.utama->jumlah_kata;
    EXPECT_GT(before, 2);
    EXPECT_LT(before, 8);
    s.store.set_int(saved::text_speed, TypingPace::Instant);
    s.frames(1);
    EXPECT_EQ(s.utama->Text_dialognya->text(), kLine);
    // The next line comes whole on its first frame, with its control after its own delay.
    s.seconds(2.5);
    press(s, Key::Space);
    EXPECT_EQ(s.isi->dialog_ke, 1);
    EXPECT_EQ(s.utama->Text_dialognya->text(), s.isi->dialognya);
    EXPECT_FALSE(s.isi->dialognya.empty());
}

TEST(DialogTyping, SlowAndFastLinesTakeTwiceAndHalfTheTime) {
    for (auto [speed, share] : {std::pair{TypingPace::Slow, 2.0}, std::pair{TypingPace::Fast, 0.5}}) {
        StoryScene s(DeviceKind::Desktop, 120);
        s.store.set_int(saved::text_speed, speed);
        open_dialog(s, 9);
        const double start = s.now();
        while (s.utama->sedang_mengetik()) s.frames(1);
        const double letters = double(TypedLine(kLine).length());
        EXPECT_NEAR(s.now() - start, (letters - 1) * 0.035 * share, 0.02) << "speed " << speed;
    }
}

// Space, a click and the handheld's tap on the box: the first press shows the line whole, the
// next one goes on once the next control shows, and none does anything behind the pause panel.
TEST(DialogTyping, APressWhileTheLineTypesShowsItWholeAndTheNextGoesOn) {
    struct Case {
        DeviceKind device;
        std::function<void(StoryScene&)> next;
        const char* what;
    };
    const Case cases[] = {
        {DeviceKind::Desktop, [](StoryScene& s) { press(s, Key::Space); }, "Space"},
        {DeviceKind::Desktop, [](StoryScene& s) { click(s); }, "a click"},
        {DeviceKind::Handheld, [](StoryScene& s) { s.utama->tekan_next(); }, "a tap"},
    };
    for (const Case& c : cases) {
        StoryScene s(c.device);
        open_dialog(s, 9);
        s.seconds(0.1);
        ASSERT_TRUE(s.utama->sedang_mengetik()) << c.what;
        const double skipped = s.now();
        c.next(s);
        EXPECT_EQ(s.utama->Text_dialognya->text(), kLine) << c.what;
        EXPECT_EQ(s.isi->dialog_ke, 0) << c.what;
        // Pressing again before the control shows does nothing.
        s.seconds(1.0);
        c.next(s);
        EXPECT_EQ(s.isi->dialog_ke, 0) << c.what;
        // The control comes the line's delay after it showed whole, and the next press goes on.
        GameObject& control = c.device == DeviceKind::Handheld ? *s.utama->Button_next_dialog
                                                                : s.utama->Text_next_dialog->game_object();
        while (!control.active_self()) s.frames(1);
        EXPECT_NEAR(s.now() - skipped, 2.5, 0.05) << c.what;
        c.next(s);
        EXPECT_EQ(s.isi->dialog_ke, 1) << c.what;
        // Paused, a press leaves the typing line alone.
        s.engine.set_time_scale(0.0f);
        s.frames(1);
        const std::string shown = s.utama->Text_dialognya->text();
        c.next(s);
        EXPECT_EQ(s.utama->Text_dialognya->text(), shown) << c.what;
        EXPECT_TRUE(s.utama->sedang_mengetik()) << c.what;
    }
}

}  // namespace
}  // namespace kamar::testing
