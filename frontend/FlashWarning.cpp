#include "frontend/FlashWarning.h"

#include <string>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

constexpr const char* kTextFile = "text/flash_warning.txt";
constexpr const char* kTitleRow = "Text_judul_peringatan";
constexpr const char* kBodyRow = "Text_isi_peringatan";
constexpr const char* kReduceOffRow = "Text_kurangi_kilat_mati";
constexpr const char* kReduceOnRow = "Text_kurangi_kilat_nyala";
constexpr const char* kContinueRow = "Text_lanjut_peringatan";

}  // namespace

std::vector<std::string> FlashWarning::load_texts(TextTable& texts) {
    std::vector<std::string> problems;
    texts = TextTable::load(kTextFile, problems);
    for (const char* row : {kTitleRow, kBodyRow, kReduceOffRow, kReduceOnRow, kContinueRow})
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    return problems;
}

bool FlashWarning::due() const {
    return engine().options().first_start_notices && store().get_int(saved::flash_warning_seen) == 0;
}

void FlashWarning::start() {
    if (!due()) {
        panel->set_active(false);
        return;
    }
    // A text that cannot be found leaves its label as the scene made it; the log says why.
    for (const std::string& p : load_texts(texts_)) engine().warn("flash warning texts: " + p);
    panel->set_active(true);
    focus_ = kContinue;
    show_texts();
    show_focus();
}

void FlashWarning::update() {
    if (!panel->active_self()) return;
    const Input& in = engine().input();
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right})
        if (in.key_down(k)) {
            focus_ = focus_ == kReduce ? kContinue : kReduce;
            show_focus();
            break;
        }
    if (in.key_down(Key::Return) || in.key_down(Key::Space)) {
        if (focus_ == kReduce) toggle_reduce();
        else go_on();
    }
}

void FlashWarning::toggle_reduce() {
    const int v = saved::option(store(), saved::reduce_flashes) ? 0 : 1;
    store().set_int(saved::reduce_flashes, v);
    engine().trace().event("setting").str("key", saved::reduce_flashes).integer("value", v);
    focus_ = kReduce;
    show_texts();
    show_focus();
}

void FlashWarning::go_on() {
    store().set_int(saved::flash_warning_seen, 1);
    panel->set_active(false);
}

void FlashWarning::show_texts() {
    const int language = store().get_int(saved::id_bahasa);
    auto set = [&](Label* label, const char* row) {
        if (!label) return;
        if (const std::string* t = texts_.text(row, language)) label->set_text(*t);
    };
    set(title, kTitleRow);
    set(body, kBodyRow);
    set(labels[kReduce], saved::option(store(), saved::reduce_flashes) ? kReduceOnRow : kReduceOffRow);
    set(labels[kContinue], kContinueRow);
}

void FlashWarning::show_focus() {
    for (int i = 0; i < 2; ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->color = i == focus_ ? focused : face;
}

}  // namespace kamar
