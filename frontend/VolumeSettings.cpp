/*
 * Keeps the saved volumes, the mix and the panel's labels in step. The store holds the values and
 * this class keeps no copy, so change() writes the store first and apply() then reads the value
 * back for the mix, the label and the trace. start() applies the four options and, where there is
 * a panel, loads the texts that open() later puts on the labels again.
 */
#include "frontend/VolumeSettings.h"

#include <algorithm>
#include <string>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

constexpr const char* kTextFile = "text/settings.txt";
// An option number indexes this list, kNameRows and the label arrays, and selects the group in
// apply(), so a change of order has to be made in all of them together.
constexpr const char* kKeys[VolumeSettings::kOptions] = {saved::vol_master, saved::vol_music, saved::vol_voice,
                                                         saved::vol_effects};
constexpr const char* kNameRows[VolumeSettings::kOptions] = {"Text_vol_master", "Text_vol_music", "Text_vol_voice",
                                                             "Text_vol_effects"};
constexpr const char* kTitleRow = "Text_settings";
constexpr const char* kBackRow = "Text_settings_back";
constexpr const char* kOpenRow = "Text_tombol_pengaturan";

}  // namespace

const char* VolumeSettings::key(int option) { return kKeys[option]; }

std::vector<std::string> VolumeSettings::load_texts(TextTable& texts) {
    std::vector<std::string> problems;
    texts = TextTable::load(kTextFile, problems);
    std::vector<const char*> rows(std::begin(kNameRows), std::end(kNameRows));
    rows.push_back(kTitleRow);
    rows.push_back(kBackRow);
    rows.push_back(kOpenRow);
    // This also runs when the file could not be read: the table is then empty, and the result is
    // that one problem plus one for each of the seven rows.
    for (const char* row : rows)
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    return problems;
}

void VolumeSettings::start() {
    for (int i = 0; i < kOptions; ++i) apply(i, true);
    if (!panel) return;
    // A text that cannot be found leaves its label as the scene made it; the log says why.
    for (const std::string& p : load_texts(texts_)) engine().warn("settings texts: " + p);
    show_texts();
    panel->set_active(false);
}

int VolumeSettings::value(int option) const { return saved::volume(store(), kKeys[option]); }

void VolumeSettings::change(int option, int delta) {
    const int now = value(option);
    const int next = std::clamp(now + delta, 0, 100);
    // From 95 a delta of 10 is clamped to 100; the same press again finds no difference, so
    // nothing is saved or traced.
    if (next == now) return;
    store().set_int(kKeys[option], next);
    apply(option, true);
}

void VolumeSettings::apply(int option, bool report) {
    const int v = value(option);
    // Without an audio system the label and the trace still get the value. A saved 40 becomes a
    // gain of 0.4.
    if (AudioSystem* audio = engine().audio()) {
        const float gain = float(v) / 100.0f;
        using G = AudioSystem::Group;
        switch (option) {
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
    if (values[option]) values[option]->set_text(std::to_string(v));
    if (report) engine().trace().event("setting").str("key", kKeys[option]).integer("value", v);
}

void VolumeSettings::show_texts() {
    const int language = store().get_int(saved::id_bahasa);
    auto set = [&](Label* label, const char* row) {
        if (!label) return;
        if (const std::string* t = texts_.text(row, language)) label->set_text(*t);
    };
    set(title, kTitleRow);
    set(back, kBackRow);
    set(open_label, kOpenRow);
    for (int i = 0; i < kOptions; ++i) {
        set(names[i], kNameRows[i]);
        if (values[i]) values[i]->set_text(std::to_string(value(i)));
    }
}

void VolumeSettings::open() {
    if (!panel) return;
    // The language may have changed since start(), so the labels are set again at each opening.
    show_texts();
    panel->set_active(true);
}

void VolumeSettings::close() {
    if (panel) panel->set_active(false);
    // Called even when there is no panel to hide; it may also be left unset.
    if (on_back) on_back();
}

}  // namespace kamar
