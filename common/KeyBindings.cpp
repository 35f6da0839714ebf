/*
 * Resolves each action to a saved key or its built-in one, and gives the input the matching
 * scancodes. Remapping and restoring both build a full list of wanted keys and pass it to save,
 * which touches only the store. The input therefore keeps its old bindings until apply runs.
 */
#include "common/KeyBindings.h"

#include "common/SavedSettings.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"

namespace kamar::bindings {

namespace {

// `wanted` needs kCount entries in the order of kActions, as they are matched by index.
std::vector<Change> save(SavedStore& store, const std::vector<std::string>& wanted) {
    std::vector<Change> changed;
    for (int i = 0; i < kCount; ++i) {
        if (wanted[size_t(i)] == key_of(store, kActions[i])) continue;
        store.set_text(saved_key(kActions[i]), wanted[size_t(i)]);
        // The pointer stays valid because kActions lives as long as the program.
        changed.push_back({&kActions[i], wanted[size_t(i)]});
    }
    return changed;
}

}  // namespace

std::string saved_key(const Action& action) { return std::string(saved::kKeyPrefix) + action.name; }

std::string key_of(const SavedStore& store, const Action& action) {
    const std::string chosen = store.get_text(saved_key(action));
    if (!chosen.empty() && Input::scancode_named(chosen) != 0) return chosen;
    return action.key;
}

void apply(const SavedStore& store, Input& input) {
    for (const Action& a : kActions) input.bind(a.name, Input::scancode_named(key_of(store, a)));
}

int scancode(const Input& input, const Action& action) {
    const int bound = input.bound(action.name);
    // A bound scancode of 0 counts as not bound.
    return bound ? bound : Input::scancode_named(action.key);
}

bool held(const Input& input, const Action& action) {
    const int c = scancode(input, action);
    return input.scancode(c) && !input.scancode_claimed(c) && !input.keys_captured();
}

bool pressed(const Input& input, const Action& action) {
    const int c = scancode(input, action);
    return input.scancode_down(c) && !input.scancode_claimed(c) && !input.keys_captured();
}

std::vector<Change> remap(SavedStore& store, const Action& action, const std::string& key) {
    std::vector<std::string> wanted;
    std::string had;
    for (const Action& a : kActions) {
        // All keys are read before one changes, so the swap below works on the old state.
        wanted.push_back(key_of(store, a));
        if (&a == &action || std::string_view(a.name) == action.name) had = wanted.back();
    }
    if (had == key) return {};
    for (int i = 0; i < kCount; ++i) {
        const bool self = std::string_view(kActions[i].name) == action.name;
        // With the default keys, giving "run" Space moves both "jump" and "next" to Left Shift,
        // the key "run" had.
        if (self) wanted[size_t(i)] = key;
        else if (wanted[size_t(i)] == key) wanted[size_t(i)] = had;
    }
    return save(store, wanted);
}

std::vector<Change> restore_defaults(SavedStore& store) {
    std::vector<std::string> wanted;
    for (const Action& a : kActions) wanted.push_back(a.key);
    return save(store, wanted);
}

}  // namespace kamar::bindings
