// The game played with a controller: the quiz answered by the face buttons in the order the
// answers are listed, and the bombs felt in the hands unless the camera shake is off.
#include "common/PadControls.h"
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

TEST(Gamepad, TheFaceButtonsAnswerInTheOrderTheAnswersAreListed) {
    struct Case {
        PadButton button;
        bool right;
        const char* first_line;
    } cases[] = {
        {PadButton::X, false, "Incorrect"},   // the first: Tiger
        {PadButton::Y, false, "Incorrect"},   // the second
        {PadButton::B, true, "Yes, it is"},   // the third: Cat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        StoryScene s;
        s.utama->mulai_soal(1);
        while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
        tap_pad(s, PadButton::A);  // the talk button answers nothing
        EXPECT_TRUE(s.utama->ada_soal);
        tap_pad(s, c.button);
        EXPECT_FALSE(s.utama->ada_soal);
        EXPECT_EQ(s.utama->aku_jawab_benar, c.right);
        EXPECT_EQ(s.isi->dialognya, c.first_line);
    }
}

TEST(Gamepad, TheRightShoulderPlaysTheQuestionsSoundAgain) {
    StoryScene s;
    s.utama->mulai_soal(1);
    tap_pad(s, pad::kRepeat);  // while Daddy's sound still runs: nothing
    s.seconds(1);
    while (s.utama->sekali_ayah_keluarin_suara) s.frames(1);
    EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 1u);
    tap_pad(s, pad::kRepeat);
    s.seconds(3);
    EXPECT_EQ(s.events("sound", "audio_ss_tebak_suara").size(), 2u);
}

// What the quiz's hints say, top to bottom, then the repeat hint.
std::vector<std::string> quiz_hints(const StoryScene& s) {
    return {s.utama->Text_pilihan_A->text(), s.utama->Text_pilihan_B->text(), s.utama->Text_pilihan_C->text(),
            s.utama->Text_replay->text()};
}

void use(StoryScene& s, const char* scheme) {
    s.engine.input().script([scheme](Input& in) { in.set_control_scheme(scheme); });
    s.frames(1);
}

TEST(Gamepad, TheHintsNameThePadsButtonsWhileItIsUsedAndTheKeysOnceTheKeyboardIs) {
    struct Case {
        int language;
        std::vector<std::string> keys, pad;
    } cases[] = {
        {0, {"[G] Tiger", "[H] Bear", "[J] Cat", "[R] Repeat"}, {"[X] Tiger", "[Y] Bear", "[B] Cat", "[RB] Repeat"}},
        {2, {"[G] Tigre", "[H] Urso", "[J] Gato", "[R] Repita"}, {"[X] Tigre", "[Y] Urso", "[B] Gato", "[RB] Repita"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        StoryScene s(DeviceKind::Desktop, 60, c.language);
        s.utama->mulai_soal(1);
        while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
        EXPECT_EQ(quiz_hints(s), c.keys);
        use(s, Input::kGamepad);
        EXPECT_EQ(quiz_hints(s), c.pad);
        use(s, Input::kKeyboardMouse);
        EXPECT_EQ(quiz_hints(s), c.keys);
    }
}

// The first press of a pad button is also the moment the hints change: the answer is still the
// answer alone, without the key's hint that was on screen a frame before.
TEST(Gamepad, AnAnswerByThePadsFirstPressIsTheAnswerAlone) {
    StoryScene s;
    s.utama->mulai_soal(3);
    while (!s.utama->Panel_pilihan_jawaban->active_self()) s.frames(1);
    ASSERT_EQ(s.utama->Text_pilihan_C->text(), "[J] Mosquito");
    s.engine.input().script([](Input& in) {
        in.set_control_scheme(Input::kGamepad);
        in.set_pad_button(int(PadButton::B), true);
    });
    s.frames(1);
    EXPECT_EQ(s.isi->jawabanku, "Mosquito");
    EXPECT_EQ(s.isi->dialognya, "Mosquito ? Incorrect, honey");
}

// While paused the pad's buttons are the pause panel's: the dialog waits.
TEST(Gamepad, WhileTheGameStandsStillThePadLeavesTheStoryAlone) {
    StoryScene s;
    open_dialog(s, 0);
    while (!s.utama->Text_next_dialog->game_object().active_self()) s.frames(1);
    s.engine.set_time_scale(0);
    tap_pad(s, pad::kNext);
    EXPECT_EQ(s.isi->dialog_ke, 0);
    s.engine.set_time_scale(1);
    tap_pad(s, pad::kNext);
    EXPECT_EQ(s.isi->dialog_ke, 1);
}

int rumbles(const StoryScene& s) {
    int n = 0;
    for (const Ev& e : s.events("log", ""))
        if (e.value.rfind("pad rumble ", 0) == 0) ++n;
    return n;
}

TEST(Gamepad, EachBombsLightShakesTheControllerSoftlyUnlessTheCameraShakeIsOff) {
    struct Case {
        bool pad;
        int camera_shake;  // -1: never set, its default
        int want;
    } cases[] = {{true, -1, 1}, {true, 1, 1}, {true, 0, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pad) + " shake " + std::to_string(c.camera_shake));
        StoryScene s;
        if (c.camera_shake >= 0) s.store.set_int(saved::camera_shake, c.camera_shake);
        if (c.pad) s.engine.input().set_pad_connected(true);
        s.skenario->cahaya_bom_muncul(1);
        s.seconds(12.0);
        EXPECT_EQ(rumbles(s), 0);  // not before the light flares
        s.seconds(0.5);
        EXPECT_EQ(rumbles(s), c.want);
        if (c.want) {
            EXPECT_GE(s.first("log", "", "pad rumble 0.40 for 0.30 s").t, 0);
        }
    }
}

}  // namespace
}  // namespace kamar::testing
