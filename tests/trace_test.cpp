/*
 * Checks the engine's trace and its random numbers. The trace test opens a trace file, loads a
 * scene, makes a series of changes and compares the lines read back with an exact list, so order,
 * repeats and extra lines all count. The random tests draw many values from fixed seeds, so a run
 * gives the same result each time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/ui/Label.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

using namespace kamar;
using kamar::testing::Fixture;
using kamar::testing::TempDir;

namespace {
// A file that cannot be opened gives an empty list, which then fails the comparison.
std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}
// The part of a line after the clock and the scene, which tests can compare exactly.
std::string tail(const std::string& line) { return line.substr(line.find(",\"ev\":") + 1); }
}  // namespace

TEST(Trace, ReportsWhatTheGameChangesOnceTheSceneHasStarted) {
    // Declared before the fixture so that it is destroyed after it, once the engine no longer uses
    // the trace file.
    TempDir dir;
    Fixture f;
    ASSERT_TRUE(f.engine.trace().open(dir.file("t.jsonl")));
    GameObject* o = nullptr;
    Label* label = nullptr;
    f.load("room", [&](Scene& s) {
        o = &s.create("Cube_pemuncul_ayah");
        o->set_tag("pemuncul");  // building the scene is not reported
        label = &s.create("Text_dialognya").add<Label>();
        label->set_text("");
    });
    f.frames(2);
    o->set_tag("dialog");
    o->set_active(false);
    // Repeated on purpose: a call that changes nothing still gets its line, as does the second
    // set_text below.
    o->set_active(false);
    o->transform().set_local_scale({0, 0, 0});
    label->set_text("Dad ?");
    label->set_text("Dad ?");
    label->set_color({1, 0.5f, 0, 1});
    f.engine.set_time_scale(0);
    f.engine.log("sampe lok 1");
    f.store.set_int("sudah_tamat", 1);
    f.store.set_text("id_player", "asd");
    f.store.delete_all();
    f.engine.quit();

    const auto lines = lines_of(dir.file("t.jsonl"));
    std::vector<std::string> tails;
    // If a line has no event, find gives npos, adding 1 wraps to 0 and the whole line is kept, so
    // it shows up in the comparison.
    for (auto& l : lines) tails.push_back(tail(l));
    const std::vector<std::string> expected = {
        R"("ev":"scene","name":"room"})",
        R"("ev":"tag","obj":"Cube_pemuncul_ayah","value":"dialog"})",
        R"("ev":"active","obj":"Cube_pemuncul_ayah","value":false})",
        R"("ev":"active","obj":"Cube_pemuncul_ayah","value":false})",
        R"("ev":"scale","obj":"Cube_pemuncul_ayah","value":[0,0,0]})",
        R"("ev":"text","obj":"Text_dialognya","value":"Dad ?"})",
        R"("ev":"text","obj":"Text_dialognya","value":"Dad ?"})",
        R"("ev":"color","obj":"Text_dialognya","rgba":[255,128,0,255]})",
        R"("ev":"time_scale","value":0})",
        R"("ev":"log","value":"sampe lok 1"})",
        R"("ev":"store","key":"sudah_tamat","value":1})",
        R"("ev":"store","key":"id_player","value":"asd"})",
        R"("ev":"store","op":"delete_all"})",
        R"("ev":"quit"})",
    };
    EXPECT_EQ(tails, expected);
    // Two frames of a sixtieth of a second are 0.033 s; the tag line is the first one written
    // after them.
    EXPECT_EQ(lines[1].substr(0, lines[1].find(",\"ev\"")), R"({"t":0.033,"f":2,"scene":"room")");
}

TEST(Random, WholeNumbersNeverReachTheUpperEndAndSeedsRepeat) {
    Random r(1);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[size_t(v)];
    }
    // An even spread gives about 1000 of each value, so 800 leaves room for chance but catches a
    // lopsided one.
    for (int n : seen) EXPECT_GT(n, 800);
    // An empty range gives back its lower end.
    EXPECT_EQ(r.range(3, 3), 3);
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Random, FloatsIncludeBothEndsAndSpherePointsStayInside) {
    Random r(5);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_LE(glm::length(r.inside_unit_sphere()), 1.0f + 1e-6f);
    }
    // The outer 0.01 at either end is 0.5% of the range, or about 100 of the 20000 draws.
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
}
