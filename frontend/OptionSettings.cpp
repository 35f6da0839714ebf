/*
 * Drives the settings panel from the saved store: a press changes the stored value first, then the
 * mix, the labels and the trace follow from what the store holds. A row's index in kRows links its
 * saved key, page and labels through change, apply and show_value. start loads the texts, so it
 * must run before the panel is opened. Rebinding spans frames: start_remap takes the keys from the
 * menus, update waits for one, and end_remap leaves the release to a later update.
 */
#include "frontend/OptionSettings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/SavedSettings.h"
#include "frontend/KeyNames.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

constexpr const char* kTextFile = "text/settings.txt";
// Indexed by Page, so the order must follow the enum; a page added there without a row here would
// leave a null name.
constexpr const char* kPageRows[OptionSettings::kPages] = {"Text_page_sound", "Text_page_text", "Text_page_picture",
                                                          "Text_page_controls", "Text_page_keys"};
constexpr const char* kTitleRow = "Text_settings";
constexpr const char* kBackRow = "Text_settings_back";
constexpr const char* kOpenRow = "Text_tombol_pengaturan";

// Relies on each key in kRows naming a saved option; a new row needs its option there first.
const saved::Option& option_of(int row) { return *saved::find_option(OptionSettings::kRows[row].key); }

}  // namespace

std::string OptionSettings::page_row(int page) { return kPageRows[page]; }
std::string OptionSettings::name_row(int row) { return std::string("Text_") + kRows[row].key; }
std::string OptionSettings::value_row(int row, int value) { return name_row(row) + "_" + std::to_string(value); }
std::string OptionSettings::action_row(int action) { return std::string("Text_key_") + bindings::kActions[action].name; }

int OptionSettings::row_of(const char* key) {
    for (int i = 0; i < kRowCount; ++i)
        if (std::strcmp(kRows[i].key, key) == 0) return i;
    return -1;
}

std::vector<std::string> OptionSettings::load_texts(TextTable& texts) {
    std::vector<std::string> problems;
    texts = TextTable::load(kTextFile, problems);
    for (std::string& p : check_texts(texts)) problems.push_back(std::move(p));
    return problems;
}

std::vector<std::string> OptionSettings::check_texts(const TextTable& texts) {
    std::vector<std::string> problems;
    std::vector<std::string> rows(std::begin(kPageRows), std::end(kPageRows));
    for (const char* r : {kTitleRow, kBackRow, kOpenRow, kOnRow, kOffRow, kPressKeyRow, kDefaultKeysRow}) rows.push_back(r);
    for (int a = 0; a < bindings::kCount; ++a) rows.push_back(action_row(a));
    for (int i = 0; i < kRowCount; ++i) {
        rows.push_back(name_row(i));
        if (kRows[i].kind != Kind::Choice) continue;
        const saved::Option& o = option_of(i);
        // Both ends count: an option from 0 to 2 needs three rows, ending in _0, _1 and _2.
        for (int v = o.min; v <= o.max; ++v) rows.push_back(value_row(i, v));
    }
    // (A section without all three languages is no row: the reading told it already.)
    for (const std::string& row : rows)
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    return problems;
}

void OptionSettings::start() {
    // Done before the panel test, so a scene without a panel still plays at the saved levels; with
    // report set, these four values are traced at each start too.
    for (int i = 0; i < kVolumes; ++i) apply(i, true);
    bindings::apply(store(), engine().input());
    engine().input().capture_keys(false);  // a wait the scene before left unfinished
    if (!panel) return;
    // A text that cannot be found leaves its label as the scene made it; the log says why.
    for (const std::string& p : load_texts(texts_)) engine().warn("settings texts: " + p);
    show_texts();
    show_page(Sound);
    panel->set_active(false);
}

int OptionSettings::value(int row) const { return saved::option(store(), option_of(row)); }

void OptionSettings::change(int row, int delta) {
    const saved::Option& o = option_of(row);
    const int now = value(row);
    int next = now;
    switch (kRows[row].kind) {
        case Kind::Range: next = now + delta * kRows[row].step; break;
        case Kind::Choice: next = now + delta; break;
        case Kind::Toggle: next = now == o.min ? o.max : o.min; break;
    }
    // Clamping comes before the comparison, so a press at the end of the range gives next == now
    // and nothing is saved, applied or traced. With a step of 10 and a top of 100, 95 goes to 100,
    // not 105.
    next = std::clamp(next, o.min, o.max);
    if (next == now) return;
    // Saved first, because apply reads the value back from the store.
    store().set_int(o.key, next);
    apply(row, true);
}

void OptionSettings::apply(int row, bool report) {
    const int v = value(row);
    // Rows past the volumes get no audio here, so the switch below sees just 0 to 3; without an
    // audio system the label and the trace still follow.
    AudioSystem* audio = row < kVolumes ? engine().audio() : nullptr;
    if (audio) {
        const float gain = float(v) / 100.0f;
        using G = AudioSystem::Group;
        // The case numbers are row indices, so the first four entries of kRows must stay in this
        // order.
        switch (row) {
            case 0: audio->master = gain; break;
            case 1: audio->volume(G::Music) = gain; break;
            case 2: audio->volume(G::Voice) = gain; break;
            default:
                // The night's murmur is an effect to the player.
                audio->volume(G::Effects) = gain;
                audio->volume(G::Ambience) = gain;
                break;
        }
    }
    show_value(row);
    if (report) engine().trace().event("setting").str("key", kRows[row].key).integer("value", v);
}

