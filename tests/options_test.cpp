/*
 * Checks how command-line words turn into options and how bad ones are refused, together with the
 * text the trace writes and the scene names a start can ask for. The parse tests hand
 * parse_options a list of words and a string for the error: a result that tests true carries the
 * fields, a false one leaves its reason in that string. The last test builds an engine on the
 * headless backend and holds kSceneNames against what register_scenes adds.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/Trace.h"
#include "scenes/Scenes.h"

using namespace kamar;

TEST(Options, ReadsEveryFlag) {
    std::string error;
    auto o = parse_options({"--headless", "--fps", "30", "--device", "handheld", "--data-dir", "/tmp/d", "--scene",
                            "scene_menu_utama", "--max-seconds", "6.5", "--trace", "t.jsonl", "--seed", "42",
                            "--screenshot", "2.5:a.png", "--screenshot", "10:b/c.png", "--window", "720x1560", "--fixed-step",
                            "--render-scale", "0.5",
                            "--mix", "m.wav", "--mix-groups", "music,voice"},
                           error);
    // An assert, not an expect: the lines below dereference the result, which must not happen
    // after a refused parse.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->fps, 30);
    EXPECT_TRUE(o->fixed_step);
    EXPECT_EQ(o->window_width, 720);
    EXPECT_EQ(o->window_height, 1560);
    EXPECT_FLOAT_EQ(o->render_scale, 0.5f);
    EXPECT_EQ(o->device, DeviceKind::Handheld);
    EXPECT_EQ(o->data_dir, "/tmp/d");
    EXPECT_EQ(o->scene, "scene_menu_utama");
    EXPECT_DOUBLE_EQ(o->max_seconds, 6.5);
    EXPECT_EQ(o->trace, "t.jsonl");
    EXPECT_EQ(*o->seed, 42u);
    // The size is asserted because the next lines index the second entry. A repeated --screenshot
    // adds to the list in the order given, and "10:b/c.png" splits at the colon into second 10 and
    // file b/c.png.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_DOUBLE_EQ(o->screenshots[1].at, 10.0);
    EXPECT_EQ(o->screenshots[1].file, "b/c.png");
    EXPECT_EQ(o->mix, "m.wav");
    EXPECT_EQ(o->mix_groups, (std::vector<std::string>{"music", "voice"}));
}

TEST(Options, ReadsTheAutoplayFlags) {
    std::string error;
    auto plain = parse_options({"--autoplay"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->autoplay);
    EXPECT_EQ(plain->lang, 0);
    EXPECT_EQ(plain->answers, "CABAA");
    EXPECT_FLOAT_EQ(plain->render_scale, 1.0f);  // the room at the window's own size
    auto o = parse_options({"--autoplay", "--lang", "2", "--answers", "BBCCA"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->lang, 2);
    EXPECT_EQ(o->answers, "BBCCA");
}

TEST(Options, BadFlagsAndValuesGiveOneLine) {
    // Many rows sit just past a limit: --lang takes 2 but not 3, and --answers wants five capitals
    // from A to C. NaN has rows of its own because it compares false with every number, so a plain
    // "below low or above high" test would let it in. --mix-groups needs --mix beside it, and a
    // trailing comma counts as an empty group name.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--fps"},           {"--fps", "0"},         {"--fps", "12x"},
        {"--device", "tv"},   {"--max-seconds", "-1"}, {"--max-seconds", "nan"}, {"--seed", "-3"}, {"--rounds", "0"}, {"--rounds", "x"},
        {"--screenshot", "x"}, {"--screenshot", "5:"}, {"--data-dir", ""},  {"headless"},
        {"--lang", "3"},      {"--lang", "-1"},    {"--answers", "CABA"},  {"--answers", "CABAD"},
        {"--answers", "cabaa"}, {"--window", "720"},  {"--window", "720x"},  {"--window", "x1560"},
        {"--window", "0x0"},    {"--window", "720x1560x2"}, {"--window", "-720x1560"},
        {"--render-scale", "0.2"}, {"--render-scale", "1.5"}, {"--render-scale", "nan"}, {"--render-scale", "half"},
        // An empty value is refused like any bad one, never taken as if the flag were absent.
        {"--scene", ""},      {"--trace", ""},     {"--screenshot", ""},   {"--lang", ""},
        {"--device", ""},     {"--answers", ""},
        {"--mix", ""},          {"--mix-groups", "music"}, {"--mix", "m.wav", "--mix-groups", "musik"},
        {"--mix", "m.wav", "--mix-groups", "music,"}, {"--mix", "m.wav", "--mix-groups", ""},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse_options(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(TraceFormat, EscapesTextsAndPrintsFloatsAsFloats) {
    std::string out;
    Trace::append_json_string(out, "Dad ?\n\"ok\"\\ \x01 olá");
    EXPECT_EQ(out, "\"Dad ?\\n\\\"ok\\\"\\\\ \\u0001 olá\"");
    out.clear();
    // 0.651f widened to double is not exactly 0.651, so printing it with a double's digits would
    // show a stray tail.
    Trace::append_number(out, 0.651f);
    EXPECT_EQ(out, "0.651");
    out.clear();
    Trace::append_number(out, 12.35);
    EXPECT_EQ(out, "12.35");
    out.clear();
    Trace::append_number(out, -0.0015f);
    EXPECT_EQ(out, "-0.0015");
}

// --scene is checked against this list before anything starts: it must be what the game has.
TEST(Options, TheScenesCheckedAtStartAreTheOnesTheGameRegisters) {
    // Declared before the engine, so the backend and the store outlive it.
    HeadlessBackend backend;
    SavedStore store;
    Engine engine(backend, store);
    register_scenes(engine);
    for (const char* name : kSceneNames) EXPECT_TRUE(engine.has_scene(name)) << name;
    EXPECT_TRUE(engine.has_scene(kFirstScene));
    EXPECT_FALSE(engine.has_scene("nowhere"));
}
