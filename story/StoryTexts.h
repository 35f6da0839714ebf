#pragma once
// The story's texts and the dialog script, read from the plain files under assets/text/ so that a
// translator can correct a line without touching the code:
//   dialog.txt     the ten dialogs: rows, speakers, timings, right/wrong versions, actions
//   quiz.txt       the choice panel of the sound-guessing game
//   ending.txt     the closing messages, the headline and the video subtitles
//   presenter.txt  speaker names and the date on the black panel
//   comments.txt   what the child says about her keepsakes
// Each file is a list of sections, "[name]" on a line, followed by "key: value" lines;
// lines starting with "#" are comments. The header of each file explains its keys.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/TextTable.h"
#include "platform/TextSections.h"

namespace kamar {

class Engine;

// One thing a dialog row sets going when it is shown.
struct DialogAction {
    enum class Kind {
        Music,         // start music `clip`
        FadeOutMusic,  // set fade_out_musik
        ClearSekali,   // clear the once-latch
        Staging,       // start staging sequence `a`
        StagingOnce,   // if the latch is clear: set it and start staging sequence `a`
        Head,          // Daddy's head aim: target `a`, weight `b`
        Face,          // Daddy's face `a`
        DaddyAksi,     // Daddy's animation "aksi" = `a`
        BombLight,     // start the bomb-light sequence `a`
        LaughLater,    // laugh `a` after `seconds`
        OneShot,       // play `clip` once on the short-sound source
        SecondAttack,  // start the second attack
        Shake,         // shake the camera as Daddy shouts
    };
    Kind kind;
    std::string clip;
    int a = 0;
    int b = 0;
    float seconds = 0;
};

// What the story does once a dialog is over, read from its last row.
struct AfterDialog {
    enum class Kind {
        Scenario,      // start scenario step `n`
        CurtainLater,  // the curtain can be talked to again after `seconds`
        Quiz,          // ask question `n`
        PlayerCamera,  // back to the player's camera, and the player moves again
        FirstBomb,     // the first attack
    };
    Kind kind;
    int n = 0;
    float seconds = 0;
};

struct DialogRow {
    enum class Variant { Any, Right, Wrong };
    int dialog = 0;
    int row = 0;
    Variant variant = Variant::Any;
    std::optional<std::string> speaker;  // none: the speaker stays as it was
    Localized line;                      // "{jawabanku}" stands for the chosen answer
    float per_letter = 0.035f;
    float next = 0.5f;
    bool last = false;
    std::vector<DialogAction> actions;     // as the row is shown
    std::vector<DialogAction> once_shown;  // once its line is on screen, the speaker named
    std::vector<AfterDialog> after;        // on the last row: once the dialog is closed
};

// Where a choice's own text goes in its hint.
inline constexpr std::string_view kChoiceSlot = "{choice}";

struct QuizTexts {
    Localized question;       // Text_pertanyaan
    Localized repeat_hint;    // Text_replay
    Localized repeat_button;  // Text_button_repeat
    Localized choice_hint;    // a choice on the desktop: "{key}" and "{choice}" filled in
    // choices[question - 1][0, 1, 2] = A, B, C
    std::array<std::array<Localized, 3>, 5> choices;
};

struct EndingTexts {
    std::array<Localized, 4> messages;
    Localized headline;
    struct Subtitle {
        Localized text;              // a language without a text sets nothing
        std::optional<float> shown;  // none: the last step
    };
    std::vector<Subtitle> subtitles;
};

struct PresenterTexts {
    Localized date;
    std::vector<std::pair<std::string, Localized>> speakers;  // by speaker key
    std::vector<std::pair<std::string, Localized>> history;   // the dialog history's words, by key
};

// The story's ten dialogs, 0 to 9, and the keepsakes of the room that the child comments on.
inline constexpr int kDialogCount = 10;
inline constexpr std::array<const char*, 5> kKeepsakes = {"boneka_beruang", "boneka_kelinci", "gambar_1", "gambar_2",
                                                          "gambar_3"};

struct StoryTexts {
    std::vector<DialogRow> dialog;
    QuizTexts quiz;
    EndingTexts ending;
    PresenterTexts presenter;
    std::vector<std::pair<std::string, Localized>> comments;  // by keepsake object name
    std::vector<std::pair<std::string, Localized>> names;     // what the prompt calls an object
    std::vector<std::pair<std::string, Localized>> prompts;   // the prompt, by device: handheld, desktop

    // The row at the cursor; rows with two versions are chosen by the last answer.
    const DialogRow* row(int id_dialog, int dialog_ke, bool aku_jawab_benar) const;
    // The row a dialog ends on (its "after:" lines say what comes next), or nullptr.
    const DialogRow* last_row(int id_dialog, bool aku_jawab_benar) const;
    const Localized* speaker(std::string_view key) const;
    // The dialog history's words: "title", "hint", "empty", "close", "button".
    const Localized* history_text(std::string_view key) const;
    const Localized* comment(std::string_view object_name) const;
    const Localized* name(std::string_view object_name) const;
    const Localized* prompt(std::string_view device) const;
    // False with the file's name when a keepsake of the room has no comment.
    bool check_comments(std::string& error) const;

    // Read from assets/text/. False, with a message naming the file and line, if a file is
    // missing or wrong: a section or key the story needs is not there, a number is not a
    // number of seconds in range, a dialog does not reach its last row.
    bool load(std::string& error);
    // The same from the files' contents (tests).
    bool parse(std::string_view dialog_txt, std::string_view quiz_txt, std::string_view ending_txt,
               std::string_view presenter_txt, std::string_view comments_txt, std::string& error);

    // The tables every behaviour of the story reads, loaded on first use. If they cannot be read
    // the run fails with a clear message and the story gets empty tables.
    static const StoryTexts& shared(Engine& engine);
    // Loads the shared tables now (the program does it at start); false with the message.
    static bool load_shared(std::string& error);
};

// The sections of one of the files; false with the first mistake's place and what it is.
bool parse_text_sections(std::string_view text, std::string_view file, std::vector<TextSection>& out,
                         std::string& error);

}  // namespace kamar
