// The whole story from the curtain to the menu, played with the desktop keys the way a player
// would: Space held throughout, one answer key per question, the curtain and Daddy used when they
// become interactive again.
#include <algorithm>

#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

TEST(StoryChain, CurtainToMenuWithKeysOnly) {
    StoryScene s(DeviceKind::Desktop, 60, 0);
    s.daddy->set_active(true);
    s.daddy->set_tag(kUntagged);
    const std::string answers = "CABAA";
    size_t answered = 0;
    std::vector<int> dialogs;
    auto press = [&](Key k) {
        s.hold(k);
        s.frames(1);
        s.hold(k, false);
    };
    s.hold(Key::Space);
    open_dialog(s, 2);  // the first use of the curtain
    for (int frame = 0; frame < 60 * 400; ++frame) {
        s.frames(1);
        if (s.engine.active_scene_name() != "scene_game_utama") break;
        auto& u = *s.utama;
        if (dialogs.empty() || dialogs.back() != s.isi->id_dialog) dialogs.push_back(s.isi->id_dialog);
        if (u.ada_soal && u.Panel_pilihan_jawaban->active_self() && answered < answers.size()) {
            const char a = answers[answered++];
            press(a == 'A' ? Key::G : a == 'B' ? Key::H : Key::J);
        }
        // What the interaction ray does when the player uses the curtain or talks to Daddy.
        if (!u.ada_dialog && s.curtain->tag() == "dialog") {
            s.curtain->set_tag(kUntagged);
            s.ray->sekali_aksi = true;
            open_dialog(s, 6);
        }
        if (!u.ada_dialog && s.daddy->tag() == "dialog") {
            s.daddy->set_tag(kUntagged);
            s.ray->sekali_aksi = true;
            open_dialog(s, 9);
        }
        if (u.game_over) press(Key::M);
    }
    EXPECT_EQ(s.engine.active_scene_name(), "scene_menu_utama");
    EXPECT_EQ(answered, 5u);
    EXPECT_EQ(dialogs, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.store.get_int(saved::sudah_tamat), 1);
    // What the player read after each answer: praise for the three animals, then the lesson.
    std::vector<std::string> lines;
    for (const Ev& e : s.events("text", "Text_dialognya")) {
        if (e.value.empty()) lines.emplace_back();
        else lines.back() = e.value;
    }
    auto said = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(said("Yes, it is"));
    EXPECT_TRUE(said("Correct !"));
    EXPECT_TRUE(said("You're right, my beautiful angel"));
    EXPECT_TRUE(said("You're right, my daughter"));
    EXPECT_TRUE(said("Laugh like this. Hahahahaha"));
    EXPECT_TRUE(said("There are many fighter aircrafts ! Hahahahaha !"));
    EXPECT_EQ(s.first("log", "", "aku jawab benar:True").ev, "log");
    EXPECT_EQ(s.first("text", "Text_game_over", "STOP WAR AND MAKE PEACE").ev, "text");
    EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 5u);
}

}  // namespace
}  // namespace kamar::testing
