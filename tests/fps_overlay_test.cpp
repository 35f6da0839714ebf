// The frame-rate read-out: its number format and its smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "common/SavedSettings.h"
#include "effects/br_sc_tampil_fps.h"
#include "frontend/LabelTexts.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Label.h"

namespace kamar {
namespace {

// Checks the number formatting against fixed cases, then runs the overlay component in a headless
// engine and reads its figure back from the label's text. Tests on the fixture call build first,
// which makes the backend, the engine on it and a one-object scene, and then step the engine a
// frame at a time. The store belongs to the fixture, so a test can set an option before build and
// change it between frames.
TEST(FpsFormat, AtMostSevenSignificantDigitsAndNoTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits still print plainly, as 1234567 does; an eighth before the point turns the text
    // to exponent form.
    const Case cases[] = {
        {60.0f, "60"},           {59.5f, "59.5"},         {600.0f, "600"},
        {123.456789f, "123.4568"}, {1234567.0f, "1234567"}, {0.25f, "0.25"},
        {30.000001f, "30"},      {99.99999f, "99.99999"}, {12345678.0f, "1.234568e+07"},
    };
    for (const Case& c : cases) EXPECT_EQ(br_sc_tampil_fps::format_number(c.value), c.text) << c.value;
}

class FpsOverlay : public ::testing::Test {
protected:
    void build(int fps, bool shown_from_start = true) {
        backend = std::make_unique<HeadlessBackend>(fps);
        engine = std::make_unique<Engine>(*backend, store);
        // Deliberately not 60, so the frame-rate test passes only if something in the scene
        // changes it.
        engine->set_target_frame_rate(25);
        engine->add_scene("t", [this, shown_from_start](Scene& s) {
            GameObject& o = s.create("fps");
            label = &o.add<Label>();
            overlay = &o.add<br_sc_tampil_fps>();
            overlay->display_Text = label;
            for (int l = 0; l < 3; ++l) overlay->words[size_t(l)] = *LabelTexts::text(interface_text::fps, l);
            overlay->shown = shown_from_start;
        });
        ASSERT_TRUE(engine->load_scene_now("t"));
    }
    // The figure the label shows, read back from its text.
    double shown() const {
        const std::string& t = label->text();
        // Searching back from position 0 can match only at the very start, so this is a prefix
        // check; substr(4) then skips those four characters.
        EXPECT_EQ(t.rfind("FPS:", 0), 0u) << t;
        return std::stod(t.substr(4));
    }

    // Members are destroyed in reverse order, so the engine goes before the backend and the store
    // it was built on.
    SavedStore store;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    Label* label = nullptr;
    br_sc_tampil_fps* overlay = nullptr;
};

// Its words come from the text files in the saved language, the figure where they say; words
// that lost the figure's place still show it.
TEST(FpsOverlayWords, TheSavedLanguagesWordsWithTheFigureInTheirPlace) {
    for (int l = 0; l < 3; ++l) {
        const std::string* w = LabelTexts::text(interface_text::fps, l);
        ASSERT_NE(w, nullptr) << l;
        EXPECT_NE(w->find(br_sc_tampil_fps::kSlot), std::string::npos) << *w;
    }
    br_sc_tampil_fps o;
    o.words = {"FPS:{fps}", "{fps} bingkai/d", "QPS {fps}!"};
    // Languages 7 and -1 lie outside the three entries and fall back to the first.
    const std::pair<int, const char*> cases[] = {{0, "FPS:60"}, {1, "60 bingkai/d"}, {2, "QPS 60!"}, {7, "FPS:60"}, {-1, "FPS:60"}};
    for (const auto& [language, shown] : cases) EXPECT_EQ(o.text_for(language, 60.0f), shown) << language;
    o.words[1] = "bingkai";
    EXPECT_EQ(o.text_for(1, 24.5f), "24.5");
}

TEST_F(FpsOverlay, AsksForSixtyFramesASecond) {
    build(60);
    EXPECT_EQ(engine->time().target_frame_rate, 60);
}

TEST_F(FpsOverlay, TheFirstFrameShowsAboutTenTimesTheRate) {
    for (int fps : {60, 30}) {
        build(fps);
        engine->step();
        EXPECT_NEAR(shown(), 10.0 * fps, 0.01 * fps) << label->text();
        EXPECT_EQ(label->text().find(' '), std::string::npos);
    }
}

TEST_F(FpsOverlay, SteadyRateApproachesTheTrueFigure) {
    build(60);
    for (int n = 1; n <= 120; ++n) {
        engine->step();
        // An average that starts at zero and takes a tenth of each new frame time holds 1 - 0.9^n
        // of the true one after n frames: 600 at n = 1, about 316 at n = 2, nearly 60 by 120.
        const double expected = 60.0 / (1.0 - std::pow(0.9, n));
        ASSERT_NEAR(shown(), expected, expected * 1e-4) << "frame " << n;
    }
}

TEST_F(FpsOverlay, KeepsShowingTheRealRateWhilePaused) {
    build(60);
    for (int i = 0; i < 200; ++i) engine->step();
    engine->set_time_scale(0);
    // Scaled frame time is zero here; averaging it would shrink the time and send the figure
    // climbing.
    for (int i = 0; i < 200; ++i) engine->step();
    EXPECT_EQ(engine->time().delta_time, 0.0f);
    EXPECT_NEAR(shown(), 60.0, 1e-3);
}

TEST_F(FpsOverlay, TheSavedOptionShowsItAtStartAndAChangeShowsOrHidesItAtOnce) {
    store.set_int(saved::fps_overlay, 1);
    build(60, false);
    EXPECT_TRUE(label->enabled());
    store.set_int(saved::fps_overlay, 0);
    engine->step();
    EXPECT_FALSE(label->enabled());
    // F3 still shows it while the option stays as it is.
    engine->input().script([](Input& in) { in.set_key(Key::F3, true); });
    engine->step();
    EXPECT_TRUE(label->enabled());
    engine->input().script([](Input& in) { in.set_key(Key::F3, false); });
    engine->step();
    EXPECT_TRUE(label->enabled());
    // F3 has already shown the label, so the option must set the state, not toggle it.
    store.set_int(saved::fps_overlay, 1);
    engine->step();
    EXPECT_TRUE(label->enabled());
    store.set_int(saved::fps_overlay, 0);
    engine->step();
    EXPECT_FALSE(label->enabled());
}

}  // namespace
}  // namespace kamar
