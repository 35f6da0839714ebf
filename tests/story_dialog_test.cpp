// The dialog presenter and the dialog script, played through a fixture scene and read back from
// the trace as a real run reports them.
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

// Length of one frame at 60 fps, the rate of the scenes that expect_played checks; the tests that
// run at 1000, 20 or 100 fps must not measure with it.
constexpr double kFrame = 1.0 / 60;
const char* kYellow = "[255,240,70,255]";
const char* kWhite = "[255,255,255,255]";

// One row as the player saw it.
struct Played {
    std::string speaker, speaker_rgba, line_rgba, line;
    // -1 means the event has not been seen. played_rows relies on a negative prompt to notice a
    // second showing, and the last row keeps next_row at -1 because no emptying follows it.
    double last_letter = -1, prompt = -1, next_row = -1;
};

// Splits the trace into rows at each emptying of the dialog label.
std::vector<Played> played_rows(const StoryScene& s) {
    // Walks the trace once and credits each event to the newest row. Events before the first
    // emptying of the dialog label belong to no row and are dropped, such as the hiding of objects
    // at scene start.
    std::vector<Played> rows;
    for (const Ev& e : s.trace()) {
        if (e.ev == "text" && e.obj == "Text_dialognya") {
            // One emptying does two jobs: its time closes the previous row and it opens the next
            // one.
            if (e.value.empty()) {
                if (!rows.empty()) rows.back().next_row = e.t;
                rows.emplace_back();
            } else if (!rows.empty()) {
                // The label is written again as the line grows, so overwriting both fields each
                // time leaves the complete line and the time of its last letter.
                rows.back().line = e.value;
                rows.back().last_letter = e.t;
            }
        } else if (!rows.empty()) {
            Played& r = rows.back();
            // Name and colours go to the newest row, so this reading depends on the presenter
            // emptying the line label before it writes the speaker. In the other order they would
            // land on the row before.
            if (e.ev == "text" && e.obj == "Text_nama_orang") r.speaker = e.value;
            if (e.ev == "color" && e.obj == "Text_nama_orang") r.speaker_rgba = e.rgba;
            if (e.ev == "color" && e.obj == "Text_dialognya") r.line_rgba = e.rgba;
            if (e.ev == "active" && e.obj == "Text_next_dialog" && e.value == "true") {
                // This check does not stop the parsing: after a second showing the row keeps the
                // later time and the remaining rows are still read.
                EXPECT_LT(r.prompt, 0) << "the prompt of \"" << r.line << "\" was shown twice";
                r.prompt = e.t;
            }
        }
    }
    return rows;
}

// One expected row. The flag child selects the speaker label and the colour together, and next is
// the wait in seconds from the last letter to the prompt.
struct Row {
    bool child;
    double next;
    const char* line;
};

// Compares a finished run with the table. It needs Space held through the whole dialog, since it
// expects every row but the last to be followed by the next row one frame after its prompt.
void expect_played(const StoryScene& s, const std::vector<Row>& want, const char* me, const char* daddy) {
    const std::vector<Played> rows = played_rows(s);
    // A wrong row count ends this helper before the loop, which indexes both vectors with the same
    // i. It leaves only the helper: the calling test goes on.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].line, want[i].line);
        EXPECT_EQ(rows[i].speaker, want[i].child ? me : daddy);
        EXPECT_EQ(rows[i].speaker_rgba, want[i].child ? kYellow : kWhite);
        EXPECT_EQ(rows[i].line_rgba, want[i].child ? kYellow : kWhite);
        // The prompt comes the row's delay after its last letter, never earlier; held Space
        // moves on in the next frame.
        EXPECT_GE(rows[i].prompt - rows[i].last_letter, want[i].next - 0.0015);
        // The prompt can only appear on a frame, so it may be up to one frame late. For a delay of
        // 2.5 s the accepted window is about 2.4985 to 2.5182 s.
        EXPECT_LE(rows[i].prompt - rows[i].last_letter, want[i].next + kFrame + 0.0015);
        // The last row is left out because nothing empties the label after it and its next_row is
        // still -1.
        if (i + 1 < want.size()) {
            EXPECT_NEAR(rows[i].next_row - rows[i].prompt, kFrame, 0.0015);
        }
    }
}

