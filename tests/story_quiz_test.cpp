// The sound-guessing quiz: its time lines, labels, answers by key and by button, and repeats.
#include "common/KeyHints.h"
#include "platform/ui/Focus.h"
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = kFrame + 0.002;

TEST(Quiz, TimeLinesOfTheFiveQuestions) {
    struct Case {
        int question;
        const char* clip;
        double panel, repeatable;
    };
    const Case cases[] = {
        {1, "clip_suara_tebak_1", 5.5, 6.0}, {2, "clip_suara_tebak_2", 5.5, 6.0}, {3, "clip_suara_tebak_3", 5.5, 6.0},
        {4, "suara_pesawat", 6.5, 7.0},      {5, "suara_bom", 7.5, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question));
        StoryScene s;
        s.frames(10);
        const double t0 = s.now();
        s.utama->mulai_soal(c.question);
        EXPECT_TRUE(s.utama->ada_soal);  // an answer is accepted from now on
        EXPECT_EQ(s.utama->Text_pertanyaan->text(), "What's this sound ?");
        s.seconds(c.repeatable - 0.1);
        EXPECT_TRUE(s.utama->sekali_ayah_keluarin_suara);
        s.utama->fungsi_tombol_repeat();  // refused: Daddy is still making the sound
        s.seconds(0.2);
        EXPECT_FALSE(s.utama->sekali_ayah_keluarin_suara);

        const auto sounds = s.events("sound", "audio_ss_tebak_suara");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, c.clip);
        EXPECT_EQ(sounds[0].op, "one_shot");
        EXPECT_NEAR(sounds[0].t - t0, 0.5, kSlack);
        const Ev panel = s.first("active", "Panel_pilihan_jawaban", "true");
        EXPECT_NEAR(panel.t - t0, c.panel, 2 * kSlack);
        EXPECT_GE(panel.t - t0, c.panel - 0.002);
        // Daddy's gestures: "aksi2" values in order, ending at rest with his normal face.
        std::vector<std::string> aksi2;
        for (const Ev& e : s.events("anim", "ayah"))
            if (e.param == "aksi2") aksi2.push_back(e.value);
        const std::vector<std::string> want = c.question == 4   ? std::vector<std::string>{"4", "5", "0"}
                                              : c.question == 5 ? std::vector<std::string>{"6", "7", "0"}
                                                                : std::vector<std::string>{std::to_string(c.question), "0"};
        EXPECT_EQ(aksi2, want);
        EXPECT_EQ(s.face(), "mat_ayah_nyala");
        if (c.question == 4) {
            EXPECT_NEAR(s.first("anim", "ayah", "5").t - t0, 1.25, 2 * kSlack);
        }
        if (c.question == 5) {
            EXPECT_NEAR(s.first("anim", "ayah", "7").t - t0, 2.25, 3 * kSlack);
        }

        // Now a repeat plays the sound again and leaves the panel as it is.
        s.utama->fungsi_tombol_repeat();
        EXPECT_TRUE(s.utama->mengulang_pertanyaan);
        s.seconds(c.repeatable + 0.1);
        EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 2u);
        EXPECT_EQ(s.events("active", "Panel_pilihan_jawaban").size(), 2u);  // hidden at start, shown once
    }
}

TEST(Quiz, LabelsOfEachQuestionAndLanguage) {
    struct Case {
        int lang, question;
        const char* question_text;
        const char* a;
        const char* b;
        const char* c;
        const char* hint;
        const char* repeat;
    };
    const Case cases[] = {
        {0, 1, "What's this sound ?", "Tiger", "Bear", "Cat", "[R] Repeat", "Repeat"},
        {1, 2, "Suara apakah ini ?", "Bebek", "Ibu", "Ikan lele", "[R] Ulangi", "Ulangi"},
        {2, 2, "O que é esse som ?", "Pato", "Mãe", "Lesma", "[R] Repita", "Repita"},
        {2, 3, "O que é esse som ?", "Lagartixa", "Cachorro", "Mosquito", "[R] Repita", "Repita"},
        {0, 4, "What's this sound ?", "Fighter aircraft", "Fighter aircraft", "Fighter aircraft", "[R] Repeat", "Repeat"},
        {1, 5, "Suara apakah ini ?", "Bom", "Bom", "Bom", "[R] Ulangi", "Ulangi"},
    };
    for (const Case& c : cases) {
        StoryScene s(DeviceKind::Desktop, 60, c.lang);
        s.utama->mulai_soal(c.question);
        auto& u = *s.utama;
        EXPECT_EQ(u.Text_pertanyaan->text(), c.question_text);
        EXPECT_EQ(u.Text_pilihan_A->text(), std::string("[G] ") + c.a);
        EXPECT_EQ(u.Text_pilihan_B->text(), std::string("[H] ") + c.b);
        EXPECT_EQ(u.Text_pilihan_C->text(), std::string("[J] ") + c.c);
        EXPECT_EQ(u.Text_button_pilihan_A->text(), c.a);
        EXPECT_EQ(u.Text_button_pilihan_B->text(), c.b);
        EXPECT_EQ(u.Text_button_pilihan_C->text(), c.c);
        EXPECT_EQ(u.Text_replay->text(), c.hint);
        EXPECT_EQ(u.Text_button_repeat->text(), c.repeat);
    }
    // Another language value leaves the labels alone.
    StoryScene s(DeviceKind::Desktop, 60, 4);
    s.utama->Text_pertanyaan->set_text("kept");
    s.utama->mulai_soal(1);
    EXPECT_EQ(s.utama->Text_pertanyaan->text(), "kept");
}

