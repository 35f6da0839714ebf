#include "frontend/OptionSettings.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

constexpr const char* kTextFile = "text/settings.txt";
constexpr const char* kPageRows[OptionSettings::kPages] = {"Text_page_sound", "Text_page_text", "Text_page_picture",
                                                          "Text_page_controls"};
constexpr const char* kTitleRow = "Text_settings";
constexpr const char* kBackRow = "Text_settings_back";
constexpr const char* kOpenRow = "Text_tombol_pengaturan";

const saved::Option& option_of(int row) { return *saved::find_option(OptionSettings::kRows[row].key); }

}  // namespace

std::string OptionSettings::page_row(int page) { return kPageRows[page]; }
std::string OptionSettings::name_row(int row) { return std::string("Text_") + kRows[row].key; }
std::string OptionSettings::value_row(int row, int value) { return name_row(row) + "_" + std::to_string(value); }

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
    for (const char* r : {kTitleRow, kBackRow, kOpenRow, kOnRow, kOffRow}) rows.push_back(r);
    for (int i = 0; i < kRowCount; ++i) {
        rows.push_back(name_row(i));
        if (kRows[i].kind != Kind::Choice) continue;
        const saved::Option& o = option_of(i);
        for (int v = o.min; v <= o.max; ++v) rows.push_back(value_row(i, v));
    }
    // (A section without all three languages is no row: the reading told it already.)
    for (const std::string& row : rows)
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    return problems;
}

void OptionSettings::start() {
    for (int i = 0; i < kVolumes; ++i) apply(i, true);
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
    next = std::clamp(next, o.min, o.max);
    if (next == now) return;
    store().set_int(o.key, next);
    apply(row, true);
}

void OptionSettings::apply(int row, bool report) {
    const int v = value(row);
    AudioSystem* audio = row < kVolumes ? engine().audio() : nullptr;
    if (audio) {
        const float gain = float(v) / 100.0f;
        using G = AudioSystem::Group;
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
    label->set_text(named ? *named : std::to_string(v));
}

void OptionSettings::show_texts() {
    auto set = [&](Label* label, const std::string& row) {
        if (!label) return;
        if (const std::string* t = text(row)) label->set_text(*t);
    };
    set(title, kTitleRow);
    set(back, kBackRow);
    set(open_label, kOpenRow);
    for (int p = 0; p < kPages; ++p) set(tabs[size_t(p)], kPageRows[p]);
    for (int i = 0; i < kRowCount; ++i) {
        set(names[size_t(i)], name_row(i));
        show_value(i);
    }
}

void OptionSettings::show_page(int page) {
    page_ = std::clamp(page, 0, kPages - 1);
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
    if (panel) panel->set_active(false);
    if (on_back) on_back();
}

}  // namespace kamar
