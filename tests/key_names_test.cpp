// The keys by the names a player of each language reads: on the Keys page and in every hint,
// from assets/text/keys.txt, with SDL's own name for a key the file leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/SavedSettings.h"
#include "frontend/KeyNames.h"
#include "frontend/PadHints.h"
#include "frontend/TextTable.h"
#include "platform/SavedStore.h"
#include "platform/input/Input.h"

namespace kamar::testing {
namespace {

TEST(KeyNames, EachLanguageNamesItsKeysAndAnUnnamedKeyKeepsSdlsName) {
    struct Case {
        const char* sdl;
        int language;
        const char* shown;
    };
    const Case cases[] = {
        {"Space", 0, "Space"},          {"Space", 1, "Spasi"},           {"Space", 2, "Espaço"},
        {"Left Shift", 0, "Left Shift"}, {"Left Shift", 1, "Shift Kiri"}, {"Left Shift", 2, "Shift esquerdo"},
        {"Return", 0, "Enter"},         {"Escape", 2, "Esc"},            {"PageUp", 0, "Page Up"},
        {"Up", 1, "Panah Atas"},        {"Left", 2, "Seta esquerda"},    {"Keypad 7", 2, "Num 7"},
        {"Keypad Enter", 1, "Enter Numpad"},
        // letters, digits and signs stay as printed; a key the file has no name for shows SDL's
        {"E", 1, "E"},                  {"7", 2, "7"},                   {"[", 0, "["},
        {"PrintScreen", 1, "PrintScreen"}, {"Left GUI", 2, "Left GUI"},  {"", 1, ""},
        // a language outside the three reads the nearest one
        {"Space", -1, "Space"},         {"Space", 9, "Espaço"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyNames::shared().name(c.sdl, c.language), c.shown) << c.sdl << " " << c.language;
}

// Every key the game binds by default has its name in every language (the letters are their
// own), and the file reads cleanly; a file that loses one is refused at the start, by name.
TEST(KeyNames, EveryKeyTheGameGivesAnActionIsNamedInEveryLanguage) {
    TextTable table;
    const std::vector<std::string> problems = KeyNames::load_texts(table);
    EXPECT_EQ(problems, std::vector<std::string>{});
    for (const bindings::Action& a : bindings::kActions) {
        const std::string key = a.key;
        if (key.size() == 1) continue;
        const TextTable::Row* row = table.find(key);
        ASSERT_NE(row, nullptr) << key << " of " << a.name;
        for (const std::string& name : *row) EXPECT_FALSE(name.empty()) << key;
    }
    std::vector<std::string> parse_problems;
    const TextTable without_shift = TextTable::parse("[Space]\nall: Space\n[Escape]\nall: Esc\n", parse_problems);
    ASSERT_TRUE(parse_problems.empty());
    std::vector<std::string> missing;
    KeyNames::check(without_shift, missing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("[Left Shift]"), std::string::npos) << missing[0];
    EXPECT_NE(missing[0].find("run"), std::string::npos) << missing[0];
}

// A hint names the player's key in the saved language, and the pad's button while a pad is the
// device in use.
TEST(KeyNames, TheHintsNameTheKeyInTheSavedLanguage) {
    SavedStore store;
    saved::create_defaults(store);
    Input in;
    const PadHints& pads = PadHints::shared();
    struct Case {
        int language;
        const char* chosen;  // the player's key for next, none for the game's own
        const char* hint;
    };
    const Case cases[] = {
        {0, "", "[Space] Next"},           {1, "", "[Spasi] Next"},
        {2, "", "[Espaço] Next"},          {1, "Right Ctrl", "[Ctrl Kanan] Next"},
        {2, "Down", "[Seta abaixo] Next"}, {1, "F", "[F] Next"},
    };
    for (const Case& c : cases) {
        store.set_int(saved::id_bahasa, c.language);
        store.set_text(bindings::saved_key(hints::kNext), c.chosen);
        EXPECT_EQ(pads.fill(in, store, "[{key}] Next", hints::kNext), c.hint) << c.language << " " << c.chosen;
    }
    in.set_control_scheme(Input::kGamepad);
    EXPECT_EQ(pads.fill(in, store, "[{key}] Next", hints::kNext), "[A] Next");
}

}  // namespace
}  // namespace kamar::testing
