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
    labels_.push_back({&label, std::move(row), key, false, {}});
    made_.forget();  // its text is made at the next show
}

void LabelTexts::start() { show(); }

// Each frame: the texts are made again only once the store was written or the device in use
// changed, and a label is set only when it shows other words (each set is a trace event).
void LabelTexts::update() { show(); }

void LabelTexts::show() {
    const SavedStore& saved = store();
    const Input& in = engine().input();
    if (made_.changed(saved, in)) {
        const int language = saved.get_int(saved::id_bahasa);
        for (Entry& e : labels_) {
            const std::string* t = text(e.row, language);
            e.has_text = t != nullptr;
            // While a pad is the device in use, a hint names its button.
            if (t) e.wanted = e.key ? PadHints::shared().fill(in, saved, *t, *e.key) : *t;
        }
    }
    for (const Entry& e : labels_)
        if (e.has_text && e.label->text() != e.wanted) e.label->set_text(e.wanted);
}

}  // namespace kamar
