#include "frontend/LabelTexts.h"

#include "common/SavedSettings.h"
#include "frontend/PadHints.h"
#include "frontend/TextTable.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

const TextTable::Checked& texts() {
    static const TextTable::Checked t = TextTable::load_checked(interface_text::kFile, interface_text::kRows);
    return t;
}

}  // namespace

const std::string* LabelTexts::text(std::string_view row, int language) { return texts().table.text(row, language); }

std::vector<std::string> LabelTexts::check_texts() { return texts().problems; }

void LabelTexts::add(Label& label, std::string row, const hints::HintedAction* key) {
    labels_.push_back({&label, std::move(row), key});
}

void LabelTexts::start() { show(); }

// Cheap enough each frame: the store answers from memory, and a label is set only when its
// words change (each set is a trace event).
void LabelTexts::update() { show(); }

void LabelTexts::show() {
    const int language = store().get_int(saved::id_bahasa);
    for (const Entry& e : labels_) {
        const std::string* t = text(e.row, language);
        if (!t) continue;
        // While a pad is the device in use, a hint names its button.
        std::string wanted = e.key ? PadHints::shared().fill(engine().input(), store(), *t, *e.key) : *t;
        if (e.label->text() != wanted) e.label->set_text(std::move(wanted));
    }
}

}  // namespace kamar
