// The keys the player binds: the swap of a key already in use, what is saved, and the input
// reading the bindings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/KeyBindings.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"

namespace kamar {
namespace {

const bindings::Action& action(std::string_view name) {
    for (const bindings::Action& a : bindings::kActions)
        if (a.name == name) return a;
    ADD_FAILURE() << "no action " << name;
    return bindings::kActions[0];
}

TEST(KeyBindings, AKeyInUseIsSwappedAndOnlyWhatChangedIsSaved) {
    struct Case {
        const char* action;
        const char* key;
        std::map<std::string, std::string> saved;  // every "key_" entry afterwards
    };
    // One after another on the same store.
    const Case cases[] = {
        // A free key: only the action's own entry.
        {"interact", "F", {{"key_interact", "F"}}},
        // W is walk_forward's: it gets F, interact's key until now.
        {"interact", "W", {{"key_interact", "W"}, {"key_walk_forward", "F"}}},
        // The key it has already: nothing written.
        {"interact", "W", {{"key_interact", "W"}, {"key_walk_forward", "F"}}},
        // Space is both jump's and next's: both take R, repeat's key until now, together.
        {"repeat", "Space", {{"key_interact", "W"}, {"key_walk_forward", "F"}, {"key_repeat", "Space"},
                             {"key_jump", "R"}, {"key_next", "R"}}},
        // Next alone to another key: jump keeps R.
        {"next", "Return", {{"key_interact", "W"}, {"key_walk_forward", "F"}, {"key_repeat", "Space"},
                            {"key_jump", "R"}, {"key_next", "Return"}}},
    };
    SavedStore store;
    std::vector<std::string> written;
    store.set_observer([&](std::string_view key, const SavedStore::Value*) { written.emplace_back(key); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " to " + c.key);
        written.clear();
        const auto changes = bindings::remap(store, action(c.action), c.key);
        std::map<std::string, std::string> saved;
        for (const bindings::Action& a : bindings::kActions)
            if (store.has(bindings::saved_key(a))) saved[bindings::saved_key(a)] = store.get_text(bindings::saved_key(a));
        EXPECT_EQ(saved, c.saved);
        // What was written is what the call reports as changed.
        EXPECT_EQ(written.size(), changes.size());
        for (const auto& ch : changes) EXPECT_EQ(bindings::key_of(store, *ch.action), ch.key);
    }
    // No two actions share a key that did not share one at the start.
    std::map<std::string, int> uses;
    for (const bindings::Action& a : bindings::kActions) ++uses[bindings::key_of(store, a)];
    for (const auto& [key, n] : uses) EXPECT_EQ(n, 1) << key;

    // Back to the game's own keys: those that differ are written back.
    const auto back = bindings::restore_defaults(store);
    EXPECT_EQ(back.size(), 5u);
    for (const bindings::Action& a : bindings::kActions) EXPECT_EQ(bindings::key_of(store, a), a.key) << a.name;
    EXPECT_TRUE(bindings::restore_defaults(store).empty());
}

TEST(KeyBindings, AFreshStoreHasTheGamesKeysAndANameSdlDoesNotKnowIsIgnored) {
    SavedStore store;
    EXPECT_TRUE(bindings::restore_defaults(store).empty());
    EXPECT_EQ(store.size(), 0u);
    store.set_text("key_jump", "NoSuchKey");
    EXPECT_EQ(bindings::key_of(store, action("jump")), "Space");
}

TEST(KeyBindings, TheInputReadsTheBoundKeys) {
    SavedStore store;
    Input in;
    bindings::remap(store, action("walk_forward"), "I");
    bindings::remap(store, action("run"), "Right Shift");
    bindings::remap(store, action("jump"), "J");  // answer_c's J becomes Space
    bindings::apply(store, in);
    in.set_scancode(Input::scancode_named("I"), true);
    in.set_scancode(Input::scancode_named("Right Shift"), true);
    EXPECT_EQ(in.move(), Vec2(0, 1));
    EXPECT_TRUE(in.sprint());
    in.set_key(Key::W, true);  // W no longer walks (the arrows still do)
    EXPECT_EQ(in.move(), Vec2(0, 1));
    in.release_keys();
    in.begin_frame();
    in.set_scancode(Input::scancode_named("J"), true);
    in.begin_frame();
    EXPECT_TRUE(in.jump());
    EXPECT_EQ(in.bound("answer_c"), Input::scancode_named("Space"));
    // Space no longer jumps.
    in.release_keys();
    in.begin_frame();
    in.set_key(Key::Space, true);
    in.begin_frame();
    EXPECT_FALSE(in.jump());
}

}  // namespace
}  // namespace kamar
