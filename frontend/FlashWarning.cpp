/*
 * Shows a one-time warning panel and saves what the player chooses on it. start asks due, and only
 * on a yes loads the texts, fills the labels and focuses the continue button. toggle_reduce flips
 * the saved option and runs show_texts again; go_on saves the seen flag, which makes due false at
 * the next start.
 */
#include "frontend/FlashWarning.h"

#include <string>
#include <utility>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/ui/Focus.h"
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
    constexpr const char* kRows[] = {kTitleRow, kBodyRow, kReduceOffRow, kReduceOnRow, kContinueRow};
    TextTable::Checked checked = TextTable::load_checked(kTextFile, kRows);
    texts = std::move(checked.table);
    // The explicit move matters: a member of a local is not moved implicitly on return, so the
    // list would be copied.
    return std::move(checked.problems);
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
    // Must come after load_texts, since the labels are filled from texts_.
    show_texts();
    // Going on as it stands is what Enter does at once.
    if (Image* go = buttons[kContinue]) Focus::of_scene(scene()).focus(&go->game_object());
}

void FlashWarning::toggle_reduce() {
    // Reading through option makes a missing key count as its default 0, so the first toggle
    // writes 1.
    const int v = saved::option(store(), saved::reduce_flashes) ? 0 : 1;
    store().set_int(saved::reduce_flashes, v);
    engine().trace().event("setting").str("key", saved::reduce_flashes).integer("value", v);
    show_texts();
}

void FlashWarning::go_on() {
    store().set_int(saved::flash_warning_seen, 1);
    panel->set_active(false);
}

void FlashWarning::show_texts() {
    const int language = store().get_int(saved::id_bahasa);
    texts_.show(title, kTitleRow, language);
    texts_.show(body, kBodyRow, language);
    // The row follows the saved option, so a toggle from 0 to 1 changes this label from
    // kReduceOffRow to kReduceOnRow.
    texts_.show(labels[kReduce], saved::option(store(), saved::reduce_flashes) ? kReduceOnRow : kReduceOffRow, language);
    texts_.show(labels[kContinue], kContinueRow, language);
}

}  // namespace kamar