const std::string* OptionSettings::text(const std::string& row) const {
    return texts_.text(row, store().get_int(saved::id_bahasa));
}

void OptionSettings::show_value(int row) {
    Label* label = values[size_t(row)];
    if (!label) return;
    const int v = value(row);
    const std::string* named = nullptr;
    switch (kRows[row].kind) {
        case Kind::Range: break;
        case Kind::Choice: named = text(value_row(row, v)); break;
        case Kind::Toggle: named = text(v == option_of(row).min ? kOffRow : kOnRow); break;
    }
    // A range has no named text and shows its number; a choice or toggle whose text is missing
    // falls back to its number too.
    label->set_text(named ? *named : std::to_string(v));
}

void OptionSettings::show_texts() {
    const int language = store().get_int(saved::id_bahasa);
    auto set = [&](Label* label, const std::string& row) { texts_.show(label, row, language); };
    set(title, kTitleRow);
    set(back, kBackRow);
    set(open_label, kOpenRow);
    set(default_keys, kDefaultKeysRow);
    for (int a = 0; a < bindings::kCount; ++a) set(key_names[size_t(a)], action_row(a));
    show_keys();
    for (int p = 0; p < kPages; ++p) set(tabs[size_t(p)], kPageRows[p]);
    for (int i = 0; i < kRowCount; ++i) {
        set(names[size_t(i)], name_row(i));
        show_value(i);
    }
}

void OptionSettings::show_page(int page) {
    // Ends a wait first, so that a key pressed on another page is not taken as a binding.
    end_remap();
    page_ = std::clamp(page, 0, kPages - 1);
    if (!pages[size_t(page_)] && pages[Sound]) page_ = Sound;  // a page this device has not (Keys on a handheld)
    for (int p = 0; p < kPages; ++p) {
        if (pages[size_t(p)]) pages[size_t(p)]->set_active(p == page_);
        if (tab_faces[size_t(p)]) tab_faces[size_t(p)]->color = p == page_ ? tab_color_current : tab_color;
    }
}

void OptionSettings::open() {
    if (!panel) return;
    show_texts();
    show_page(page_);
    panel->set_active(true);
}

void OptionSettings::close() {
    end_remap();
    if (panel) panel->set_active(false);
    if (on_back) on_back();
}

void OptionSettings::show_keys() {
    for (int a = 0; a < bindings::kCount; ++a) {
        Label* label = keys[size_t(a)];
        if (!label) continue;
        // Without the prompt's text, the waiting button keeps showing its present key.
        const std::string* prompt = a == remapping_ ? text(kPressKeyRow) : nullptr;
        label->set_text(prompt ? *prompt
                               : KeyNames::shared().name(bindings::key_of(store(), bindings::kActions[a]),
                                                         store().get_int(saved::id_bahasa)));
    }
}

void OptionSettings::start_remap(int action) {
    if (action < 0 || action >= bindings::kCount) return;
    remapping_ = action;
    remap_frame_ = time().frame_count;
    // Drops a release still due from an earlier wait, so that the keys stay captured for this one.
    release_keys_ = false;
    engine().input().capture_keys(true);
    show_keys();
}

void OptionSettings::end_remap() {
    if (remapping_ < 0) return;
    remapping_ = -1;
    release_keys_ = true;
    show_keys();
}

void OptionSettings::keys_changed(const std::vector<bindings::Change>& changes) {
    // The input takes the new keys from the store before the labels are redrawn; one remap can
    // bring several changes, as when two actions swap.
    bindings::apply(store(), engine().input());
    for (const bindings::Change& c : changes)
        engine().trace().event("setting").str("key", bindings::saved_key(*c.action)).str("value", c.key);
    show_keys();
}

void OptionSettings::restore_keys() {
    end_remap();
    keys_changed(bindings::restore_defaults(store()));
}

void OptionSettings::on_disable() {
    // Gives the keys back at once, since the deferred release needs an update that may not come
    // while disabled.
    remapping_ = -1;
    engine().input().capture_keys(false);
}

void OptionSettings::update() {
    Input& in = engine().input();
    if (release_keys_) {
        // A frame after the wait ended, so the key that ended it moved no menu.
        release_keys_ = false;
        if (remapping_ < 0) in.capture_keys(false);
    }
    if (remapping_ < 0 || time().frame_count == remap_frame_) return;
    // The lowest scancode wins when several are down together; one without a name is passed over,
    // since remap takes the key by name.
    for (int c = 1; c < Input::kScancodes; ++c) {
        if (!in.scancode_down(c)) continue;
        const std::string name = Input::scancode_name(c);
        if (name.empty()) continue;
        in.claim_scancode(c);
        // Copied because end_remap resets remapping_ to -1.
        const int action = remapping_;
        end_remap();
        // Escape has already ended the wait, so skipping the remap leaves the old key.
        if (c != Input::scancode_of(Key::Escape)) keys_changed(bindings::remap(store(), bindings::kActions[action], name));
        return;
    }
}

}  // namespace kamar
