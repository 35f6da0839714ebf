/*
 * Shows a notice while the saved store reports a problem and hides it once the problem is gone.
 * update polls the store, and show rebuilds the text only when the problem or the language differs
 * from the last one shown. message puts the reason's text into the notice's, both from a table
 * that is read and checked on first use and shared with check_texts.
 */
#include "frontend/StoreNotice.h"

#include "common/SavedSettings.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

// None gives null, which message takes as nothing to say; a new problem needs a case here and a
// place in kProblems, or its row goes unchecked.
const char* reason_row(SavedStore::Problem p) {
    switch (p) {
        case SavedStore::Problem::DiskFull: return "reason disk_full";
        case SavedStore::Problem::ReadOnly: return "reason read_only";
        case SavedStore::Problem::InUse: return "reason in_use";
        case SavedStore::Problem::Failed: return "reason failed";
        case SavedStore::Problem::None: break;
    }
    return nullptr;
}

constexpr SavedStore::Problem kProblems[] = {SavedStore::Problem::DiskFull, SavedStore::Problem::ReadOnly,
                                             SavedStore::Problem::InUse, SavedStore::Problem::Failed};
constexpr const char* kNoticeRow = "store_notice";
constexpr const char* kReasonMark = "{reason}";

const TextTable::Checked& texts() {
    static const TextTable::Checked t = [] {
        std::vector<const char*> rows{kNoticeRow};
        for (SavedStore::Problem p : kProblems) rows.push_back(reason_row(p));
        return TextTable::load_checked(StoreNotice::kTextFile, rows, [](const TextTable& table, std::vector<std::string>& problems) {
            const TextTable::Row* notice = table.find(kNoticeRow);
            if (!notice) return;
            // The notice is tested in each of its languages, since a translation without the mark
            // would show no reason.
            for (const std::string& text : *notice)
                if (text.find(kReasonMark) == std::string::npos)
                    problems.push_back(std::string(StoreNotice::kTextFile) + ": [" + kNoticeRow + "] \"" + text +
                                       "\" has no " + kReasonMark);
        });
    }();
    return t;
}

}  // namespace

std::vector<std::string> StoreNotice::check_texts() { return texts().problems; }

std::string StoreNotice::message(SavedStore::Problem problem, int id_bahasa) {
    const char* reason_name = reason_row(problem);
    if (!reason_name) return {};
    const int language = id_bahasa >= 0 && id_bahasa < TextTable::kLanguages ? id_bahasa : 0;
    const std::string* notice = texts().table.text(kNoticeRow, language);
    const std::string* reason = texts().table.text(reason_name, language);
    if (!notice || !reason) return {};
    std::string out = *notice;
    const size_t at = out.find(kReasonMark);
    // A notice "Not saved: {reason}." with the reason "disk full" becomes "Not saved: disk full.";
    // a notice without the mark is returned as it stands.
    if (at != std::string::npos) out.replace(at, std::char_traits<char>::length(kReasonMark), *reason);
    return out;
}

void StoreNotice::start() {
    shown_language_ = -1;
    shown_problem_ = SavedStore::Problem::None;
    panel_notice->set_active(false);
    // A problem already there is shown now, without waiting for the first update.
    show();
}

void StoreNotice::update() { show(); }

void StoreNotice::show() {
    const SavedStore::Problem problem = store().problem();
    const int language = store().get_int(saved::id_bahasa);
    if (problem == shown_problem_ && language == shown_language_) return;
    shown_problem_ = problem;
    shown_language_ = language;
    if (problem == SavedStore::Problem::None) {
        panel_notice->set_active(false);
        return;
    }
    Text_notice->set_text(message(problem, language));
    panel_notice->set_active(true);
}

}  // namespace kamar