// Dialog 9: both speakers, rows that keep the speaker, and four different next delays.
void play_dialog_9_with_space_held(StoryScene& s) {
    // Space goes down before the dialog opens and is not released, so every prompt is answered at
    // the first chance; the one-frame gap in expect_played comes from this.
    s.hold(Key::Space);
    open_dialog(s, 9);
    // Long enough for all twelve rows: their delays alone add up to 16.5 s, and the rest leaves
    // room for typing. The check below fails if the dialog is still open by then.
    s.seconds(40);
    EXPECT_FALSE(s.utama->ada_dialog);
}

// The last constructor argument is the language: 0 gives English, 1 Indonesian and 2 Brazilian
// Portuguese. The three whole-dialog tests share speakers and delays row by row, so a change of
// timing in dialog 9 has to be made in all three tables.
TEST(DialogPresenter, WholeDialogInEnglish) {
    StoryScene s(DeviceKind::Desktop, 60, 0);
    play_dialog_9_with_space_held(s);
    expect_played(s,
                  {{false, 2.5, "Honey ? Are you scared ?"},
                   {true, 1.5, "No dad, I'm not scared"},
                   {true, 1.5, "Because I'm with you"},
                   {false, 2.5, ":)"},
                   {false, 0.5, "Yes honey, I will always protect you"},
                   {false, 1.5, "I love you very much"},
                   {true, 1.5, "I love you too, daddy"},
                   {false, 0.5, "Honey, let's pray together"},
                   {false, 0.5, "Let's pray that God will protect you, mom and dad"},
                   {true, 1.5, "Okay, daddy"},
                   {true, 0.5, "Dad, listen! The fighter aircraft is coming again !"},
                   {true, 2, "There are many fighter aircrafts ! Hahahahaha !"}},
                  "Me:", "Daddy:");
}

TEST(DialogPresenter, WholeDialogInIndonesian) {
    StoryScene s(DeviceKind::Desktop, 60, 1);
    play_dialog_9_with_space_held(s);
    expect_played(s,
                  {{false, 2.5, "Puteriku ? Apakah kamu takut ?"},
                   {true, 1.5, "Tidak ayah, aku tidak takut"},
                   {true, 1.5, "Karena aku bersama ayah"},
                   {false, 2.5, ":)"},
                   {false, 0.5, "Iya nak, ayah akan selalu melindungimu"},
                   {false, 1.5, "Ayah sangat sayang kepadamu"},
                   {true, 1.5, "Aku juga sayang sama ayah"},
                   {false, 0.5, "Nak, sekarang kita berdoa yuk"},
                   {false, 0.5, "Ayo berdoa agar Tuhan melindungi kamu, ibu dan juga ayah"},
                   {true, 1.5, "Ok ayah"},
                   {true, 0.5, "Ayah dengar ! Pesawat tempurnya datang lagi !"},
                   {true, 2, "Pesawatnya ada banyak ! Hahahahaha !"}},
                  "Saya:", "Ayah:");
}

// The texts are compared exactly, accents and spacing included. The closing laugh is one syllable
// longer here than in the other two languages, so the tables cannot share that string.
TEST(DialogPresenter, WholeDialogInBrazilianPortuguese) {
    StoryScene s(DeviceKind::Desktop, 60, 2);
    play_dialog_9_with_space_held(s);
    expect_played(s,
                  {{false, 2.5, "Querida ? Você está com medo ?"},
                   {true, 1.5, "Não, papai, não estou com medo"},
                   {true, 1.5, "Porque estou com você"},
                   {false, 2.5, ":)"},
                   {false, 0.5, "Sim, querida, eu sempre protegerei você"},
                   {false, 1.5, "Eu amo muito você"},
                   {true, 1.5, "Eu também o amo, papai"},
                   {false, 0.5, "Querida, vamos orar agora"},
                   {false, 0.5, "Vamos orar para que Deus os proteja, mamãe e papai"},
                   {true, 1.5, "Claro, papai"},
                   {true, 0.5, "Papai, ouça ! O avião de combate está chegando novamente !"},
                   {true, 2, "Há muitos aviões de combate ! Hahahahahaha !"}},
                  "Eu:", "Papai:");
}

