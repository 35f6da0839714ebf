// The key a hint names: filled into the text where it says "{key}", the player's own key first.
#include <gtest/gtest.h>

#include "common/KeyHints.h"
#include "common/SavedSettings.h"
#include "platform/SavedStore.h"

namespace kamar::testing {
namespace {

TEST(KeyHints, TheKeyGoesWhereTheTextSaysAndNowhereElse) {
    struct Case {
        const char *text, *key, *shown;
    };
    const Case cases[] = {
        {"[{key}] Next", "Space", "[Space] Next"},
        {"Tekan {key} untuk lanjut", "Left Shift", "Tekan Left Shift untuk lanjut"},
        {"{key}", "E", "E"},
        {"{key} / {key}", "M", "M / M"},
        {"Interact", "E", "Interact"},           // a handheld's text names no key
        {"{ke} {key", "E", "{ke} {key"},         // only the whole slot
        {"[{key}]", "", "[]"},
        {"{key}{key}", "{key}", "{key}{key}"},  // a key name is never filled again
        {"", "E", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hints::fill_key(c.text, c.key), c.shown) << c.text;
}

TEST(KeyHints, ThePlayersKeyWhenOneIsSavedTheGamesOwnOtherwise) {
    SavedStore store;
    saved::create_defaults(store);
    EXPECT_EQ(hints::key_hint(store, "[{key}] Next", hints::kNext), "[Space] Next");
    EXPECT_EQ(hints::key_name(store, hints::kBackToMenu), "M");
    store.set_text("key_next", "Return");
    EXPECT_EQ(hints::key_hint(store, "[{key}] Next", hints::kNext), "[Return] Next");
    EXPECT_EQ(hints::key_name(store, hints::kInteract), "E");  // another action keeps its key
    store.set_text("key_next", "");  // an empty choice is no key
    EXPECT_EQ(hints::key_name(store, hints::kNext), "Space");
}

}  // namespace
}  // namespace kamar::testing
