#pragma once
// The dialog history: every line said so far with its speaker, in a panel the player opens with
// L, the pad's button or the on-screen button of a handheld, and reads back through with the
// wheel, the arrow and page keys or a drag. The game stands still while it is open, as it does
// under the pause panel; Escape or the panel's button closes it.
#include <string>
#include <vector>

#include "frontend/PadHints.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Label;
class RectTransform;
class setting_player;
struct StoryTexts;

class DialogHistory : public Behaviour {
public:
    struct Entry {
        std::string speaker;  // the speaker key, as the script holds it ("Saya:", "Ayah:", "xxx")
        std::string line;     // as it was shown
    };
    // One row of the panel: the speaker's name over the line.
    struct Row {
        GameObject* row = nullptr;
        Label* speaker = nullptr;
        Label* line = nullptr;
    };
    // Where an entry goes in the list: `top` reference pixels under its top edge, `height` tall.
    struct Placed {
        int entry = 0;
        float top = 0, height = 0;
    };

    GameObject* panel_riwayat = nullptr;      // over everything while open
    Label* Text_judul_riwayat = nullptr;      // the title
    Label* Text_petunjuk_riwayat = nullptr;   // the desktop's hint in the dialog box: its key
    Label* Text_riwayat_kosong = nullptr;     // while nothing was said yet
    Label* Text_tutup_riwayat = nullptr;      // the close button's label
    GameObject* Button_riwayat = nullptr;     // the on-screen button of handhelds
    Label* Text_button_riwayat = nullptr;
    RectTransform* daftar = nullptr;          // the list's area; the rows are its children
    RectTransform* penggeser = nullptr;       // the scroll bar's thumb, inside its track
    std::vector<Row> rows;
    setting_player* setting_Player = nullptr;  // pauses the game while the panel is open

    void awake() override;
    void update() override;
    // The panel's own words in the language `bahasa` (the scene sets them as it builds), and
    // the hint with the key that opens it.
    void set_texts(const StoryTexts& teks, int bahasa);

    // A line was shown in the dialog.
    void tambah(std::string speaker, std::string line);
    const std::vector<Entry>& entries() const { return entries_; }

    bool is_open() const;
    // Opens on the latest lines, unless the game is paused already.
    void open();
    void close();
    // Moves the list by `entries` lines (later ones for a positive count), within its ends.
    void scroll(int entries);
    // The list dragged `up` reference pixels (down when negative).
    void drag(float up);
    int first_shown() const { return first_; }
    int shown_count() const { return shown_; }

    // The letters' height of the names above the lines, and each row's height for a line of
    // `letters` characters `width` wide (a guess on the wide side: a line breaks at spaces).
    static float name_pixels(float pixels) { return pixels * 0.9f; }
    static float row_height(int letters, float pixels, float width);
    // The entries from `first` that fit whole in `height` (the first one always, cut if need be).
    static std::vector<Placed> lay_out(const std::vector<int>& letters, int first, float pixels, float width,
                                       float height);
    // The first entry of the last page: from it on, everything to the end fits.
    static int last_page(const std::vector<int>& letters, float pixels, float width, float height);

private:
    void show_hint(const StoryTexts& teks, int bahasa);
    // The hint as last made, and what from.
    PadHints::Made hint_made_;
    const StoryTexts* hint_texts_ = nullptr;
    int hint_language_ = -1;
    const std::string* hint_ = nullptr;  // its text in the language, none when it has none
    std::string hint_filled_;
    void show();
    bool pressed_key() const;
    std::vector<int> letter_counts() const;
    float pixels() const;

    const StoryTexts* teks_ = nullptr;
    std::vector<Entry> entries_;
    int first_ = 0;
    int shown_ = 0;
    float dragged_ = 0;
    Vec2 laid_for_{0};    // the list's size the rows were laid out for
    float laid_pixels_ = 0;  // and the letters' height
};

}  // namespace kamar