// Times the typing alone by calling ketik_per_kata directly, without a script row or a prompt,
// first at two frame rates and then with time already on the timer.
TEST(DialogPresenter, TypingAddsOneLetterAFrameAndCarriesItsTimer) {
    const std::string line40(40, 'a');
    struct Case {
        int fps;
        double seconds;
    };
    // At 1000 fps the letter interval rules: 40 x 0.035 s = 1.4 s. At 20 fps a frame lasts 0.05 s,
    // longer than the interval, and with one letter a frame the line takes 40 x 0.05 s = 2.0 s.
    // Catching up with several letters in a frame would bring the second case down towards 1.4 s.
    for (Case c : {Case{1000, 1.4}, Case{20, 2.0}}) {
        StoryScene s(DeviceKind::Desktop, c.fps);
        s.utama->ada_dialog = true;
        s.utama->ketik_per_kata(line40, 0.035f);
        const double start = s.now();
        while (s.utama->jumlah_kata < 40) s.frames(1);
        EXPECT_NEAR(s.now() - start, c.seconds, 0.04) << c.fps << " fps";
        EXPECT_EQ(s.utama->Text_dialognya->text(), line40);
    }
    // The timer is never reset: what is left of it delays the first letter of the next line.
    StoryScene s(DeviceKind::Desktop, 100);
    s.utama->ada_dialog = true;
    s.utama->timer = 0.5f;
    s.utama->ketik_per_kata("ab", 0.035f);
    int frames = 0;
    // The cap of 100 frames, one second here, ends the loop if no letter comes, so the checks
    // below fail instead of the test hanging.
    while (s.utama->jumlah_kata == 0 && frames < 100) {
        s.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1);  // 0.5 s at 100 fps, give or take the float sum of frame times
    // The frame that uses up the leftover time adds a single letter, not a batch for the time
    // waited.
    EXPECT_EQ(s.utama->jumlah_kata, 1);
}

TEST(DialogPresenter, SpaceDoesNothingUntilThePromptShows) {
    StoryScene s;
    open_dialog(s, 0);
    s.hold(Key::Space);
    // The two one-second steps lie on either side of the prompt: five letters plus 1.5 s put it
    // after the first second and before the end of the second.
    s.seconds(1.0);  // "Dad ?" is typed; its prompt comes 1.5 s after the last letter
    s.hold(Key::Space, false);
    EXPECT_EQ(s.isi->dialog_ke, 0);
    s.seconds(1.0);
    EXPECT_TRUE(s.utama->Text_next_dialog->game_object().active_self());
    EXPECT_EQ(s.isi->dialog_ke, 0);
    s.hold(Key::Space);
    // A single frame with Space down is enough for a press. It moves on by one row and hides the
    // prompt again, which blocks further presses until the new row has been typed.
    s.frames(1);
    s.hold(Key::Space, false);
    EXPECT_EQ(s.isi->dialog_ke, 1);
    EXPECT_EQ(s.isi->dialognya, "Daddy ?");
    EXPECT_FALSE(s.utama->Text_next_dialog->game_object().active_self());
    // A count of one also shows that the full second of held Space before the prompt made no
    // click.
    EXPECT_EQ(s.events("sound", "audio_ss_suara_efek_singkat").size(), 1u);  // the click
}

