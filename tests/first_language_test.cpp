// The language of a first start, from what the system asks for, written after the six defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "common/FirstLanguage.h"
#include "common/SavedSettings.h"
#include "platform/Locale.h"
#include "platform/SavedStore.h"

namespace kamar::testing {
namespace {

// Locales are tried in order and the first one that maps to a language of the game wins. The
// result is 0 for English, 1 for Indonesian and 2 for Portuguese.
TEST(FirstLanguage, TheFirstLanguageTheGameHasDecides) {
    struct Case {
        std::vector<std::string> locales;
        int id_bahasa;
    };
    // English counts as a match and is also the fallback: en_GB ahead of pt_BR gives 0 at once,
    // while de_DE and ja match nothing and end at 0 too, as does an empty list.
    const Case cases[] = {
        {{"pt_BR"}, 2},
        {{"pt_PT"}, 2},  // Portugal reads Brazil's Portuguese better than English
        {{"id_ID"}, 1},
        {{"in"}, 1},
        {{"PT-br"}, 2},
        {{"fr_FR", "id", "en_US"}, 1},  // French is not there: the next one the game has
        {{"en_GB", "pt_BR"}, 0},
        {{"de_DE", "ja"}, 0},
        {{}, 0},
        {{"ind"}, 0},  // a three-letter code is not Indonesian's "id"
    };
    for (const Case& c : cases) {
        std::string said;
        // Joined only to name the failing case in the message.
        for (const std::string& l : c.locales) said += l + " ";
        EXPECT_EQ(saved::first_language(c.locales), c.id_bahasa) << said;
    }
}

// Encoding and modifier are cut off and a hyphen becomes an underscore. The C and POSIX settings
// name no language, so they give an empty string.
TEST(FirstLanguage, LocaleSettingsAsTheSystemWritesThem) {
    struct Case {
        const char *setting, *name;
    };
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt_BR"}, {"id_ID@latin", "id_ID"}, {"en-GB", "en_GB"},
        {"C", ""},                {"C.UTF-8", ""},          {"POSIX", ""},
        {"", ""},                 {"id", "id"},
    };
    for (const Case& c : cases) EXPECT_EQ(locale_name(c.setting), c.name) << c.setting;
}

TEST(FirstLanguage, TheEnvironmentInTheCLibrarysOrder) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    // The values are copied into strings because the pointers from getenv may not survive the
    // setenv and unsetenv calls that follow.
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* n : names)
        if (const char* v = std::getenv(n)) kept.emplace_back(n, v);
    auto set = [&](const char* all, const char* messages, const char* lang, const char* language) {
        const char* values[] = {all, messages, lang, language};
        for (int i = 0; i < 4; ++i) {
            // A null pointer removes the variable and an empty string sets it to nothing, so the
            // two cases can be told apart.
            if (values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        return locales_from_environment();
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(set(nullptr, nullptr, "id_ID.UTF-8", nullptr), V{"id_ID"});
    // All three are set to different languages, and only LC_ALL counts.
    EXPECT_EQ(set("pt_BR.UTF-8", "en_US.UTF-8", "id_ID.UTF-8", nullptr), V{"pt_BR"});
    EXPECT_EQ(set("", "pt_BR", "id_ID", nullptr), (V{"pt_BR"}));  // an empty one counts as not set
    // LANGUAGE holds a list split at colons; the empty entry between the two colons is dropped.
    EXPECT_EQ(set(nullptr, nullptr, "C.UTF-8", "fr:pt_BR::en"), (V{"fr", "pt_BR", "en"}));
    EXPECT_EQ(set(nullptr, nullptr, nullptr, nullptr), V{});
    // Clears all four first, so a variable that was not set before the test does not stay behind
    // with a test value.
    for (const char* n : names) unsetenv(n);
    for (const auto& [n, v] : kept) setenv(n, v.c_str(), 1);
}

TEST(FirstLanguage, WrittenAfterTheSixDefaultsOnlyWhenItDiffers) {
    struct Case {
        std::vector<std::string> locales;
        std::vector<std::string> writes;
    };
    // The keys in the order in which a first start writes them; the comparison below depends on
    // that order.
    const std::vector<std::string> six = {"id_player", "id_bahasa", "sudah_tamat", "sudah_rating", "lanjut",
                                          "mouse_sensitivity"};
    auto then = [&](std::string key) {
        std::vector<std::string> w = six;
        w.push_back(std::move(key));
        return w;
    };
    const Case cases[] = {{{"id_ID"}, then("id_bahasa=1")},
                          {{"pt_BR"}, then("id_bahasa=2")},
                          {{"en_US"}, six},
                          {{}, six}};
    for (const Case& c : cases) {
        // A new store for each case, as defaults are written only into one that has not had them
        // yet.
        SavedStore store;
        std::vector<std::string> writes;
        store.set_observer([&](std::string_view key, const SavedStore::Value* value) {
            std::string k(key);
            // The first six writes are noted by key alone. From the seventh on an int value is
            // added, so id_ID gives a last entry of "id_bahasa=1". English needs no seventh write,
            // its 0 being the default already.
            if (writes.size() >= six.size() && value && std::holds_alternative<int>(*value))
                k += "=" + std::to_string(std::get<int>(*value));
            writes.push_back(k);
        });
        saved::create_defaults(store, c.locales);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(store.get_int(saved::mouse_sensitivity), saved::kDefaultSensitivity);
        // A later start finds the marker and changes nothing, whatever the system says now.
        writes.clear();
        // Asks with Indonesian even where the case began with another language, so a second look
        // at the locales would show up as a write.
        saved::create_defaults(store, {"id_ID"});
        EXPECT_TRUE(writes.empty());
    }
}

}  // namespace
}  // namespace kamar::testing