// Lets Daddy's sound run until the panel is up, then holds a key for a frame.
void answer_with_key(StoryScene& s, Key k) {
    while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
    s.hold(k);
    s.frames(1);
    s.hold(k, false);
}

TEST(Quiz, KeyAnswersStripTheirHintAndOpenTheReaction) {
    struct Case {
        int question;
        Key key;
        bool right;
        const char* answer;
        int dialog;
        const char* first_line;
    };
    const Case cases[] = {
        {1, Key::J, true, "Cat", 3, "Yes, it is"},
        {1, Key::G, false, "Tiger", 3, "Incorrect"},
        {2, Key::H, false, "Mommy", 4, "Mommy ?"},
        {2, Key::G, true, "Duck", 4, "Correct !"},
        {3, Key::J, false, "Mosquito", 5, "Mosquito ? Incorrect, honey"},
        {3, Key::H, true, "Dog", 5, "You're right, my beautiful angel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("question " + std::to_string(c.question) + " answer " + c.answer);
        StoryScene s;
        s.utama->mulai_soal(c.question);
        answer_with_key(s, c.key);
        EXPECT_EQ(s.utama->aku_jawab_benar, c.right);
        EXPECT_EQ(s.isi->id_dialog, c.dialog);
        EXPECT_EQ(s.isi->dialognya, c.first_line);
        EXPECT_FALSE(s.utama->Panel_pilihan_jawaban->active_self());
        EXPECT_TRUE(s.utama->Panel_dialog->active_self());
        EXPECT_EQ(s.utama->jawabanku, "");  // cleared once judged
        EXPECT_FALSE(s.utama->ada_soal);
        EXPECT_FALSE(s.utama->lg_ada_pertanyaan);
        if (c.question == 1) {
            const Ev judged = s.first("log", "", std::string("aku jawab benar:") + (c.right ? "True" : "False"));
            EXPECT_GE(judged.t, 0);
        }
    }
}

// The hints name the keys the player chose, and an answer by key is still the answer alone.
TEST(Quiz, HintsNameTheChosenKeysAndTheAnswerLosesItsHint) {
    StoryScene s(DeviceKind::Desktop, 60, 1);
    s.store.set_text(std::string(saved::kKeyPrefix) + hints::kAnswerB.name, "Keypad 2");
    s.store.set_text(std::string(saved::kKeyPrefix) + hints::kRepeat.name, "F5");
    s.utama->mulai_soal(1);
    EXPECT_EQ(s.utama->Text_pilihan_A->text(), "[G] Harimau");
    EXPECT_EQ(s.utama->Text_pilihan_B->text(), "[Numpad 2] Beruang");  // the key by its Indonesian name
    EXPECT_EQ(s.utama->Text_replay->text(), "[F5] Ulangi");
    answer_with_key(s, Key::H);
    EXPECT_EQ(s.isi->jawabanku, "Beruang");
    EXPECT_EQ(s.isi->id_dialog, 3);
}

TEST(Quiz, QuestionsFourAndFiveNameTheSameAnswerWhateverIsChosen) {
    for (int way = 0; way < 6; ++way) {
        SCOPED_TRACE("way " + std::to_string(way));
        StoryScene s(way < 3 ? DeviceKind::Desktop : DeviceKind::Handheld);
        s.isi->id_dialog = 6;  // question 4 is asked at the end of dialog 6
        s.utama->mulai_soal(4);
        if (way < 3) {
            answer_with_key(s, way == 0 ? Key::G : way == 1 ? Key::H : Key::J);
        } else {
            while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
            s.answer_buttons[way - 3]->click();
        }
        EXPECT_EQ(s.isi->jawabanku, "Fighter aircraft");
        EXPECT_EQ(s.isi->id_dialog, 7);
        EXPECT_EQ(s.isi->dialog_ke, 0);
        EXPECT_EQ(s.isi->dialognya, "You're right, my daughter");
        EXPECT_FALSE(s.utama->Panel_pilihan_jawaban->active_self());
    }
}

// The quiz's answers take the menus' focus: on a desktop its choices and its repeat hint, on a
// handheld its answer buttons. The first move shows the ring on the first choice, the next ones
// go down the list, and a press answers as the choice's own key or button would.
TEST(Quiz, TheFocusMovesThroughTheAnswersAndPressesThem) {
    struct Case {
        const char* way;
        DeviceKind device;
        bool pad;
        int downs;  // moves after the first, which shows the ring
        bool tab;   // Tab instead of Down
        const char* answer;
        bool right;
    };
    const Case cases[] = {
        {"keys, first choice", DeviceKind::Desktop, false, 0, false, "Tiger", false},
        {"keys, Tab to the third", DeviceKind::Desktop, false, 2, true, "Cat", true},
        {"pad, second choice", DeviceKind::Desktop, true, 1, false, "Bear", false},
        {"pad on a handheld, the button under the first", DeviceKind::Handheld, true, 1, false, "Cat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        StoryScene s(c.device);
        s.engine.input().set_screen_size({1280, 720});
        s.utama->panel_hitam->set_active(false);  // the night's opening black, long gone by the quiz
        s.utama->mulai_soal(1);
        while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
        auto nav = [&](Key key, PadButton button) {
            for (bool down : {true, false}) {
                s.engine.input().script([&](Input& in) {
                    if (c.pad) in.set_pad_button(int(button), down);
                    else in.set_key(key, down);
                });
                s.frames(1);
            }
        };
        nav(Key::Down, PadButton::DpadDown);
        const Focus* focus = Focus::of(*s.engine.scene());
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(focus->ring_shown());
        const std::string first = c.device == DeviceKind::Desktop ? "Text_pilihan_A" : "Button_pilihan_A";
        EXPECT_EQ(focus->focused()->name(), first);
        for (int i = 0; i < c.downs; ++i) nav(c.tab ? Key::Tab : Key::Down, PadButton::DpadDown);
        EXPECT_TRUE(s.utama->ada_soal) << "a move answers nothing";
        nav(c.pad ? Key::Return : (c.downs % 2 ? Key::Return : Key::Space), PadButton::A);
        EXPECT_FALSE(s.utama->ada_soal);
        EXPECT_EQ(s.isi->jawabanku, c.answer);
        EXPECT_EQ(s.utama->aku_jawab_benar, c.right);
        EXPECT_EQ(s.isi->id_dialog, 3);
        EXPECT_FALSE(s.utama->Panel_pilihan_jawaban->active_self());
    }
    // Below the choices, the desktop's repeat hint: pressed, Daddy makes the sound again.
    StoryScene s;
    s.engine.input().set_screen_size({1280, 720});
    s.utama->panel_hitam->set_active(false);
    s.utama->mulai_soal(1);
    while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
    s.seconds(1);
    auto tap = [&s](Key k) {
        for (bool down : {true, false}) {
            s.engine.input().script([k, down](Input& in) { in.set_key(k, down); });
            s.frames(1);
        }
    };
    for (int i = 0; i < 4; ++i) tap(Key::Down);
    ASSERT_NE(Focus::of(*s.engine.scene()), nullptr);
    EXPECT_EQ(Focus::of(*s.engine.scene())->focused()->name(), "Text_replay");
    const size_t sounds = s.events("sound", "audio_ss_tebak_suara").size();
    tap(Key::Return);
    s.seconds(1);
    EXPECT_GT(s.events("sound", "audio_ss_tebak_suara").size(), sounds);
    EXPECT_TRUE(s.utama->ada_soal);
}

TEST(Quiz, ButtonAnswersJudgeLikeKeys) {
    StoryScene s(DeviceKind::Handheld, 60, 2);
    s.utama->mulai_soal(1);
    s.answer_buttons[2]->click();  // the panel is still down: the button cannot be reached
    EXPECT_EQ(s.isi->id_dialog, 0);
    while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
    s.answer_buttons[2]->click();
    EXPECT_TRUE(s.utama->aku_jawab_benar);
    EXPECT_EQ(s.isi->jawabanku, "Gato");
    EXPECT_EQ(s.isi->dialognya, "Sim, é");
    EXPECT_EQ(s.utama->Text_nama_orang->text(), "Papai:");
}

TEST(Quiz, EarlyDesktopAnswerKeepsThePanelDown) {
    StoryScene s;
    s.utama->mulai_soal(2);
    s.seconds(1);  // the duck is quacking; no panel yet
    s.hold(Key::G);
    s.frames(1);
    s.hold(Key::G, false);
    EXPECT_TRUE(s.utama->aku_jawab_benar);
    EXPECT_EQ(s.isi->dialognya, "Correct !");
    s.seconds(6);
    EXPECT_EQ(s.first("active", "Panel_pilihan_jawaban", "true").t, -1);
    EXPECT_FALSE(s.utama->sekali_ayah_keluarin_suara);  // the sound still ran to its end
    EXPECT_EQ(s.face(), "mat_ayah_nyala");
}

TEST(Quiz, KeysDoNothingBeforeTheFirstQuestionOrAfterAnAnswer) {
    StoryScene s;
    for (Key k : {Key::G, Key::H, Key::J, Key::R}) s.hold(k);
    s.seconds(1);
    EXPECT_FALSE(s.utama->ada_dialog);
    EXPECT_TRUE(s.events("sound", "audio_ss_tebak_suara").empty());
    for (Key k : {Key::G, Key::H, Key::J, Key::R}) s.hold(k, false);

    s.utama->mulai_soal(1);
    answer_with_key(s, Key::H);
    ASSERT_EQ(s.isi->id_dialog, 3);
    const int row = s.isi->dialog_ke;
    for (Key k : {Key::G, Key::H, Key::J, Key::R}) s.hold(k);
    s.seconds(10);
    EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 1u);
    EXPECT_EQ(s.isi->dialog_ke, row);
    EXPECT_FALSE(s.utama->aku_jawab_benar);
}

TEST(Quiz, HeldRepeatKeyReplaysOnceEachTimeTheSoundEnds) {
    StoryScene s;
    s.utama->mulai_soal(1);
    s.hold(Key::R);
    s.seconds(6.0 + 6.0 + 0.2);  // the question's own sound, then one repeat
    EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 2u);
}

