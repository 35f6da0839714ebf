// The attacks, the ending video with its subtitles, the closing messages and the way back.
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

constexpr double kFrame = 1.0 / 60;
// Two frames plus 2 ms, about 35 ms. A waiting step resumes on a frame at or after its time, so
// lateness adds up along a chain of waits; checks further down a chain allow two or three times
// this.
constexpr double kSlack = 2 * kFrame + 0.002;

// Hands the sequence over to the scheduler of the active scene, so it advances only when the test
// runs frames.
void start(StoryScene& s, Sequence seq) { s.engine.scene()->scheduler().start(std::move(seq)); }

TEST(Ending, FirstAttackThenDaddyCanBeTalkedTo) {
    StoryScene s;
    s.daddy->set_active(true);  // he has come in long before
    // Cleared first, so that the "dialog" tag found at the end can only come from the attack
    // sequence.
    s.daddy->set_tag(kUntagged);
    s.ray->sekali_aksi = true;
    // The end of dialog 8 starts it, after the way back to the player camera.
    s.isi->id_dialog = 8;
    s.isi->akhir_dialog = true;
    s.utama->ada_dialog = true;
    s.ray->bisa_gerakan_player(false);
    // Taken before the press; every offset below counts from it and therefore includes the time
    // spent before the attack begins.
    const double t0 = s.now();
    s.utama->fungsi_button_next_dialog();
    EXPECT_TRUE(s.controls_on());
    EXPECT_EQ(s.cutscene->target, s.cutscene->Sphere_titik_kena_raycast);
    EXPECT_EQ(s.ayah->head_aim[3]->weight(), 1.0f);
    // 23.4 s and then 23.6 s enclose the 23.5 s after which Daddy can be talked to. The tag and
    // sekali_aksi have to change together for the player to use him.
    s.seconds(23.4);
    EXPECT_EQ(s.daddy->tag(), "Untagged");
    s.seconds(0.2);
    EXPECT_EQ(s.daddy->tag(), "dialog");
    EXPECT_FALSE(s.ray->sekali_aksi);

    const Ev attack = s.first("sound", "audio_ss_suara_efek_singkat", "suara_serangan_1");
    EXPECT_NEAR(attack.t - t0, 5.5, kSlack);
    EXPECT_NEAR(s.first("anim", "anim_cc_cahaya", "0").t - t0, 5.5, kSlack);
    // The light runs for 12.25 s from the attack sound, which puts its end at 5.5 + 12.25 = 17.75
    // s after the press.
    EXPECT_NEAR(s.first("anim", "anim_cc_cahaya", "1").t - t0, 5.5 + 12.25, kSlack);
    EXPECT_NEAR(s.first("tag", "ayah", "dialog").t - t0, 23.5, kSlack);
}

struct EndingRun {
    double t0, video, panel;
    std::vector<Ev> trace;
};

// The second attack to the back control, with Daddy's last line still open when it starts.
EndingRun second_attack_to_the_end(StoryScene& s) {
    // Row 11 is the last of dialog 9, and its script starts the second attack. Starting through
    // the presenter leaves the dialog panel open, so the tests can see the attack close it.
    s.isi->go_to(9, 11);
    EndingRun r;
    r.t0 = s.now();
    s.utama->munculkan_dialognya();  // its row starts the attack
    // Covers the whole chain: video at about 27 s, closing panel at 50.5 s, headline at 90.5 s and
    // back control at 94.5 s. A longer wait added to any step has to fit in here too.
    s.seconds(100);
    r.trace = s.trace();
    // The value "true" is needed because scene start has already written "false" for this object,
    // and for the panel below.
    r.video = s.first("active", "layar_video", "true").t;
    r.panel = s.first("active", "Panel_game_over_pesan", "true").t;
    return r;
}

TEST(Ending, SecondAttackPhasesAndTheVideo) {
    StoryScene s;
    const EndingRun r = second_attack_to_the_end(s);
    EXPECT_NEAR(s.first("sound", "audio_ss_suara_efek_singkat", "suara_serangan_2").t, r.t0, 0.001);
    EXPECT_NEAR(s.first("active", "Panel_dialog", "false", r.t0).t - r.t0, 7.0, kSlack);
    EXPECT_NEAR(s.first("scale", "crosshair", "").t - r.t0, 24.5, 2 * kSlack);
    EXPECT_EQ(s.first("scale", "crosshair", "").value, "[0,0,0]");
    EXPECT_NEAR(s.first("active", "crosshair", "false").t - r.t0, 24.5, 2 * kSlack);
    // Only the camera chosen for the device is narrowed to one layer. The handheld camera keeps
    // its full mask on a desktop.
    EXPECT_EQ(s.camera_PC->culling_mask(), layers::mask({"Water"}));
    EXPECT_EQ(s.camera_HP->culling_mask(), layers::kEverything);
    EXPECT_NEAR(r.video - r.t0, 27.0, 3 * kSlack);
    const auto video = s.events("video", "layar_video");
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].op, "play");
    EXPECT_NEAR(video[0].t, r.video, 0.001);
    // The white panel goes in the same moment as the video appears, so nothing else shows between
    // them. Searching from t0 skips any hiding before the attack.
    EXPECT_NEAR(s.first("active", "panel_putih", "false", r.t0).t, r.video, 0.001);
    // 22 s into the video the sad music and the black panel, the messages 1.5 s after.
    EXPECT_NEAR(s.first("sound", "audio_ss_musik", "musik_sedih_1").t - r.video, 22.0, kSlack);
    EXPECT_NEAR(s.first("active", "panel_hitam", "true").t - r.video, 22.0, kSlack);
    // 22 s to the black panel and another 1.5 s to the messages, with double slack for the two
    // waits.
    EXPECT_NEAR(r.panel - r.video, 23.5, 2 * kSlack);
    EXPECT_NEAR(s.first("anim", "Text_pesan_game_over", "1").t, r.panel, 0.001);
    // The white flash of the last bomb light came 17.25 s (and a frame or so) after the attack.
    EXPECT_NEAR(s.first("active", "panel_putih", "true").t - r.t0, 17.3, 3 * kSlack);
}

