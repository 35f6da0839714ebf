#include "frontend/StoreNotice.h"

#include "common/SavedSettings.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"

namespace kamar {

namespace {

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

struct Texts {
    TextTable table;
    std::vector<std::string> problems;
};

const Texts& texts() {
    static const Texts t = [] {
        Texts out;
        out.table = TextTable::load(StoreNotice::kTextFile, out.problems);
        const std::string file = StoreNotice::kTextFile;
        if (!out.problems.empty()) return out;
        const TextTable::Row* notice = out.table.find(kNoticeRow);
        if (!notice) out.problems.push_back(file + ": there is no section [" + kNoticeRow + "]");
        else
            for (const std::string& text : *notice)
                if (text.find(kReasonMark) == std::string::npos)
                    out.problems.push_back(file + ": [" + kNoticeRow + "] \"" + text + "\" has no " + kReasonMark);
        for (SavedStore::Problem p : kProblems)
            if (!out.table.find(reason_row(p)))
                out.problems.push_back(file + ": there is no section [" + reason_row(p) + "]");
        return out;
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
    if (at != std::string::npos) out.replace(at, std::char_traits<char>::length(kReasonMark), *reason);
    return out;
}

void StoreNotice::start() {
    shown_language_ = -1;
    shown_problem_ = SavedStore::Problem::None;
    panel_notice->set_active(false);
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
