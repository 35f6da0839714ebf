#pragma once
// The labels of a scene whose words are rows of assets/text/interface.txt (the touch buttons,
// the hints, the pause panel, the splash), in the saved language: set as the scene starts, and
// again whenever the language or a key a hint names changes. A language value outside 0 to 2
// leaves every label as it is.
#include <string>
#include <string_view>
#include <vector>

#include "common/KeyHints.h"
#include "frontend/PadHints.h"
#include "platform/Behaviour.h"

namespace kamar {

class Label;

// The rows of interface.txt, by the labels that show them.
namespace interface_text {
inline constexpr const char* kFile = "text/interface.txt";
inline constexpr const char* splash_title = "Text_judul";
inline constexpr const char* splash_date = "Text_malam";
inline constexpr const char* run = "Text_button_run";
inline constexpr const char* interact = "Text_button_interact";
inline constexpr const char* pause_button = "Text_button_pause";
inline constexpr const char* next_hint = "Text_next_dialog";
inline constexpr const char* next_button = "Text_button_next_dialog";
inline constexpr const char* back_hint = "text_back_to_menu";
inline constexpr const char* back_button = "Text_button_back_to_menu";
inline constexpr const char* pause_title = "Text_pause";
inline constexpr const char* sensitivity = "Text_sensitivity";
inline constexpr const char* reset_sensitivity = "Text_reset_sensitivity";
inline constexpr const char* resume = "Text_resume";
inline constexpr const char* to_main_menu = "Text_ke_main_menu";
inline constexpr const char* english = "Text_bahasa_inggris";
inline constexpr const char* indonesian = "Text_bahasa_indonesia";
inline constexpr const char* portuguese = "Text_bahasa_brazil";
inline constexpr const char* ok_rating = "Text_ok_rating";
inline constexpr const char* ok_reset = "Text_delete";
inline constexpr const char* fps = "Text_fps";  // "{fps}" is the figure
inline constexpr const char* kRows[] = {
    splash_title, splash_date, run, interact, pause_button, next_hint, next_button, back_hint, back_button,
    pause_title, sensitivity, reset_sensitivity, resume, to_main_menu,
    english, indonesian, portuguese, ok_rating, ok_reset, fps,
};
}  // namespace interface_text

class LabelTexts : public Behaviour {
public:
    // `label` shows `row`; a hint also names the key of `key` where its text says "{key}".
    void add(Label& label, std::string row, const hints::HintedAction* key = nullptr);

    void start() override;
    void update() override;

    // The row's text in a language, with the key filled in where it names one; nullptr when the
    // file has no such row.
    static const std::string* text(std::string_view row, int language);
    // Reads and checks interface.txt once: every row above, in the three languages. The
    // problems found, one line each, naming the file; the game checks this at start.
    static std::vector<std::string> check_texts();

private:
    struct Entry {
        Label* label;
        std::string row;
        const hints::HintedAction* key;
        bool has_text = false;  // the row has a text in the language
        std::string wanted;     // what the label shows: the text, its key filled in
    };
    void show();

    std::vector<Entry> labels_;
    PadHints::Made made_;  // what the wanted texts were made from
};

}  // namespace kamar
