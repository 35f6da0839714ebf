// The dialog script's music fades, staging sequences and delayed laughs.
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs frames until the flag drops; returns the number of fade steps (volume writes) it took.
int run_fade(StoryScene& s, const bool& flag) {
    const size_t before = s.events("volume", "audio_ss_musik").size();
    for (int i = 0; i < 1000 && flag; ++i) s.frames(1);
    EXPECT_FALSE(flag);
    return int(s.events("volume", "audio_ss_musik").size() - before);
}

TEST(MusicFade, StepCountsAndEndValuesOfThirtyTwoBitFloats) {
    StoryScene s;
    auto& d = *s.isi;
    d.mainkan_musik_game_over();
    EXPECT_EQ(d.audio_ss_musik->clip->name(), "musik_sedih_1");
    EXPECT_EQ(d.audio_ss_musik->volume(), 0.0f);  // the set to 0 is one write before the fade
    EXPECT_EQ(run_fade(s, d.fade_in_musik), 186);
    EXPECT_NEAR(d.volume_musik, 0.651f, 0.0005f);
    EXPECT_EQ(d.audio_ss_musik->volume(), d.volume_musik);

    d.fade_out_musik = true;
    EXPECT_EQ(run_fade(s, d.fade_out_musik), 145);
    EXPECT_NEAR(d.volume_musik, -0.0015f, 0.0002f);
    EXPECT_LT(d.audio_ss_musik->volume(), 0.0f);  // handed on as it is: below 0 is silence

    // volume_musik is not reset by a new start: the next fade-in starts below 0.
    d.mainkan_musik_game_over();
    EXPECT_EQ(run_fade(s, d.fade_in_musik), 187);
}

TEST(MusicFade, MusicStartedAboveTheTopEndsItsFadeInAtTheFirstStep) {
    StoryScene s;
    auto& d = *s.isi;
    d.volume_musik = 0.7f;
    d.mainkan_musik_game_over();
    s.frames(1);
    EXPECT_FALSE(d.fade_in_musik);
    EXPECT_FLOAT_EQ(d.audio_ss_musik->volume(), 0.7f + 0.0035f);
}

TEST(MusicFade, BothFadesInOneFrameShareTheTimer) {
    StoryScene s;
    auto& d = *s.isi;
    d.time_peralpa = float(kFrame);
    d.volume_musik = 0.3f;
    d.fade_in_musik = d.fade_out_musik = true;
    s.frames(1);
    // Up first, then down, each after taking the frame time off the one timer.
    const auto volumes = s.events("volume", "audio_ss_musik");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].f, volumes[1].f);
    EXPECT_NEAR(std::stod(volumes[0].value), 0.3035, 1e-6);
    EXPECT_NEAR(std::stod(volumes[1].value), 0.299, 1e-6);
}

TEST(MusicFade, PausedGameHoldsTheFade) {
    StoryScene s;
    s.isi->time_peralpa = 0.05f;
    s.isi->mainkan_musik_game_over();
    s.engine.set_time_scale(0);
    s.frames(10);  // the timer was due: one step, then it stands still
    EXPECT_TRUE(s.isi->fade_in_musik);
    EXPECT_FLOAT_EQ(s.isi->volume_musik, 0.0035f);
    s.engine.set_time_scale(1);
    s.frames(3);
    EXPECT_FLOAT_EQ(s.isi->volume_musik, 0.007f);
}

TEST(StagingSequences, SequenceThreeWritesOneOfItsTwoLogLines) {
    for (bool with_clip : {true, false}) {
        StoryScene s;
        if (!with_clip) s.isi->suara_suasana_tenang_1 = nullptr;
        s.isi->go_to(2, 6);
        const double start = s.now();
        s.isi->isi_dialog();
        s.seconds(3);
        std::vector<std::string> lines;
        for (const Ev& e : s.trace())
            if (e.ev == "log" && e.value.rfind("musiknya", 0) == 0) lines.push_back(e.value);
        EXPECT_EQ(lines, std::vector<std::string>{with_clip ? "musiknya nyala" : "musiknya matiii"});
        // The calm ambience 2.5 s after the sequence began; Daddy sits 0.25 s in, "aksi" 4 a second later.
        if (with_clip) {
            EXPECT_NEAR(s.first("sound", "audio_ss_musik", "suara_suasana_tenang_1").t - start, 2.5, kFrame * 3 + 0.002);
        }
        EXPECT_NEAR(s.first("anim", "ayah", "4").t - start, 1.25, kFrame * 2 + 0.002);
        EXPECT_TRUE(s.ayah->nengok);
        EXPECT_EQ(s.cutscene->target, s.cutscene->ayah_bawah);
    }
}