TEST(DialogPresenter, HandheldNextButtonComesAfterTheDelayAndEndsDialogZero) {
    StoryScene s(DeviceKind::Handheld);
    s.ray->bisa_gerakan_player(false);  // as the ray does when it opens a dialog
    EXPECT_FALSE(s.controls_on());
    open_dialog(s, 0);
    s.next_button->click();  // hidden: nothing happens
    EXPECT_EQ(s.isi->dialog_ke, 0);
    // Dialog 0 has three rows, so the third click is the one that closes it. Each click waits for
    // the button because a click on the hidden button is ignored.
    for (int row = 0; row < 3; ++row) {
        while (!s.utama->Button_next_dialog->active_self()) s.frames(1);
        s.next_button->click();
    }
    EXPECT_FALSE(s.utama->ada_dialog);
    EXPECT_FALSE(s.utama->Panel_dialog->active_self());
    EXPECT_TRUE(s.controls_on());
    EXPECT_FALSE(s.utama->Text_next_dialog->game_object().active_self());
    // Dialog 0 ends with Daddy coming in: the door opens, then he walks to the lamp.
    const double end = s.now();
    // Covers both steps that follow the dialog: the door after 0.25 s and the start of Daddy's
    // walk.
    s.seconds(1.5);
    // Passing end as the earliest time keeps a door event from before the closing of the dialog
    // from matching.
    EXPECT_NEAR(s.first("anim", "anim_cc_pintu", "2", end).t - end, 0.25, kFrame + 0.002);
    EXPECT_TRUE(s.ayah->gerak);
    EXPECT_EQ(s.ayah->targetnya, s.ayah->lok_1);
    // Four clicks were made but only three sounded: the one on the hidden button was silent.
    EXPECT_EQ(s.events("sound", "audio_ss_suara_efek_singkat").size(), 3u);
}

// Ends the dialog at the cursor as the last press of next does.
void end_dialog(StoryScene& s, int id_dialog) {
    // Sets by hand the state in which the last row is waiting for its press. With akhir_dialog
    // true, fungsi_button_next_dialog closes the dialog instead of moving on, and id_dialog
    // decides what follows.
    s.isi->id_dialog = id_dialog;
    s.isi->akhir_dialog = true;
    s.utama->ada_dialog = true;
    s.utama->Panel_dialog->set_active(true);
    // Controls off and a comment on screen give the closing something to undo, so the tests can
    // see that it hands back the controls and clears the text.
    s.ray->bisa_gerakan_player(false);
    s.ray->Text_komentar->set_text("a comment");
    s.utama->fungsi_button_next_dialog();
}

TEST(DialogPresenter, DialogsOneAndFiveMakeTheCurtainUsableFiveSecondsLater) {
    for (int dialog : {1, 5}) {
        StoryScene s;
        // Starts as true so that its change to false can be seen. It must fall together with the
        // curtain's tag, not when the dialog closes.
        s.ray->sekali_aksi = true;
        end_dialog(s, dialog);
        EXPECT_TRUE(s.controls_on());
        // 4.9 s and then 5.1 s enclose the five-second wait; the first pair of checks catches a
        // curtain released too early, the second one released too late.
        s.seconds(4.9);
        EXPECT_EQ(s.curtain->tag(), "Untagged") << dialog;
        EXPECT_TRUE(s.ray->sekali_aksi);
        s.seconds(0.2);
        EXPECT_EQ(s.curtain->tag(), "dialog") << dialog;
        EXPECT_FALSE(s.ray->sekali_aksi);
    }
}

TEST(DialogPresenter, DialogNineAndAboveOnlyCloseAndHandBack) {
    for (int dialog : {9, 12}) {
        StoryScene s;
        const size_t before = s.trace().size();
        end_dialog(s, dialog);
        EXPECT_FALSE(s.utama->ada_dialog);
        EXPECT_FALSE(s.utama->Panel_dialog->active_self());
        EXPECT_TRUE(s.controls_on());
        EXPECT_EQ(s.ray->Text_komentar->text(), "");
        EXPECT_TRUE(s.utama->crosshair->active_self());
        // Taken after the press, so what the closing itself writes is not counted; only something
        // started by it could make the trace longer during the next 30 s.
        const size_t after_press = s.trace().size();
        s.seconds(30);
        EXPECT_EQ(s.trace().size(), after_press) << "dialog " << dialog << " set something going";
        // Guards the comparison above: the press did write to the trace, so the equal sizes do not
        // come from a trace that records nothing.
        EXPECT_GT(after_press, before);
        EXPECT_FALSE(s.utama->lg_ada_pertanyaan);
    }
}