TEST(Quiz, HandheldHidesTheKeyHintsAndIgnoresKeys) {
    StoryScene s(DeviceKind::Handheld);
    for (const char* hint : {"Text_pilihan_A", "Text_pilihan_B", "Text_pilihan_C", "Text_replay"}) {
        const auto scales = s.events("scale", hint);
        ASSERT_EQ(scales.size(), 1u) << hint;
        EXPECT_EQ(scales[0].value, "[0,0,0]");
    }
    EXPECT_TRUE(s.utama->tombol2x_jawab->active_self());
    EXPECT_FALSE(s.utama->panel_putih->active_self());
    s.utama->mulai_soal(1);
    s.hold(Key::J);
    s.seconds(7);
    EXPECT_TRUE(s.utama->ada_soal);
    EXPECT_FALSE(s.utama->ada_dialog);

    StoryScene desktop;
    EXPECT_FALSE(desktop.utama->tombol2x_jawab->active_self());
    EXPECT_TRUE(desktop.events("scale", "Text_replay").empty());
}

// A quick answer during a repeat leaves the repeat's sound running when the reaction dialog ends
// and asks the next question. That question still gets its sound and its panel.
TEST(Quiz, QuestionAskedWhileARepeatStillSoundsIsAskedWhenItEnds) {
    StoryScene s(DeviceKind::Handheld);
    s.utama->mulai_soal(1);
    s.seconds(6.1);
    s.repeat_button->click();
    const double repeat_start = s.now();
    s.answer_buttons[0]->click();
    ASSERT_EQ(s.isi->id_dialog, 3);
    s.seconds(4);
    s.utama->mulai_soal(2);  // as the end of dialog 3 does
    EXPECT_FALSE(s.utama->ada_soal);
    s.seconds(6.0 - 4 + 0.1);  // the repeat ends...
    const Ev second = s.first("sound", "audio_ss_tebak_suara", "clip_suara_tebak_2");
    s.seconds(6.0);
    const Ev asked = s.first("sound", "audio_ss_tebak_suara", "clip_suara_tebak_2");
    ASSERT_GE(asked.t, 0);
    EXPECT_NEAR(asked.t - repeat_start, 6.0 + 0.5, 2 * kSlack);  // ...and question 2 sounds
    EXPECT_EQ(second.t, -1.0);
    EXPECT_TRUE(s.utama->Panel_pilihan_jawaban->active_self());
    EXPECT_TRUE(s.utama->ada_soal);
    EXPECT_EQ(s.utama->Text_button_pilihan_A->text(), "Duck");
}

}  // namespace
}  // namespace kamar::testing
