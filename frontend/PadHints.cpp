/*
 * Fills hint texts with the name of a pad button or a key, by the device in use. fill gets the
 * action's button from button_for and its text from name; with no pad in use, or no button for the
 * action, it names the player's key instead. shared holds one table, read at first use, and Made
 * tells a caller when a hint it keeps must be filled again.
 */
#include "frontend/PadHints.h"

#include <algorithm>

#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "frontend/KeyNames.h"
#include "platform/SavedStore.h"

namespace kamar {

namespace {

// SDL's names for the buttons, in the order of PadButton: the sections of the file.
constexpr const char* kSections[] = {"a",          "b",           "x",        "y",          "back",
                                     "guide",      "start",       "leftstick", "rightstick", "leftshoulder",
                                     "rightshoulder", "dpup",     "dpdown",   "dpleft",     "dpright"};
// Sections are picked by using a PadButton as the index, so names and buttons must keep the same
// order; this catches a wrong count, not a wrong order.
static_assert(std::size(kSections) == size_t(PadButton::DpadRight) + 1);

struct Binding {
    std::string_view action;
    PadButton button;
};
constexpr Binding kBindings[] = {
    {hints::kNext.name, pad::kNext},         {hints::kInteract.name, pad::kInteract},
    {hints::kBackToMenu.name, pad::kBackToMenu}, {hints::kAnswerA.name, pad::kAnswers[0]},
    {hints::kAnswerB.name, pad::kAnswers[1]}, {hints::kAnswerC.name, pad::kAnswers[2]},
    {hints::kRepeat.name, pad::kRepeat},
};

}  // namespace

std::vector<std::string> PadHints::load_texts(TextTable& out) {
    std::vector<std::string> problems;
    out = TextTable::load(kTextFile, problems);
    // With the file itself at fault, the missing sections are not listed on top.
    if (!problems.empty()) return problems;
    for (const char* section : kSections)
        if (!out.find(section)) problems.push_back(std::string(kTextFile) + ": no [" + section + "]");
    return problems;
}

const PadHints& PadHints::shared() {
    static const PadHints hints = [] {
        PadHints h;
        load_texts(h.texts_);  // the start of the game has said what is wrong with it
        return h;
    }();
    return hints;
}

std::optional<PadButton> PadHints::button_for(const hints::HintedAction& action) {
    for (const Binding& b : kBindings)
        if (b.action == action.name) return b.button;
    return std::nullopt;
}

std::string PadHints::name(PadButton button, int language) const {
    const char* section = kSections[size_t(button)];
    // A language out of range takes the nearest one: -1 reads 0 and 7 reads 2.
    const std::string* text = texts_.text(section, std::clamp(language, 0, TextTable::kLanguages - 1));
    return text ? *text : std::string(section);
}

std::string PadHints::fill(const Input& in, const SavedStore& store, std::string_view text,
                           const hints::HintedAction& action) const {
    const std::optional<PadButton> button = button_for(action);
    const int language = store.get_int(saved::id_bahasa);
    if (in.control_scheme() != Input::kGamepad || !button)
        return hints::fill_key(text, KeyNames::shared().name(hints::key_name(store, action), language));
    return hints::fill_key(text, name(*button, language));
}

// The new state is noted in the same call, so a caller that gets true must refill its hint then:
// asking again gives false.
bool PadHints::Made::changed(const SavedStore& store, const Input& in) {
    if (store_ == &store && writes_ == store.writes() && scheme_ == in.control_scheme()) return false;
    store_ = &store;
    writes_ = store.writes();
    scheme_ = in.control_scheme();
    return true;
}

}  // namespace kamar
