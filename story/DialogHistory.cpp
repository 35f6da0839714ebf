#include "story/DialogHistory.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "frontend/PadHints.h"
#include "frontend/setting_player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "story/TextSize.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {

constexpr Color kPutih{1, 1, 1, 1};
constexpr Color kKuning{255 / 255.0f, 240 / 255.0f, 70 / 255.0f, 1};  // the child's lines, as in the dialog
constexpr const char* kAnak = "Saya:";
// A letter's advance as a share of its height, on the wide side of the font's average, so that
// a row guessed for a line is never shorter than the line wraps to.
constexpr float kAdvance = 0.6f;
constexpr float kLineGap = 1.3f;  // a line of text, as a share of the letters' height
constexpr float kRowGap = 0.45f;

int letters_of(std::string_view utf8) {
    int n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

float DialogHistory::row_height(int letters, float pixels, float width) {
    const float per_line = std::max(1.0f, std::floor(width / (kAdvance * pixels)));
    const float lines = std::max(1.0f, std::ceil(float(letters) / per_line));
    return name_pixels(pixels) * kLineGap + lines * pixels * kLineGap + pixels * kRowGap;
}

std::vector<DialogHistory::Placed> DialogHistory::lay_out(const std::vector<int>& letters, int first, float pixels,
                                                          float width, float height) {
    std::vector<Placed> out;
    float top = 0;
    for (int i = std::max(first, 0); i < int(letters.size()); ++i) {
        const float h = row_height(letters[size_t(i)], pixels, width);
        if (!out.empty() && top + h > height) break;
        out.push_back({i, top, h});
        top += h;
    }
    return out;
}

int DialogHistory::last_page(const std::vector<int>& letters, float pixels, float width, float height) {
    int first = int(letters.size());
    float used = 0;
    while (first > 0) {
        const float h = row_height(letters[size_t(first - 1)], pixels, width);
        if (used + h > height && first < int(letters.size())) break;
        used += h;
        --first;
    }
    return first;
}

void DialogHistory::awake() { teks_ = &StoryTexts::shared(engine()); }

void DialogHistory::set_texts(const StoryTexts& teks, int bahasa) {
    const std::pair<Label*, const char*> texts[] = {{Text_judul_riwayat, "title"},
                                                    {Text_riwayat_kosong, "empty"},
                                                    {Text_tutup_riwayat, "close"},
                                                    {Text_button_riwayat, "button"}};
    for (const auto& [label, key] : texts)
        if (label)
            if (const Localized* t = teks.history_text(key))
                if (const std::string* s = t->pick(bahasa)) label->set_text(*s);
    show_hint(teks, bahasa);
}

void DialogHistory::show_hint(const StoryTexts& teks, int bahasa) {
    if (!Text_petunjuk_riwayat) return;
    // The key the player bound, or the pad's button while the pad is in use: made again only
    // once one of them, the store or the language changed, and set only when it shows other
    // words (each set is a trace event).
    const bool remade = hint_made_.changed(store(), engine().input());
    if (remade || &teks != hint_texts_ || bahasa != hint_language_) {
        hint_texts_ = &teks;
        hint_language_ = bahasa;
        const Localized* t = teks.history_text("hint");
        hint_ = t ? t->pick(bahasa) : nullptr;
        if (hint_) hint_filled_ = PadHints::shared().fill(engine().input(), store(), *hint_, hints::kHistory);
    }
    if (hint_ && Text_petunjuk_riwayat->text() != hint_filled_) Text_petunjuk_riwayat->set_text(hint_filled_);
}

bool DialogHistory::pressed_key() const {
    // The player's own key for it once one is bound, else L; on a pad, its Back button.
    const Input& in = engine().input();
    return bindings::pressed(in, hints::kHistory) || in.pad_pressed(pad::kHistory);
}

void DialogHistory::tambah(std::string speaker, std::string line) {
    entries_.push_back({std::move(speaker), std::move(line)});
}

bool DialogHistory::is_open() const { return panel_riwayat && panel_riwayat->active_self(); }

float DialogHistory::pixels() const { return TextSize::dialog_pixels(saved::option(store(), saved::text_size)); }

std::vector<int> DialogHistory::letter_counts() const {
    std::vector<int> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(letters_of(e.line));
    return out;
}

void DialogHistory::open() {
    if (is_open() || !setting_Player || setting_Player->lg_pause) return;
    setting_Player->jeda_dengan(*panel_riwayat);
    dragged_ = 0;
    set_texts(*teks_, store().get_int(saved::id_bahasa));
    first_ = last_page(letter_counts(), pixels(), daftar->size_delta.x, daftar->size_delta.y);
    show();
}

void DialogHistory::close() {
    if (is_open()) setting_Player->fungsi_tombol_back_pause_menu();
}

void DialogHistory::scroll(int entries) {
    const int last = last_page(letter_counts(), pixels(), daftar->size_delta.x, daftar->size_delta.y);
    const int to = std::clamp(first_ + entries, 0, last);
    if (to == first_) return;
    first_ = to;
    show();
}

void DialogHistory::drag(float up) {
    // A finger pushing the list up brings later lines, one a short row's height.
    const float step = 2.0f * pixels() * kLineGap;
    dragged_ += up;
    int by = 0;
    for (; dragged_ >= step; dragged_ -= step) ++by;
    for (; dragged_ <= -step; dragged_ += step) --by;
    if (by != 0) scroll(by);
}

void DialogHistory::show() {
    const float px = pixels();
    const Vec2 area = daftar->size_delta;
    laid_for_ = area;
    laid_pixels_ = px;
    const std::vector<int> letters = letter_counts();
    std::vector<Placed> placed = lay_out(letters, first_, px, area.x, area.y);
    shown_ = int(placed.size());
    // The latest line stands at the foot of the list, as the dialog's own line does.
    if (!placed.empty() && placed.back().entry + 1 == int(letters.size())) {
        const float room = area.y - (placed.back().top + placed.back().height);
        for (Placed& p : placed) p.top += std::max(0.0f, room);
    }
    if (Text_riwayat_kosong) Text_riwayat_kosong->game_object().set_active(entries_.empty());
    const int bahasa = store().get_int(saved::id_bahasa);
    for (size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        const bool used = r < placed.size();
        row.row->set_active(used);
        if (!used) continue;
        const Placed& p = placed[r];
        const Entry& e = entries_[size_t(p.entry)];
        RectTransform* rect = row.row->get<RectTransform>();
        rect->place({0.5f, 1.0f}, {area.x, p.height}, {0, -p.top}, {0.5f, 1.0f});
        const float name_h = name_pixels(px) * kLineGap;
        row.speaker->game_object().get<RectTransform>()->place({0.5f, 1.0f}, {area.x, name_h}, {0, 0}, {0.5f, 1.0f});
        row.line->game_object().get<RectTransform>()->place({0.5f, 1.0f}, {area.x, p.height - name_h}, {0, -name_h},
                                                            {0.5f, 1.0f});
        row.speaker->font_size = name_pixels(px);
        row.line->font_size = px;
        std::string name = e.speaker;
        if (const Localized* t = teks_->speaker(e.speaker))
            if (const std::string* s = t->pick(bahasa)) name = *s;
        row.speaker->set_text(name);
        row.line->set_text(e.line);
        const Color c = e.speaker == kAnak ? kKuning : kPutih;
        row.speaker->set_color(c);
        row.line->set_color(c);
    }
    // The thumb shows how much of the list is in view, and where.
    if (penggeser) {
        const bool all = shown_ >= int(entries_.size());
        penggeser->game_object().set_active(!all);
        if (!all) {
            const RectTransform* track = penggeser->game_object().transform().parent()->game_object().get<RectTransform>();
            const float h = track->size_delta.y;
            const float n = float(entries_.size());
            penggeser->place({0.5f, 1.0f}, {track->size_delta.x, h * float(shown_) / n}, {0, -h * float(first_) / n},
                             {0.5f, 1.0f});
        }
    }
}

void DialogHistory::update() {
    Input& in = engine().input();
    const bool desktop = engine().device_kind() == DeviceKind::Desktop;
    if (!is_open()) {
        // A key bound in the settings over the pause panel shows in the hint at once.
        if (desktop) show_hint(*teks_, store().get_int(saved::id_bahasa));
        if (desktop && pressed_key()) open();
        return;
    }
    if (desktop && pressed_key()) {
        close();
        return;
    }
    // A phone turned, or a size chosen: the rows again, on the same first line.
    if (daftar->size_delta != laid_for_ || pixels() != laid_pixels_) {
        first_ = std::min(first_, last_page(letter_counts(), pixels(), daftar->size_delta.x, daftar->size_delta.y));
        show();
    }
    const int page = std::max(1, shown_ - 1);
    int by = 0;
    if (in.key_down(Key::Up) || in.pad_pressed(PadButton::DpadUp)) by -= 1;
    if (in.key_down(Key::Down) || in.pad_pressed(PadButton::DpadDown)) by += 1;
    if (in.key_down(Key::PageUp)) by -= page;
    if (in.key_down(Key::PageDown)) by += page;
    by -= int(std::lround(in.wheel().y));
    if (by != 0) scroll(by);
}

}  // namespace kamar
