#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/KeyBindings.h"
#include "frontend/TextTable.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Image;
class Label;

// The player's options as the settings panel shows and changes them, a row each, on pages
// (Sound, Text, Picture, Controls, Keys). At start the saved volumes are put on the mix and the
// saved keys on the input; each change takes effect at once, is saved at once and reported as a
// `setting` trace event. The other options take effect where the game reads them from the
// store. Without a panel it only puts the saved volumes and keys in place.
//
// The Keys page lists the actions the player can bind: pressing one's key waits for the next
// key ("press a key"); Escape cancels, and a key another action has is swapped with it.
class OptionSettings : public Behaviour {
public:
    // How a row shows its option: a number moved by - and +, one of a few named values moved
    // by < and >, or one button that turns it on and off.
    enum class Kind { Range, Choice, Toggle };
    enum Page { Sound, Text, Picture, Controls, Keys, kPages };
    struct Row {
        const char* key;  // one of saved::kOptions
        Kind kind;
        Page page;
        int step;  // one press of - or + on a range
    };
    static constexpr int kVolumes = 4;  // the first rows: master, music, voice, effects
    static constexpr Row kRows[] = {
        {"vol_master", Kind::Range, Sound, 10},        {"vol_music", Kind::Range, Sound, 10},
        {"vol_voice", Kind::Range, Sound, 10},         {"vol_effects", Kind::Range, Sound, 10},
        {"text_speed", Kind::Choice, Text, 1},         {"text_size", Kind::Choice, Text, 1},
        {"reduce_flashes", Kind::Toggle, Picture, 1},  {"camera_shake", Kind::Toggle, Picture, 1},
        {"brightness", Kind::Range, Picture, 10},      {"fps_overlay", Kind::Toggle, Picture, 1},
        {"invert_look", Kind::Toggle, Controls, 1},
    };
    static constexpr int kRowCount = int(std::size(kRows));
    // The text rows of assets/text/settings.txt: a page's tab, an option's name, a named value
    // ("Text_text_speed_0", ...), and the toggles' two states.
    static std::string page_row(int page);
    static std::string name_row(int row);
    static std::string value_row(int row, int value);
    static constexpr const char* kOnRow = "Text_setting_on";
    static constexpr const char* kOffRow = "Text_setting_off";
    static constexpr const char* kPressKeyRow = "Text_press_a_key";
    static constexpr const char* kDefaultKeysRow = "Text_keys_default";
    static std::string action_row(int action);  // "Text_key_" + the action's name

    GameObject* panel = nullptr;
    Label* title = nullptr;
    Label* back = nullptr;
    Label* open_label = nullptr;  // the button that opens the panel, where it is ours to name
    std::array<GameObject*, kPages> pages{};
    std::array<Label*, kPages> tabs{};
    std::array<Image*, kPages> tab_faces{};
    std::array<Label*, kRowCount> names{};
    std::array<Label*, kRowCount> values{};
    std::array<Label*, bindings::kCount> key_names{};
    std::array<Label*, bindings::kCount> keys{};  // the key of each action, on its button
    Label* default_keys = nullptr;
    std::function<void()> on_back;  // the Back button, after the panel has closed
    // Colours of the tab of the page shown and of the others.
    Color tab_color{0, 0, 0, 1}, tab_color_current{1, 1, 1, 1};

    void start() override;
    void update() override;
    void on_disable() override;

    // The row of an option's key, or -1.
    static int row_of(const char* key);
    // A row's value, within its option's range.
    int value(int row) const;
    // A press on a row: a range moves by `delta` steps, a choice by `delta` values, both held
    // within the range; a toggle turns over whatever `delta` is. Saved and reported only when
    // the value changed.
    void change(int row, int delta);
    // Waits for the key the player wants for an action (an index of bindings::kActions).
    void start_remap(int action);
    int remapping() const { return remapping_; }  // the action waiting for its key, or -1
    // Every action back to the game's own key.
    void restore_keys();
    int page() const { return page_; }
    void show_page(int page);
    void open();
    void close();

    // Reads assets/text/settings.txt into `texts`; what is wrong or missing, one line each.
    static std::vector<std::string> load_texts(TextTable& texts);
    // The rows the panel needs and `texts` lacks, one line each.
    static std::vector<std::string> check_texts(const TextTable& texts);

private:
    void apply(int row, bool report);
    void show_value(int row);
    void show_texts();
    void show_keys();
    void end_remap();
    void keys_changed(const std::vector<bindings::Change>& changes);
    const std::string* text(const std::string& row) const;
    TextTable texts_;
    int page_ = Sound;
    int remapping_ = -1;
    std::uint64_t remap_frame_ = 0;  // the frame the wait began: its own keys do not count
    bool release_keys_ = false;      // the wait ended: the keys go back to the menus next frame
};

}  // namespace kamar
