/*
 * Fills the key slots of a hint text with the saved key name, or the action's own when none is
 * saved.
 */
#include "common/KeyHints.h"

#include "common/SavedSettings.h"
#include "platform/SavedStore.h"

namespace kamar::hints {

std::string fill_key(std::string_view text, std::string_view key) {
    std::string out;
    out.reserve(text.size() + key.size());
    for (size_t from = 0;;) {
        const size_t at = text.find(kKeySlot, from);
        // For "[{key}] Next" and "E" this appends "[", then, after the key, "] Next".
        out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        out.append(key);
        // The search resumes behind the slot in `text`, so an inserted key is not itself searched.
        from = at + kKeySlot.size();
    }
}

std::string key_name(const SavedStore& store, const HintedAction& action) {
    std::string chosen = store.get_text(std::string(saved::kKeyPrefix) + action.name);
    return chosen.empty() ? std::string(action.key) : chosen;
}

std::string key_hint(const SavedStore& store, std::string_view text, const HintedAction& action) {
    return fill_key(text, key_name(store, action));
}

}  // namespace kamar::hints