// Plays the full ending once per language, since the subtitles depend on the language the scene
// was built with. Times in the tables are seconds from the start of the video, and the last entry
// empties the label.
TEST(Ending, SubtitlesPerLanguage) {
    struct Sub {
        double at;
        const char* text;
    };
    const std::vector<Sub> indonesian = {
        {2.5, "Itu suara jet atau bom ?"},
        {4.75, "Itu bom"},
        {5.75, "Bom ?"},
        {6.75, "Iya, saat bom itu datang maka kita akan tertawa"},
        {8.75, "[Bunyi ledakan]"},
        {9.75, "[Tertawa]"},
        {15.6, "Itu membuatmu tertawa ?"},
        {17.05, "Iya, soalnya itu lucu"},
        {20.05, ""},
    };
    const std::vector<Sub> portuguese = {
        {2.5, "Isso é o som de um jato ou de uma bomba?"},
        {4.75, "É uma bomba"},
        {5.75, "Bomba?"},
        {6.75, "Sim, quando a bomba chegar vamos rir"},
        {8.75, "[Explosão]"},
        {9.75, "[Rir]"},
        {15.6, "Isso faz você rir?"},
        {17.05, "Sim, porque é engraçado"},
        {20.05, ""},
    };
    for (int lang : {0, 1, 2}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        StoryScene s(DeviceKind::Desktop, 60, lang);
        const EndingRun r = second_attack_to_the_end(s);
        const auto subs = s.events("text", "text_terjemahan_video");
        // Starts just before the video so that the hiding at scene start is skipped; the empty
        // value accepts both showing and hiding, and the branches below decide which is right.
        const Ev frame = s.first("active", "Image_border_text", "", r.video - 0.001);
        if (lang == 0) {
            EXPECT_TRUE(subs.empty());
            EXPECT_EQ(frame.value, "false");  // hidden again for the video: no subtitles in English
            EXPECT_NEAR(frame.t, r.video, 0.001);
            continue;
        }
        EXPECT_EQ(frame.value, "true");
        EXPECT_NEAR(frame.t, r.video, 0.001);
        const auto& want = lang == 1 ? indonesian : portuguese;
        // Ends the test on a wrong count, before the loop reads both lists with the same index.
        ASSERT_EQ(subs.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(subs[i].value, want[i].text);
            // Each step waits for the frame after its time: the lateness adds up by a frame a step.
            EXPECT_GE(subs[i].t - r.video, want[i].at - 0.002);
            // For the last entry, index 8, nine frames are allowed: 20.05 s up to about 20.20 s.
            EXPECT_LE(subs[i].t - r.video, want[i].at + double(i + 1) * kFrame + 0.002);
        }
        EXPECT_TRUE(s.utama->Image_border_text->active_self());  // the frame stays after the last
    }
}

