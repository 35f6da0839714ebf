/*
 * Keeps three labels and their marks in step with the saved language, polling it each frame but
 * touching them only when the value differs from the last one shown.
 */
#include "frontend/LanguageMark.h"

#include "common/SavedSettings.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/ui/Label.h"

namespace kamar {

void LanguageMark::start() { show(); }

void LanguageMark::update() { show(); }

void LanguageMark::show() {
    const int language = store().get_int(saved::id_bahasa);
    // started_ forces the first pass; without it a saved -1 would match the initial shown_ and
    // leave the labels uncoloured.
    if (started_ && language == shown_) return;
    started_ = true;
    shown_ = language;
    // A value outside 0 to 2 marks none.
    for (int i = 0; i < 3; ++i) {
        const bool in_use = i == language;
        if (marks[size_t(i)]) marks[size_t(i)]->set_active(in_use);
        if (labels[size_t(i)]) labels[size_t(i)]->set_color(in_use ? marked_text : text);
    }
}

}  // namespace kamar