TEST(DialogPresenter, StopLineAimsDaddysHeadAndShakesTheCamera) {
    StoryScene s;
    s.isi->go_to(2, 2);
    const double start = s.now();
    // Shows the row through the presenter, not just the script, because the test also needs the
    // speaker label. The head aim is already at full weight before any frame has run; the stop
    // sound and the shake follow 0.1 s later.
    s.utama->munculkan_dialognya();
    EXPECT_EQ(s.utama->Text_nama_orang->text(), "Daddy:");
    EXPECT_EQ(s.ayah->head_aim[0]->weight(), 1.0f);
    s.seconds(0.2);
    const Ev stop = s.first("sound", "audio_ss_singkat", "suara_stop");
    // A negative time stands for an event that was not found. The test ends here then, since the
    // checks below calculate with this time.
    ASSERT_GE(stop.t, 0);
    // The shake began with the sound and has run down by the frames since.
    EXPECT_NEAR(s.cutscene->shakeDuration, 1.0 - (s.now() - stop.t), 1e-4);
    EXPECT_NEAR(stop.t - start, 0.1, kFrame + 0.002);
    // The tense ambience starts with the row.
    EXPECT_NEAR(s.first("sound", "audio_ss_musik", "suara_suasana_tegang_1").t, start, 0.001);
}

TEST(DialogPresenter, LineWithNothingToTypeStillOffersNext) {
    StoryScene s;
    open_dialog(s, 10);  // no such dialog: the line stays empty
    // A cursor without a row leaves the default delay of 0.5 s, so 0.6 s is just enough for the
    // prompt. An empty line must count as fully typed, or the player could not move on.
    s.seconds(0.6);
    EXPECT_TRUE(s.utama->Text_next_dialog->game_object().active_self());
}

TEST(DialogPresenter, SceneStartSetsTheDateAndTheDevice) {
    struct Case {
        int lang;
        const char* date;
    };
    // Language 3 is none of the supported ones and leaves "(date)" in the label.
    for (Case c : {Case{0, "February 2020"}, Case{1, "Februari 2020"}, Case{2, "Fevereiro de 2020"}, Case{3, "(date)"}}) {
        StoryScene s(DeviceKind::Desktop, 60, c.lang);
        EXPECT_EQ(s.utama->Text_panel_hitam->text(), c.date);
    }
    StoryScene s;
    EXPECT_EQ(s.first("time_scale", "", "").value, "1");
    // Looks at the first activity event of each object with any value, so it fails if one of them
    // is shown before it has been hidden.
    for (const char* hidden : {"Panel_game_over_pesan", "Panel_dialog", "layar_video", "Panel_pilihan_jawaban",
                               "Image_border_text", "text_back_to_menu", "Button_back_to_menu", "camera_cutscene"})
        EXPECT_EQ(s.first("active", hidden, "").value, "false") << hidden;
    EXPECT_EQ(s.first("text", "text_quote", "").value, "");
    EXPECT_EQ(s.utama->id_perangkat, 1);
    EXPECT_EQ(s.utama->cameranya, s.camera_PC);
    StoryScene handheld(DeviceKind::Handheld);
    EXPECT_EQ(handheld.utama->id_perangkat, 0);
    EXPECT_EQ(handheld.utama->cameranya, handheld.camera_HP);
    // Neither: no camera is chosen, and the ending still runs without one.
    StoryScene other(DeviceKind::Console);
    EXPECT_EQ(other.utama->cameranya, nullptr);
    // A console gets the same id as a handheld, so the id alone does not tell them apart; only the
    // camera, which stays null here, does.
    EXPECT_EQ(other.utama->id_perangkat, 0);
    other.engine.scene()->scheduler().start(other.utama->proses_ending());
    other.seconds(2);
    EXPECT_TRUE(other.utama->videoPlayer->is_playing());
}

// ---------------------------------------------------------------- the script

int count(const std::vector<Ev>& evs, const std::string& value) {
    int n = 0;
    for (const Ev& e : evs) n += e.value == value;
    return n;
}

// Runs only the script for one row: it writes speaker, line and delays and starts the row's
// actions, while the presenter neither types the line nor shows the panel. Tests can therefore
// jump to any row in any order.
void fill(StoryScene& s, int dialog, int row) {
    s.isi->go_to(dialog, row);
    s.isi->isi_dialog();
}

