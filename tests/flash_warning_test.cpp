// The first start's flashing-lights warning over the real main menu: when it shows, that it
// shields the menu, its keys and buttons, and what it saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "scenes/Scenes.h"
#include "tests/trace_lines.h"

namespace kamar {
namespace {

struct Menu {
    testing::TraceFile trace;
    HeadlessBackend backend{60};
    SavedStore store;
    std::unique_ptr<Engine> engine;

    // The menu on a player's first start (the defaults made), with or without the notices.
    explicit Menu(bool notices, int language = 0) {
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, language);
        EngineOptions o;
        o.first_start_notices = notices;
        engine = std::make_unique<Engine>(backend, store, o);
        engine->input().set_screen_size({1280, 720});
        EXPECT_TRUE(engine->trace().open(trace.path()));
        register_scenes(*engine);
        EXPECT_TRUE(engine->load_scene_now("scene_menu_utama"));
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    GameObject& obj(const char* name) {
        GameObject* o = engine->scene()->find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool warning() { return obj("Panel_peringatan_kilat").active_in_hierarchy(); }
    const std::string& text(const char* label) { return obj(label).get<Label>()->text(); }
    void tap_key(Key k) {
        engine->input().script([k](Input& in) { in.set_key(k, true); });
        frames(1);
        engine->input().script([k](Input& in) { in.set_key(k, false); });
        frames(1);
    }
    void tap_pad(PadButton b) {
        engine->input().script([b](Input& in) { in.set_pad_button(int(b), true); });
        frames(1);
        engine->input().script([b](Input& in) { in.set_pad_button(int(b), false); });
        frames(1);
    }
    // A mouse click in the middle of an element, as the window would give it.
    void click(const char* name) {
        UiElement e;
        ASSERT_TRUE(find_ui_element(*obj(name).get<RectTransform>(), {1280, 720}, e)) << name;
        const Vec2 at = e.screen_rect().min + e.screen_rect().size * 0.5f;
        for (bool down : {true, false}) {
            engine->input().script([at, down](Input& in) {
                in.set_mouse_position(at);
                in.set_mouse_button(0, down);
            });
            frames(1);
        }
    }
};

TEST(FlashWarning, ShowsOnlyToAPersonWhoHasNotSeenIt) {
    EXPECT_TRUE(Menu(true).warning());
    EXPECT_FALSE(Menu(false).warning()) << "a run nobody watches goes straight to the menu";
    Menu seen(true);
    seen.store.set_int(saved::flash_warning_seen, 1);
    seen.engine->load_scene_now("scene_menu_utama");
    seen.frames(2);
    EXPECT_FALSE(seen.warning());
}

TEST(FlashWarning, ItsTextsAreInTheSavedLanguage) {
    const char* titles[] = {"Flashing lights", "Cahaya berkedip", "Luzes piscando"};
    const char* off[] = {"Reduce flashes: Off", "Kurangi kilatan: Mati", "Reduzir clarões: Desligado"};
    for (int language = 0; language < 3; ++language) {
        Menu m(true, language);
        EXPECT_EQ(m.text("Text_judul_peringatan"), titles[language]);
        EXPECT_EQ(m.text("Text_kurangi_kilat"), off[language]);
        EXPECT_FALSE(m.text("Text_isi_peringatan").empty());
    }
    EXPECT_EQ(Menu(true).trace.count({"flash warning texts:"}), 0u) << "the text file lacks a row";
}

TEST(FlashWarning, ShieldsTheMenuUntilThePlayerGoesOn) {
    Menu m(true);
    m.click("Button_new_game");
    m.frames(10);
    EXPECT_TRUE(m.warning());
    EXPECT_EQ(m.store.get_int(saved::lanjut), 0);
    EXPECT_EQ(m.trace.count({"\"ev\":\"active\"", "\"obj\":\"Panel_hitam\"", "\"value\":true"}), 0u)
        << "New Game was pressed through the warning";
    m.click("Button_lanjut_peringatan");
    EXPECT_FALSE(m.warning());
    EXPECT_EQ(m.store.get_int(saved::flash_warning_seen), 1);
    EXPECT_FALSE(m.store.has(saved::reduce_flashes)) << "going on as it stands writes no option";
    m.click("Button_new_game");
    m.frames(2);
    EXPECT_EQ(m.trace.count({"\"ev\":\"active\"", "\"obj\":\"Panel_hitam\"", "\"value\":true"}), 1u);
}

// The mouse clicks the two buttons; the keys and the pad go through the menus' shared focus,
// which starts on Continue with its ring shown.
TEST(FlashWarning, TheMouseTheKeysOrThePadTurnReducedFlashesOnAndOff) {
    enum By { kMouse, kKeys, kPad };
    for (By by : {kMouse, kKeys, kPad}) {
        SCOPED_TRACE(by == kMouse ? "mouse" : by == kKeys ? "keys" : "pad");
        Menu m(true);
        if (by != kMouse) {
            const Focus* focus = Focus::of(*m.engine->scene());
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus->ring_shown());
            EXPECT_EQ(focus->focused(), &m.obj("Button_lanjut_peringatan"));
        }
        // Up, press, press, press, down, press; a click on each button for the mouse.
        const auto up = [&] { by == kKeys ? m.tap_key(Key::Up) : m.tap_pad(PadButton::DpadUp); };
        const auto down = [&] { by == kKeys ? m.tap_key(Key::Down) : m.tap_pad(PadButton::DpadDown); };
        const auto press = [&](Key k) { by == kKeys ? m.tap_key(k) : m.tap_pad(PadButton::A); };
        if (by == kMouse) {
            m.click("Button_kurangi_kilat");
        } else {
            up();  // from Continue to the choice
            press(Key::Return);
        }
        EXPECT_EQ(m.store.get_int(saved::reduce_flashes), 1);
        EXPECT_EQ(m.text("Text_kurangi_kilat"), "Reduce flashes: On");
        EXPECT_EQ(m.trace.count({"\"ev\":\"setting\"", "\"key\":\"reduce_flashes\"", "\"value\":1"}), 1u);
        EXPECT_TRUE(m.warning());
        if (by == kMouse) {
            m.click("Button_lanjut_peringatan");
        } else {
            press(Key::Space);  // the focus stays on the choice: off again
            press(Key::Space);  // and on
            down();
            press(Key::Return);
        }
        EXPECT_FALSE(m.warning());
        EXPECT_EQ(m.store.get_int(saved::reduce_flashes), 1);
        EXPECT_EQ(m.store.get_int(saved::flash_warning_seen), 1);
        EXPECT_EQ(m.trace.count({"\"ev\":\"setting\"", "\"key\":\"reduce_flashes\""}), by == kMouse ? 1u : 3u);
        // The press that went on is the warning's alone: the menu behind took nothing from it.
        EXPECT_EQ(m.trace.count({"\"ev\":\"active\"", "\"obj\":\"Panel_hitam\"", "\"value\":true"}), 0u);
    }
}

}  // namespace
}  // namespace kamar