TEST(Ending, ClosingMessagesHeadlineAndTheWayBack) {
    StoryScene s(DeviceKind::Desktop, 60, 1);
    const EndingRun r = second_attack_to_the_end(s);
    const auto messages = s.events("text", "Text_pesan_game_over");
    const std::vector<std::string> want = {"Banyak keluarga yang terjebak dalam medan perang",
                                           "Mereka tak mampu melawan, bahkan ada yang tak mampu melarikan diri",
                                           "Mereka tak menginginkan ini terjadi",
                                           "Mereka hanya ingin hidup tenang dan damai di rumah mereka sendiri"};
    ASSERT_EQ(messages.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(messages[i].value, want[i]);
        EXPECT_GE(messages[i].t - r.panel, 10.0 * double(i));
        // Messages come 10 s apart, and each may add a frame. The fourth is due at 30 s and
        // accepted up to about 30.07 s; there is no allowance for coming early.
        EXPECT_LE(messages[i].t - r.panel, 10.0 * double(i) + double(i + 1) * kFrame + 0.002);
    }
    EXPECT_EQ(s.events("text", "text_quote").size(), 1u + 5u);  // scene start, then every message
    const Ev headline = s.first("text", "Text_game_over", "STOP WAR AND MAKE PEACE");
    EXPECT_NEAR(headline.t - r.panel, 40.0, 5 * kFrame + 0.002);
    const auto finished = s.events("store", "sudah_tamat");
    ASSERT_EQ(finished.size(), 2u);  // the defaults, then the end of the story
    EXPECT_EQ(finished[1].value, "1");
    // The game is marked finished together with the headline, not on the return to the menu, so a
    // player who quits at the headline keeps it.
    EXPECT_NEAR(finished[1].t, headline.t, 0.001);
    EXPECT_EQ(s.store.get_int(saved::sudah_tamat), 1);
    EXPECT_NEAR(s.first("anim", "panel_hitam", "2").t, headline.t, 0.001);
    EXPECT_NEAR(s.first("active", "Panel_game_over_pesan", "false", r.panel).t, headline.t, 0.001);
    const Ev back = s.first("active", "text_back_to_menu", "true");
    EXPECT_NEAR(back.t - r.panel, 44.0, 6 * kFrame + 0.002);
    // This flag opens key M. The press clears it again in the same frame, so the key, held for
    // another second below, cannot start a second return.
    EXPECT_TRUE(s.utama->game_over);

    // Key M: once, and the menu 3 s later while the music fades out.
    s.hold(Key::M);
    const double pressed = s.now();
    s.frames(1);
    EXPECT_FALSE(s.utama->game_over);
    EXPECT_TRUE(s.isi->fade_out_musik);
    s.frames(60);
    s.hold(Key::M, false);
    // With the 61 frames before it this makes about 3.5 s since the press, enough for the 3 s wait
    // and for a second scene load to show up in the count.
    s.seconds(2.5);
    const auto hidden = s.events("active", "text_back_to_menu");
    EXPECT_EQ(hidden.back().value, "false");
    int scenes = 0;
    double loaded = -1;
    for (const Ev& e : s.trace())
        if (e.ev == "scene" && e.name == "scene_menu_utama" && e.t > pressed) {
            ++scenes;
            loaded = e.t;
        }
    EXPECT_EQ(scenes, 1);
    // The extra frame is the one in which the key is read; the 3 s start from there.
    EXPECT_NEAR(loaded - pressed, 3.0 + kFrame, kSlack);
    EXPECT_EQ(s.engine.active_scene_name(), "scene_menu_utama");
}

// Desktop and handheld each get their own way back: the text with key M on one, the button on the
// other. Both lead to the same 3 s wait before the menu.
TEST(Ending, KeyMDoesNothingBeforeTheBackControlOrOnHandhelds) {
    {
        StoryScene s;
        s.hold(Key::M);
        s.seconds(5);
        EXPECT_EQ(s.engine.active_scene_name(), "scene_game_utama");
    }
    StoryScene s(DeviceKind::Handheld, 60, 2);
    second_attack_to_the_end(s);
    EXPECT_TRUE(s.utama->Button_back_to_menu->active_self());
    EXPECT_FALSE(s.utama->text_back_to_menu->active_self());
    EXPECT_EQ(s.first("text", "Text_pesan_game_over", "Muitas famílias estão presas no campo de batalha").f > 0, true);
    s.hold(Key::M);
    // Longer than the 3 s a return takes, so an accepted key would already have changed the scene.
    s.seconds(4);
    EXPECT_EQ(s.engine.active_scene_name(), "scene_game_utama");
    s.back_button->click();
    EXPECT_FALSE(s.utama->Button_back_to_menu->active_self());
    s.seconds(3.1);
    EXPECT_EQ(s.engine.active_scene_name(), "scene_menu_utama");
}

TEST(Ending, LeavingBeforeTheHeadlineLeavesTheGameUnfinished) {
    StoryScene s;
    start(s, s.utama->proses_ending());
    // The closing panel comes up after 24.5 s. Another 35 s lies between the fourth message at 30
    // s and the headline at 40 s; the 6 s below then pass the headline.
    s.seconds(24.5 + 35);  // the fourth message is up, the headline is not
    EXPECT_EQ(s.store.get_int(saved::sudah_tamat), 0);
    s.seconds(6);
    EXPECT_EQ(s.store.get_int(saved::sudah_tamat), 1);
}

TEST(Ending, CameraShakeAtStopAndTheUnusedBombButton) {
    StoryScene s;
    start(s, s.utama->proses_kamera_bergetar());
    EXPECT_TRUE(s.utama->camera_cutscene->active_self());
    // The cutscene camera is switched on at once, but the shake waits for the stop sound 0.1 s
    // later, so it is still zero before the first frame.
    EXPECT_FLOAT_EQ(s.cutscene->shakeDuration, 0.0f);
    s.seconds(0.12);
    const Ev stop = s.first("sound", "audio_ss_singkat", "suara_stop");
    ASSERT_GE(stop.t, 0);
    EXPECT_NEAR(s.cutscene->shakeDuration, 1.0 - (s.now() - stop.t), 1e-4);
    s.utama->bom_muncul_2();
    // Takes the latest sound of this source, the one the direct call has just played.
    EXPECT_EQ(s.events("sound", "audio_ss_suara_efek_singkat").back().clip, "suara_serangan_2");
}

}  // namespace
}  // namespace kamar::testing