// Rows 2 and 6 of dialog 2 share one latch: either starts its sequence only while the latch is
// clear, and row 4 clears it. Row 3 ignores it. Each block builds its own scene so that no latch
// carries over.
TEST(DialogScript, OnceLatchOfDialogTwo) {
    {  // row 2 twice: sequence 1 (the cutscene camera) once
        StoryScene s;
        fill(s, 2, 2);
        fill(s, 2, 2);
        s.seconds(2);
        EXPECT_EQ(count(s.events("active", "camera_cutscene"), "true"), 1);
        EXPECT_TRUE(s.cutscene->nengok_atas);
    }
    {  // row 3 twice: sequence 2 (Daddy walks to his third point) twice
        StoryScene s;
        fill(s, 2, 3);
        fill(s, 2, 3);
        s.seconds(1);
        EXPECT_EQ(count(s.events("anim", "ayah"), "5"), 2);
        EXPECT_EQ(s.ayah->targetnya, s.ayah->lok_3);
    }
    {  // row 6 right after row 2: the latch is still set, nothing starts
        StoryScene s;
        fill(s, 2, 2);
        s.seconds(2);
        fill(s, 2, 6);
        s.seconds(3);
        // Both effects of row 6 are missing, the sitting down and the music fade, so the latch
        // blocks the whole action and not just the animation.
        EXPECT_EQ(count(s.events("anim", "ayah"), "4"), 0);
        EXPECT_FALSE(s.isi->fade_out_musik);
    }
    {  // row 4 clears it, so row 6 starts sequence 3: Daddy sits down
        StoryScene s;
        fill(s, 2, 2);
        fill(s, 2, 4);
        fill(s, 2, 6);
        // The fade flag is set as soon as the row is filled, before any frame runs, while the
        // sitting down needs time to play out.
        EXPECT_TRUE(s.isi->fade_out_musik);
        s.seconds(3);
        EXPECT_EQ(count(s.events("anim", "ayah"), "4"), 1);
    }
}

TEST(DialogScript, RightAndWrongRowsOfDialogsThreeToFive) {
    // right goes to aku_jawab_benar and answer to jawabanku, the two values a real answer leaves
    // behind. The answer text matters only where the line repeats it: "Gecko" in dialog 5 becomes
    // "Gecko ? Incorrect, honey".
    struct Case {
        int dialog, row;
        bool right;
        int lang;
        const char* answer;
        const char* speaker;
        const char* line;
        float next;
    };
    const Case cases[] = {
        {3, 0, true, 0, "", "Ayah:", "Yes, it is", 0.5f},
        {3, 0, false, 1, "", "Ayah:", "Bukan, kamu salah", 0.5f},
        {3, 1, false, 2, "", "Ayah:", "A resposta correta é gato", 0.5f},
        {3, 2, true, 0, "", "Saya:", "Hurray... :)", 0.5f},
        {3, 2, false, 0, "", "Saya:", "Hahahahaha", 1.5f},
        {4, 0, true, 0, "", "Ayah:", "Correct !", 0.5f},
        {4, 0, false, 0, "Mommy", "Ayah:", "Mommy ?", 0.5f},
        {4, 0, false, 1, "Ibu", "Ayah:", "Ibu ?", 0.5f},
        {4, 0, false, 2, "Mãe", "Ayah:", "Mãe ?", 0.5f},
        {4, 0, false, 9, "Mommy", "Ayah:", "Mommy ?", 0.5f},  // one text for every language value
        {4, 1, false, 0, "", "Ayah:", "The correct answer is duck", 0.5f},
        {4, 2, true, 0, "", "Saya:", "Yippee :)", 0.5f},
        {4, 2, false, 0, "", "Saya:", "Hahahahaha", 2.0f},
        {5, 0, true, 2, "", "Ayah:", "Você está certa, meu lindo anjo", 0.5f},
        {5, 0, false, 0, "Gecko", "Ayah:", "Gecko ? Incorrect, honey", 0.5f},
        {5, 0, false, 1, "Tokek", "Ayah:", "Tokek ? Kamu salah, sayang", 0.5f},
        {5, 0, false, 2, "Lagartixa", "Ayah:", "Lagartixa ? Incorreto, querida", 0.5f},
        {5, 1, false, 0, "", "Ayah:", "The correct answer is dog", 0.5f},
        {5, 2, true, 0, "", "Saya:", "Hahahahaha", 2.0f},
        {5, 2, false, 0, "", "Saya:", "Hahahahaha", 2.0f},
    };
    // All cases share this scene, so each row has to overwrite the speaker, line and delays of the
    // case before it.
    StoryScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " row " + std::to_string(c.row) + (c.right ? " right" : " wrong") +
                     " language " + std::to_string(c.lang));
        // Must come before fill, because the text is chosen at the moment the row is filled.
        s.set_language(c.lang);
        s.utama->aku_jawab_benar = c.right;
        s.isi->jawabanku = c.answer;
        fill(s, c.dialog, c.row);
        EXPECT_EQ(s.isi->nama_orang, c.speaker);
        EXPECT_EQ(s.isi->dialognya, c.line);
        EXPECT_FLOAT_EQ(s.utama->durasi_muncul_tombol_next, c.next);
        EXPECT_FLOAT_EQ(s.utama->durasi_perkata, 0.035f);
        EXPECT_FALSE(s.isi->akhir_dialog);
    }
}

