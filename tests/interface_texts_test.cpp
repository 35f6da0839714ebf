// Every label of the splash, the menu, the game scene and the pause panel holds words from the
// text files in the saved language, as the scenes are really built: a text written into the
// code instead shows up here by the label's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/SavedSettings.h"
#include "frontend/KeyNames.h"
#include "frontend/LabelTexts.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/TextSections.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "scenes/Scenes.h"
#include "tests/scene_fixture.h"

namespace kamar::testing {
namespace {

// Every text of every file under assets/text/ in one language, also with each key a hint can
// name filled in, and the keys' names in that language (never SDL's English ones elsewhere).
std::set<std::string> texts_in(int language) {
    const char* keys[] = {"en", "id", "pt"};
    std::set<std::string> out;
    const auto folder = std::filesystem::path(Assets::path("text/interface.txt")).parent_path();
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(file.path());
        std::stringstream whole;
        whole << in.rdbuf();
        std::vector<std::string> problems;
        for (const TextSection& s : read_text_sections(whole.str(), file.path().filename().string(), problems))
            for (const TextSection::Entry& e : s.entries) {
                if (e.key != "all" && e.key != keys[language]) continue;
                std::string text = e.value;
                for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
                    text.replace(at, 2, "\n");
                out.insert(text);
                for (const hints::HintedAction& a : hints::kHinted)
                    out.insert(hints::fill_key(text, KeyNames::shared().name(a.key, language)));
            }
    }
    // The controls' page names each action's key as the keyboard does, in every language.
    for (const bindings::Action& a : bindings::kActions) out.insert(KeyNames::shared().name(a.key, language));
    return out;
}

// Numbers and signs ("100", "-", "+") are no words to translate; any letter is (every byte of a
// letter outside ASCII counts).
bool has_words(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

struct Scenes : kamar::testing::SceneFixture {
    Scenes(DeviceKind device, int language) : SceneFixture(device) {
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, language);
        register_scenes(engine);
    }
    void open(const char* scene) {
        ASSERT_TRUE(engine.load_scene_now(scene)) << scene;
        frames(3);
    }
    void press(const char* button) {
        GameObject* o = engine.scene()->find_any(button);
        ASSERT_TRUE(o && o->get<Button>()) << button;
        o->get<Button>()->click();
        frames(2);
    }
    // Each label whose text is not from the files, as "name: text".
    std::vector<std::string> strangers(const std::set<std::string>& known) {
        std::vector<std::string> out;
        for (Label* l : engine.scene()->components_of<Label>())
            if (has_words(l->text()) && !known.count(l->text()))
                out.push_back(l->game_object().name() + ": " + l->text());
        return out;
    }
};

TEST(InterfaceTexts, EveryLabelOfEveryPanelIsFromTheTextFiles) {
    const std::vector<std::string> none;
    for (int language = 0; language < 3; ++language) {
        const std::set<std::string> known = texts_in(language);
        for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
            SCOPED_TRACE("language " + std::to_string(language) + ", " + device_kind_name(device));
            Scenes s(device, language);
            s.open("splash_screen");
            EXPECT_EQ(s.strangers(known), none) << "the splash";
            s.open("scene_menu_utama");
            EXPECT_EQ(s.strangers(known), none) << "the menu";
            for (const char* panel : {"Button_pilih_bahasa", "Button_bahasa_back", "Button_support_me",
                                      "Button_support_back", "Button_pengaturan", "Button_reset_data"}) {
                s.press(panel);
                EXPECT_EQ(s.strangers(known), none) << "the menu after " << panel;
            }
            s.open("scene_game_utama");
            EXPECT_EQ(s.strangers(known), none) << "the game";
            s.press("Button_pause");
            EXPECT_EQ(s.strangers(known), none) << "the pause panel";
            s.press("Button_pengaturan");
            EXPECT_EQ(s.strangers(known), none) << "the settings over the pause panel";
        }
    }
}

// The labels the scenes fill from interface.txt have words in every language, and a hint names
// the key the player chose.
TEST(InterfaceTexts, TheHintsNameThePlayersKeys) {
    for (int language = 0; language < 3; ++language) {
        for (const char* row : interface_text::kRows) {
            const std::string* t = LabelTexts::text(row, language);
            ASSERT_TRUE(t) << row;
            EXPECT_FALSE(t->empty()) << row << " in language " << language;
        }
    }
    EXPECT_TRUE(LabelTexts::check_texts().empty());
    Scenes s(DeviceKind::Desktop, 2);
    s.store.set_text(std::string(saved::kKeyPrefix) + hints::kNext.name, "Return");
    s.open("scene_game_utama");
    auto text = [&](const char* name) { return s.engine.scene()->find_any(name)->get<Label>()->text(); };
    EXPECT_EQ(text("Text_next_dialog"), "[Enter] Próximo");
    EXPECT_EQ(text("text_back_to_menu"), "[M] Voltar ao menu principal");
    // Remapped while playing (the settings are reachable from the pause panel): shown at once.
    s.store.set_text(std::string(saved::kKeyPrefix) + hints::kBackToMenu.name, "Backspace");
    s.frames(1);
    EXPECT_EQ(text("text_back_to_menu"), "[Backspace] Voltar ao menu principal");
    s.store.set_text(std::string(saved::kKeyPrefix) + hints::kNext.name, "Left Shift");
    s.frames(1);
    EXPECT_EQ(text("Text_next_dialog"), "[Shift esquerdo] Próximo");
    // A language the files do not have leaves the labels as they were.
    s.store.set_int(saved::id_bahasa, 5);
    s.frames(1);
    EXPECT_EQ(text("Text_resume"), "Continuar");
}

// The language panel marks the language in use, and follows a button that changes it.
TEST(InterfaceTexts, TheLanguagePanelMarksTheLanguageInUse) {
    Scenes s(DeviceKind::Desktop, 2);
    s.open("scene_menu_utama");
    s.press("Button_pilih_bahasa");
    const char* marks[] = {"tanda_Text_bahasa_inggris", "tanda_Text_bahasa_indonesia", "tanda_Text_bahasa_brazil"};
    const char* labels[] = {"Text_bahasa_inggris", "Text_bahasa_indonesia", "Text_bahasa_brazil"};
    auto marked = [&] {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (s.engine.scene()->find_any(marks[i])->active_in_hierarchy()) out.push_back(i);
        return out;
    };
    EXPECT_EQ(marked(), std::vector<int>{2});
    s.press("Button_bahasa_indonesia");
    EXPECT_EQ(s.store.get_int(saved::id_bahasa), 1);
    EXPECT_EQ(marked(), std::vector<int>{1});
    const Color in_use = s.engine.scene()->find_any(labels[1])->get<Label>()->color();
    const Color other = s.engine.scene()->find_any(labels[0])->get<Label>()->color();
    EXPECT_FALSE(in_use == other);
    EXPECT_TRUE(other == s.engine.scene()->find_any(labels[2])->get<Label>()->color());
}

}  // namespace
}  // namespace kamar::testing