TEST(StagingSequences, TheOtherFiveAndUnknownIds) {
    StoryScene s;
    s.isi->volume_musik = 0.5f;
    s.isi->time_peralpa = 10.0f;  // one fade step, then a long pause
    const double t0 = s.now();
    s.isi->go_to(5, 5);
    s.isi->isi_dialog();  // sequence 4: a short bomb light, then Daddy looks at aim target 3
    EXPECT_EQ(s.first("anim", "anim_cc_cahaya", "0").t, std::round(t0 * 1000) / 1000);
    s.seconds(0.6);
    EXPECT_EQ(s.ayah->head_aim[3]->weight(), 1.0f);
    EXPECT_FLOAT_EQ(s.isi->volume_musik, 0.5f - 0.0045f);  // the fade-out has begun
    EXPECT_NEAR(s.first("anim", "anim_cc_cahaya", "1").t - t0, 0.5, kFrame + 0.002);

    s.isi->go_to(6, 1);
    s.isi->isi_dialog();  // sequence 5: the cutscene camera looks down at Daddy after 1 s
    s.seconds(0.9);
    EXPECT_NE(s.cutscene->target, s.cutscene->ayah_bawah);
    s.seconds(0.2);
    EXPECT_EQ(s.cutscene->target, s.cutscene->ayah_bawah);
    EXPECT_TRUE(s.cutscene->nengok_atas);

    s.isi->go_to(8, 5);
    s.isi->isi_dialog();  // sequence 6 (laughing mouth after 1 s) and Daddy's laugh after 1.5 s
    s.seconds(1.1);
    EXPECT_EQ(s.face(), "mat_mulut_ketawa");
    s.seconds(0.5);
    EXPECT_EQ(s.events("sound", "audio_ss_singkat").back().clip, "suara_ketawa_ayah_1");

    // Unknown ids end at once and do nothing.
    const size_t before = s.trace().size();
    s.engine.scene()->scheduler().start(s.isi->proses_aksi_saat_berdialog(9));
    s.engine.scene()->scheduler().start(s.isi->delay_suara_ketawa_ayah(0.1f, 7));
    s.seconds(1);
    EXPECT_EQ(s.trace().size(), before);
}

TEST(StagingSequences, DelayedLaughs) {
    struct Case {
        float delay;
        int id;
        const char* clip;
    };
    for (Case c : {Case{1.5f, 1, "suara_ketawa_ayah_1"}, Case{0.5f, 2, "suara_ketawa_ayah_2"},
                   Case{1.0f, 3, "suara_ketawa_ayah_3"}, Case{2.0f, 4, "suara_ketawa_anak_4"}}) {
        StoryScene s;
        const double t0 = s.now();
        s.engine.scene()->scheduler().start(s.isi->delay_suara_ketawa_ayah(c.delay, c.id));
        s.seconds(c.delay + 0.1);
        const auto laughs = s.events("sound", "audio_ss_singkat");
        ASSERT_EQ(laughs.size(), 1u) << c.id;
        EXPECT_EQ(laughs[0].clip, c.clip);
        EXPECT_EQ(laughs[0].op, "one_shot");
        EXPECT_NEAR(laughs[0].t - t0, c.delay, kFrame + 0.002);
    }
}

TEST(StagingSequences, SetVolumeOfAnySource) {
    StoryScene s;
    s.isi->SetVol_musik(0.25f, s.isi->audio_ss_singkat);
    EXPECT_EQ(s.isi->audio_ss_singkat->volume(), 0.25f);
    EXPECT_EQ(s.events("volume", "audio_ss_singkat").back().value, "0.25");
}

}  // namespace
}  // namespace kamar::testing