TEST(DialogScript, LanguageIsReadForEveryRowAndAnUnknownOneKeepsTheLine) {
    StoryScene s(DeviceKind::Desktop, 60, 0);
    fill(s, 2, 0);
    EXPECT_EQ(s.isi->dialognya, "What's going on outside ?");
    s.set_language(2);
    fill(s, 2, 1);
    EXPECT_EQ(s.isi->dialognya, "Eu também quero ver");
    s.set_language(5);
    // The speaker is still written for an unsupported language; only the line keeps its old text,
    // here the one from row 1.
    fill(s, 2, 5);
    EXPECT_EQ(s.isi->dialognya, "Eu também quero ver");  // three versions, none for 5
    EXPECT_EQ(s.isi->nama_orang, "Saya:");
    fill(s, 2, 4);
    EXPECT_EQ(s.isi->dialognya, "......");  // one text for all
    EXPECT_FLOAT_EQ(s.utama->durasi_perkata, 0.35f);
    // No row at the cursor: only the defaults are written.
    fill(s, 0, 3);
    EXPECT_EQ(s.isi->dialognya, "......");
    EXPECT_FLOAT_EQ(s.utama->durasi_perkata, 0.035f);
    EXPECT_FLOAT_EQ(s.utama->durasi_muncul_tombol_next, 0.5f);
    EXPECT_FALSE(s.isi->akhir_dialog);
    // The speaker label of an unknown language is the key itself.
    s.utama->munculkan_dialognya();
    EXPECT_EQ(s.utama->Text_nama_orang->text(), "Saya:");
}

TEST(DialogScript, LastRowsAndTheirActions) {
    StoryScene s;
    fill(s, 8, 7);
    EXPECT_TRUE(s.isi->akhir_dialog);
    EXPECT_EQ(s.face(), "mat_ayah_nyala");
    EXPECT_TRUE(s.isi->fade_out_musik);
    fill(s, 9, 3);
    EXPECT_EQ(s.face(), "mat_mulut_senyum");
    fill(s, 2, 12);
    EXPECT_EQ(s.ayah->anim_cc_ayah->get_integer("aksi"), 6);
    // Dialog 9's last row: the child's delayed laugh and the second attack, at once.
    const double t = s.now();
    fill(s, 9, 11);
    EXPECT_TRUE(s.isi->akhir_dialog);
    EXPECT_NEAR(s.first("sound", "audio_ss_suara_efek_singkat", "suara_serangan_2").t, t, 0.001);
    s.seconds(2.1);
    EXPECT_NEAR(s.first("sound", "audio_ss_singkat", "suara_ketawa_anak_4").t - t, 2.0, kFrame + 0.002);
}

}  // namespace
}  // namespace kamar::testing
