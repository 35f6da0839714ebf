// The main menu, run headless in its real scene: labels, sceneries, music, panels, links, the
// rating prompt, the reset, and leaving for the game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/KeyBindings.h"
#include "common/SavedSettings.h"
#include "frontend/OptionSettings.h"
#include "frontend/KeyNames.h"
#include "frontend/MenuLinks.h"
#include "frontend/sc_main_menu.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiLayout.h"
#include "scenes/Scenes.h"
#include "tests/trace_lines.h"

namespace kamar {
namespace {

using testing::TraceFile;

// The part of a trace line that stands for one menu click: a one-shot on the short-sound source.
// clicks() counts lines with it, so a one-shot on the music source is not taken for a click.
const char* const kClick = R"("source":"audio_ss_suara_singkat","op":"one_shot")";

// The fifteen labels, and what each shows in English, Indonesian and Brazilian Portuguese.
struct LabelTexts {
    // Name of the scene object that carries the Label.
    const char* label;
    // Indexed by the saved id_bahasa: 0 English, 1 Indonesian, 2 Brazilian Portuguese.
    const char* text[3];
};
// Some rows hold the same words in two columns, such as the itch.io and YouTube lines in English
// and Portuguese. The table pins what the menu shows, so a new translation has to be entered here
// as well.
const LabelTexts kLabels[] = {
    {"Text_tombol_new_game", {"New Game", "Mulai Baru", "Novo Jogo"}},
    {"Text_tombol_another_ending", {"Try Another Ending", "Saya Mau Ending Lain", "Try Another Ending"}},
    {"Text_tombol_pilih_bahasa", {"Language/Bahasa", "Language/Bahasa", "Linguagem/Bahasa"}},
    {"Text_tombol_coba_game_lain", {"Try Another Game", "Coba Game Lainnya", "Tente Outro Jogo"}},
    {"Text_tombol_support_me", {"Please Support Me", "Bantu Support Saya", "Por Favor Me Apoiem, Pessoal"}},
    {"Text_tombol_exit_game", {"Exit Game", "Keluar Game", "Sair do jogo"}},
    {"Text_tombol_bahasa_back", {"Back", "Kembali", "Voltar"}},
    {"Text_support_back", {"Back", "Kembali", "Voltar"}},
    {"text_itch_io", {"Follow my page itch.io", "Follow page itch.io saya", "Follow my page itch.io"}},
    {"Text_youtube", {"Subscribe my youtube channel", "Subscribe youtube channel saya", "Subscribe my youtube channel"}},
    {"Text_suka_gamenya",
     {"Do you like this game ? Please give me rating. Thanks", "Suka gamenya ? Tolong beri ratingnya. Terima kasih",
      "Você gosta deste jogo? Por favor, me dê sua avaliação. Agradecimentos"}},
    {"Text_later_1", {"Later", "Nanti", "Mais tarde"}},
    {"Text_cancel", {"Cancel", "Batal", "Cancelado"}},
    {"Text_reset_data_kah",
     {"Reset Data\nAre you sure ?", "Setel Ulang Data\nAnda yakin?", "Redefinir dados\nTem certeza?"}},
    {"Text_reset_data", {"X Reset data", "X Reset data", "X Redefinir dados"}},
};

// The pages as a publisher would set them in assets/text/links.txt.
const char* const kPublished = R"(
[game page]
url: https://example.org/kamar
[channel]
url: https://example.org/channel
[other games]
url: https://example.org/games
[store page]
url: https://example.org/kamar-in-the-store
)";

// The link buttons and the page number each one opens on a desktop.
struct LinkButton {
    // Scene object that takes the press.
    const char* button;
    // Scene object of the text on that button, looked at for its colour when the button is greyed.
    const char* label;
    // Number to look up with url_for(). Two buttons may share one: the itch.io button and the
    // rating's OK both open page 1 on a desktop.
    int number;
};
// The rating's OK is the row that depends on the device: on the other device kinds it opens page 5
// instead of 1. Number 3 is absent because it has no page.
const LinkButton kLinkButtons[] = {
    {"Button_coba_game_lain", "Text_tombol_coba_game_lain", 4},
    {"Button_itch_io", "text_itch_io", 1},
    {"Button_youtube", "Text_youtube", 2},
    {"Button_ok_rating", "Text_ok_rating", 1},
};

// Runs the real menu scene without a window and checks it from three sides: the scene's objects,
// the saved store and the trace file. A test first fills the store, then calls boot(), then moves
// time with frames() or seconds() and presses buttons. The store has to be ready before boot(),
// because the menu reads progress, language and ending while it starts. Sounds, opened pages,
// scene changes and store writes are counted as lines of the trace.
class MainMenu : public ::testing::Test {
protected:
    // Starts at the splash scene, as the game does, unless told to start at the menu.
    void boot(DeviceKind device = DeviceKind::Desktop, const char* first = "scene_menu_utama") {
        // A fixed seed and 60 frames a second from the backend give each run the same course, so
        // tests can count exact frames.
        EngineOptions o;
        o.device = device;
        o.seed = 11;
        engine = std::make_unique<Engine>(backend, store, o);
        // Installed before the scene is loaded, so that the menu's start already finds the mix it
        // must set.
        if (audio) audio->install(*engine);
        // Opened before the scene loads, so the sounds and the scene event of the start are
        // counted too. Tests that boot in a loop expect each boot to begin with an empty trace:
        // they look for a count of 1 again in the next round. A failed ASSERT here ends boot(),
        // not the test that called it.
        ASSERT_TRUE(engine->trace().open(trace.path()));
        register_scenes(*engine);
        // The two scenes the menu can leave for are reduced to a single object each. The tests
        // then check the name of the active scene, without running the game itself.
        engine->add_scene("scene_game_utama", [](Scene& s) { s.create("game_scene_marker"); });
        engine->add_scene("Scene_luar_gedung", [](Scene& s) { s.create("outdoor_marker"); });
        ASSERT_TRUE(engine->load_scene_now(first));
    }
    // A player who has been here before: defaults made, then the given progress.
    void finished(int sudah_rating) {
        // The defaults go in first, so that the progress set below has the last word.
        saved::create_defaults(store);
        store.set_int(saved::sudah_tamat, 1);
        store.set_int(saved::sudah_rating, sudah_rating);
    }

    // The menu now on screen gets the published pages.
    void publish() {
        // The pages are given to the menu object of the current scene. A test that loads the scene
        // again therefore publishes after the last load if it still needs them.
        std::vector<std::string> problems;
        menu().set_links(MenuLinks::parse(kPublished, problems));
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    std::string url_event(int number) {
        return std::string(R"("ev":"url","value":")") + std::string(menu().links().url_for(number)) + "\"";
    }

    // The result of step() is not looked at; the exit test calls step() itself to see it turn
    // false.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    // Rounded rather than cut off, so a product just under a whole number loses no frame: 6.6 s
    // gives 396 frames, 0.5 s gives 30.
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    // Finds hidden objects too, which the checks on closed panels rely on. The name has to exist
    // in the scene. EXPECT is used because gtest's ASSERT cannot stand in a function that returns
    // a value.
    GameObject& obj(const char* name) {
        GameObject* o = engine->scene()->find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Asks about the whole chain of parents: an object that is active itself but sits in a hidden
    // panel counts as not shown.
    bool shown(const char* name) { return obj(name).active_in_hierarchy(); }
    // Returns a reference into the label, so it shows the text of this moment; compare it at once
    // instead of keeping it across a change of scene.
    const std::string& text(const char* label) { return obj(label).get<Label>()->text(); }
    sc_main_menu& menu() { return *obj("sc_main_menu").get<sc_main_menu>(); }
    AudioSource& music() { return *obj("audio_ss_suara_panjang").get<AudioSource>(); }
    // Presses as a player could: the button must be active in the hierarchy, so a button on a
    // closed panel fails the test. A greyed-out button passes this check and its click simply does
    // nothing, since greying clears interactable and leaves the button enabled.
    void press(const char* button) {
        Button* b = obj(button).get<Button>();
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->is_active_and_enabled()) << button << " cannot be pressed now";
        b->click();
    }
    // Counts from the boot on, including the click of the menu's own start. Tests take the number
    // before a press and compare it with the one after.
    std::size_t clicks() const { return trace.count({kClick}); }
    std::size_t urls() const { return trace.count({R"("ev":"url")"}); }
    // What the menu looks like before the story is finished. It is used after a first start and
    // again after a reset, which must lead back to the same picture. The ASSERT on the clip guards
    // the name read after it.
    void expect_unfinished_scenery() {
        EXPECT_TRUE(shown("boneka_kelinci"));
        EXPECT_TRUE(shown("boneka_beruang"));
        EXPECT_FALSE(shown("plane_isinya_foto"));
        EXPECT_FALSE(shown("Image_foto"));
        EXPECT_FALSE(shown("Panel_minta_rating"));
        EXPECT_FALSE(shown("Panel_reset_data"));
        ASSERT_NE(music().clip, nullptr);
        EXPECT_EQ(music().clip->name(), "suara_lagu_main_menu");
    }
    // Needs the menu loaded; labels on closed panels are compared too, since their text must be
    // right before the panel opens.
    void expect_labels(int language) {
        for (const LabelTexts& l : kLabels) EXPECT_EQ(text(l.label), l.text[language]) << l.label;
    }

    TraceFile trace;
    HeadlessBackend backend{60};
    SavedStore store;
    std::unique_ptr<AudioSystem> audio;  // only for the tests that hear the mix
    // Declared last and so destroyed first, while the backend, the store and the audio it works
    // with still exist. Tests that boot more than once call reset() before they empty the store or
    // replace the audio, for the same reason.
    std::unique_ptr<Engine> engine;
};

// The one start here from an empty store and through the splash scene: nothing calls
// create_defaults(), so the labels and sceneries show what the game makes of a store without keys.
TEST_F(MainMenu, FirstStartOnAFreshStore) {
    // The later counts need the menu to arrive at the very end of these 300 frames: the volume is
    // still exactly 0 afterwards, and the next single frame makes the first fade step.
    boot(DeviceKind::Desktop, "splash_screen");
    seconds(5.0);
    ASSERT_EQ(engine->active_scene_name(), "scene_menu_utama");

    expect_labels(0);
    expect_unfinished_scenery();
    EXPECT_FALSE(shown("Panel_hitam"));
    EXPECT_TRUE(shown("panel_tombol_utama_main_menu"));
    EXPECT_FALSE(shown("panel_tombol_pilih_bahasa"));
    EXPECT_FALSE(shown("panel_tombol_pilihan_support_me"));
    EXPECT_FALSE(shown("Button_try_another_ending"));
    // The back routine at the start clicks once and frees the cursor for the menu.
    EXPECT_EQ(clicks(), 1u);
    // On a desktop the menu's start writes lagi_pause as 1; the test for the other device kinds
    // checks that they do not write it.
    EXPECT_EQ(store.get_int(saved::lagi_pause), 1);
    EXPECT_TRUE(engine->input().cursor_visible);
    EXPECT_EQ(engine->input().cursor_lock, CursorLock::Confined);

    // The song fades in from silence, one step of 0.0025 a frame.
    EXPECT_TRUE(music().is_playing());
    EXPECT_EQ(music().volume(), 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(music().volume(), 0.0025f);
    frames(9);
    EXPECT_NEAR(music().volume(), 0.025f, 1e-6);

    // The extra copy of the song comes 1 s after the menu started, though the menu was loaded
    // 5 s into the run.
    const char* copy = R"("source":"audio_ss_suara_panjang","op":"one_shot")";
    // Frames since the menu came: 1 + 9 + 49 = 59, still one short of a second. The next frame is
    // the 60th and brings the copy.
    frames(49);
    EXPECT_EQ(trace.count({copy}), 0u);
    frames(1);
    EXPECT_EQ(trace.count({copy}), 1u);
}

// Pins where the fade ends. After 260 steps the volume is 260 x 0.0025 = 0.65, which does not yet
// count as above 0.65, so one more step is made and the fade stops at 0.6525. The wider tolerance
// allows for the rounding of 261 float additions.
TEST_F(MainMenu, FadeInTakes261StepsAndStopsAbove065) {
    saved::create_defaults(store);
    boot();
    frames(260);
    EXPECT_TRUE(menu().fade_in_musik);
    EXPECT_LE(music().volume(), 0.65f);
    frames(1);
    EXPECT_FALSE(menu().fade_in_musik);
    EXPECT_NEAR(music().volume(), 0.6525f, 1e-4);
    // Another 100 frames must change nothing, which shows that the fade has ended and does not
    // creep on.
    frames(100);
    EXPECT_NEAR(music().volume(), 0.6525f, 1e-4);
}

// Before the story is finished a copy of the song comes a second after the start; once it is
// finished only the sad music plays, whatever the saved ending key says.
TEST_F(MainMenu, TheExtraCopyComesOneSecondAfterTheStartOnlyBeforeTheEnd) {
    // One saved state, and the clip names it should lead to.
    struct Case {
        int sudah_tamat;
        int ending_main_menu;
        const char* music;
        const char* copy;  // nullptr: no copy at all
    };
    // The two keys are crossed. With the story finished, ending 0 and ending 3 give the same
    // result, so the ending key has no say there. With the story unfinished, ending 3 changes the
    // clip of the copy while the main song stays the same.
    const Case cases[] = {
        {0, 0, "suara_lagu_main_menu", "suara_lagu_main_menu"},
        {1, 0, "musik_sedih_1", nullptr},
        {1, 3, "musik_sedih_1", nullptr},
        {0, 3, "suara_lagu_main_menu", "musik_sedih_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music) + " / " + (c.copy ? c.copy : "no copy"));
        // The store outlives the engine, so the last case's keys have to go before the defaults
        // are made again.
        store.delete_all();
        saved::create_defaults(store);
        store.set_int(saved::sudah_tamat, c.sudah_tamat);
        store.set_int(saved::ending_main_menu, c.ending_main_menu);
        boot();
        EXPECT_EQ(music().clip->name(), c.music);
        // A case without a copy is watched for 300 frames, five times the delay of the copy. The
        // main song must not have been started either. The timing checks below do not apply, hence
        // the reset and the continue.
        if (!c.copy) {
            frames(300);
            EXPECT_EQ(trace.count({R"("op":"one_shot")", "audio_ss_suara_panjang"}), 0u);
            EXPECT_EQ(trace.count({R"("op":"play")", "suara_lagu_main_menu"}), 0u);
            engine.reset();
            continue;
        }
        // Names the clip as well as the source, because the clip of the copy can differ from the
        // song being played.
        const std::string copy = std::string(R"("source":"audio_ss_suara_panjang","op":"one_shot","clip":")") + c.copy;
        frames(59);
        EXPECT_EQ(trace.count({copy}), 0u);
        frames(1);
        ASSERT_EQ(trace.count({copy}), 1u);
        // At the volume the fade has reached by then.
        const std::string line = trace.matching({copy})[0];
        // The text "volume": is 9 characters long, so the substring starts at the number, and stod
        // stops at the first character that does not belong to it. After 60 steps the fade stands
        // at 60 x 0.0025 = 0.15.
        EXPECT_NEAR(std::stod(line.substr(line.find(R"("volume":)") + 9)), 60 * 0.0025, 1e-5) << line;
        // Two more seconds, to show that the copy comes once and is not repeated each second.
        frames(120);
        EXPECT_EQ(trace.count({R"("op":"one_shot")", "audio_ss_suara_panjang"}), 1u);
        engine.reset();
    }
}

// A finished story swaps the two toys for the photos and the song for the sad music. The prompt
// depends on a second key: it shows here because sudah_rating is 0.
TEST_F(MainMenu, FinishedAndNotRatedShowsPhotosAndThePrompt) {
    finished(0);
    boot();
    EXPECT_TRUE(shown("Image_foto"));
    EXPECT_TRUE(shown("plane_isinya_foto"));
    EXPECT_FALSE(shown("boneka_kelinci"));
    EXPECT_FALSE(shown("boneka_beruang"));
    EXPECT_TRUE(shown("Panel_minta_rating"));
    EXPECT_EQ(music().clip->name(), "musik_sedih_1");
    frames(1);
    EXPECT_FLOAT_EQ(music().volume(), 0.0025f);

    // The photo plane cycles through the scene's photos.
    MeshRenderer& plane = *obj("plane_isinya_foto").get<MeshRenderer>();
    // Kept as a copy of the name, so it can still be compared after the plane has changed its
    // material.
    const std::string first = plane.materials().at(0)->name;
    EXPECT_EQ(first.rfind("mat_foto_", 0), 0u) << first;
    seconds(6.6);
    EXPECT_NE(plane.materials().at(0)->name, first);
    EXPECT_EQ(plane.materials().at(0)->name.rfind("mat_foto_", 0), 0u);
}

// Putting the rating off is not saved: sudah_rating stays 0, so the prompt is back as soon as the
// scene is loaded again. Compare the next test, where accepting writes 1.
TEST_F(MainMenu, LaterHidesThePromptUntilTheNextStart) {
    finished(0);
    boot();
    const auto before = clicks();
    press("Button_later_rating");
    EXPECT_FALSE(shown("Panel_minta_rating"));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(store.get_int(saved::sudah_rating), 0);
    EXPECT_EQ(urls(), 0u);

    engine->load_scene_now("scene_menu_utama");
    EXPECT_TRUE(shown("Panel_minta_rating"));
}

TEST_F(MainMenu, AcceptingOpensTheItchPageOnDesktopAndHidesThePromptForGood) {
    finished(0);
    boot(DeviceKind::Desktop);
    publish();
    const auto before = clicks();
    press("Button_ok_rating");
    EXPECT_FALSE(shown("Panel_minta_rating"));
    EXPECT_EQ(store.get_int(saved::sudah_rating), 1);
    EXPECT_EQ(clicks(), before + 1);
    ASSERT_EQ(urls(), 1u);
    EXPECT_EQ(trace.count({url_event(1)}), 1u);

    // The new menu reads sudah_rating as 1 and leaves the prompt hidden. The photos stay, as they
    // depend on sudah_tamat, which accepting does not touch.
    engine->load_scene_now("scene_menu_utama");
    EXPECT_FALSE(shown("Panel_minta_rating"));
    EXPECT_TRUE(shown("Image_foto"));
}

// Handheld, console and unknown devices share one path, with id_perangkat 0. The cursor is checked
// in two opposite states, because a single state could hide a write that happens to set the same
// values.
TEST_F(MainMenu, OtherDeviceKindsOpenTheStorePageAndNeverTouchTheCursor) {
    for (DeviceKind device : {DeviceKind::Handheld, DeviceKind::Console, DeviceKind::Unknown}) {
        SCOPED_TRACE(device_kind_name(device));
        store.delete_all();
        finished(0);
        boot(device);
        // A cursor state the menu would never choose: any touch of it shows.
        engine->input().cursor_visible = false;
        engine->input().cursor_lock = CursorLock::Locked;
        // Loaded a second time so that the menu's start runs under the state just set. On a
        // desktop the start makes the cursor visible and confined, which would differ from hidden
        // and locked.
        engine->load_scene_now("scene_menu_utama");
        EXPECT_EQ(menu().id_perangkat, 0);
        // After the second load, since the pages belong to the menu object now on screen.
        publish();
        const auto before = urls();
        press("Button_ok_rating");
        ASSERT_EQ(urls(), before + 1);
        EXPECT_EQ(trace.count({url_event(5)}), 1u);
        // Turned round for the second half: on a desktop New Game hides and locks the cursor, and
        // that would go unnoticed if it were still hidden and locked from before.
        engine->input().cursor_visible = true;
        engine->input().cursor_lock = CursorLock::None;
        press("Button_pilih_bahasa");
        press("Button_bahasa_back");
        press("Button_new_game");
        EXPECT_TRUE(engine->input().cursor_visible);
        EXPECT_EQ(engine->input().cursor_lock, CursorLock::None);
        // "lagi_pause" is written on desktop devices only.
        EXPECT_EQ(store.get_int(saved::lagi_pause), 0);
        // Reading 0 from the store alone would not tell a missing key from a written 0; the trace
        // shows that no write took place.
        EXPECT_EQ(trace.count({R"("key":"lagi_pause")"}), 0u);
        engine.reset();
    }
}

// A press on a language rewrites the labels of all panels within the press itself, with no frame
// in between, and saves the choice.
TEST_F(MainMenu, IndonesianSwitchesEveryLabelAtOnce) {
    saved::create_defaults(store);
    boot();
    press("Button_pilih_bahasa");
    EXPECT_FALSE(shown("panel_tombol_utama_main_menu"));
    EXPECT_TRUE(shown("panel_tombol_pilih_bahasa"));
    const auto before = clicks();
    press("Button_bahasa_indonesia");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(store.get_int(saved::id_bahasa), 1);
    expect_labels(1);
    EXPECT_EQ(text("Text_reset_data_kah"), "Setel Ulang Data\nAnda yakin?");
    // The language panel stays open.
    EXPECT_TRUE(shown("panel_tombol_pilih_bahasa"));

    // Can be pressed straight away because the language panel stayed open; press() would fail on a
    // closed panel.
    press("Button_bahasa_brazil");
    expect_labels(2);
    EXPECT_EQ(text("Text_tombol_another_ending"), "Try Another Ending");
    press("Button_bahasa_inggris");
    expect_labels(0);
}

// No language button is pressed here: the labels must come from the saved key alone.
TEST_F(MainMenu, TheSavedLanguageIsShownAtTheStart) {
    saved::create_defaults(store);
    store.set_int(saved::id_bahasa, 2);
    boot();
    expect_labels(2);
}

// Starts in Indonesian on purpose. If an unknown number fell back to English or to Portuguese, the
// labels would change and expect_labels(1) would fail.
TEST_F(MainMenu, ALanguageOutsideTheThreeLeavesTheLabelsAsTheSceneMadeThem) {
    saved::create_defaults(store);
    store.set_int(saved::id_bahasa, 1);
    boot();
    expect_labels(1);
    for (int odd : {3, -1, 7}) {
        // Written straight to the store, past the language buttons, and then applied by calling
        // the menu's update by hand.
        store.set_int(saved::id_bahasa, odd);
        menu().update_text_bahasanya();
        expect_labels(1);
        // The support panel sets its two labels on its own path, so the odd numbers are tried
        // there as well.
        menu().fungsi_tombol_please_support_me(0);
        EXPECT_EQ(text("text_itch_io"), "Follow page itch.io saya");
    }
}

// Opening a panel hides the main one, and its back button brings the main one back. The button for
// another ending must stay hidden on the way back, though its panel is shown again.
TEST_F(MainMenu, PanelsReplaceOneAnother) {
    saved::create_defaults(store);
    boot();
    press("Button_support_me");
    EXPECT_FALSE(shown("panel_tombol_utama_main_menu"));
    EXPECT_FALSE(shown("panel_tombol_pilih_bahasa"));
    EXPECT_TRUE(shown("panel_tombol_pilihan_support_me"));
    press("Button_support_back");
    EXPECT_TRUE(shown("panel_tombol_utama_main_menu"));
    EXPECT_FALSE(shown("panel_tombol_pilihan_support_me"));
    EXPECT_FALSE(shown("Button_try_another_ending"));
    press("Button_pilih_bahasa");
    press("Button_bahasa_back");
    EXPECT_TRUE(shown("panel_tombol_utama_main_menu"));
    EXPECT_FALSE(shown("panel_tombol_pilih_bahasa"));
}

// The argument chooses the wording: 0 gives the text of the saved language, while 1 and 2 give the
// "My page" wording, in English even with Indonesian saved. Going back to 0 at the end shows that
// the earlier wording does not stick.
TEST_F(MainMenu, SupportPanelLabelVariants) {
    saved::create_defaults(store);
    store.set_int(saved::id_bahasa, 1);
    boot();
    menu().fungsi_tombol_please_support_me(1);
    EXPECT_EQ(text("text_itch_io"), "My page itch.io");
    EXPECT_EQ(text("Text_youtube"), "My youtube channel");
    EXPECT_TRUE(shown("panel_tombol_pilihan_support_me"));
    menu().fungsi_tombol_please_support_me(2);
    EXPECT_EQ(text("text_itch_io"), "My page itch.io");
    menu().fungsi_tombol_please_support_me(0);
    EXPECT_EQ(text("text_itch_io"), "Follow page itch.io saya");
    EXPECT_EQ(text("Text_youtube"), "Subscribe youtube channel saya");
}

// Calls OpenURL directly with each number, including ones no button passes. The click sounds in
// each case; a page opens for 1, 2, 4 and 5, and the numbers 0, 3, 6 and -1 open nothing.
TEST_F(MainMenu, LinkNumbers) {
    saved::create_defaults(store);
    boot();
    publish();
    struct Case {
        int number;
        bool opens;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, true}, {6, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto clicks_before = clicks();
        const auto urls_before = urls();
        menu().OpenURL(c.number);
        EXPECT_EQ(clicks(), clicks_before + 1);
        EXPECT_EQ(urls(), urls_before + (c.opens ? 1 : 0));
    }
    // Each of the four numbers opened its own page.
    for (int number : {1, 2, 4, 5}) EXPECT_EQ(trace.count({url_event(number)}), 1u) << number;
    // Nothing was refused: every target is declared to the engine.
    EXPECT_EQ(trace.count({"refused"}), 0u);
}

TEST_F(MainMenu, LinkButtonsPassTheirNumbers) {
    saved::create_defaults(store);
    boot();
    publish();
    // Pressed before the support panel opens, because that hides the main panel this button is on.
    press("Button_coba_game_lain");
    press("Button_support_me");
    press("Button_itch_io");
    press("Button_youtube");
    const auto opened = trace.matching({R"("ev":"url")"});
    // The trace keeps the order of the presses: other games (4), then the itch.io page (1), then
    // the channel (2). The size is asserted first because the entries are then read by index.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[0].find(url_event(4)), std::string::npos);
    EXPECT_NE(opened[1].find(url_event(1)), std::string::npos);
    EXPECT_NE(opened[2].find(url_event(2)), std::string::npos);
    const auto before = clicks();
    // Number 3 has no page, so the call adds a click and leaves the three opened pages as they
    // were.
    menu().fungsi_tombol_support_ko_fi(3);
    EXPECT_EQ(urls(), 3u);
    EXPECT_EQ(clicks(), before + 1);
}

// Follows one press of New Game frame by frame: the fade-in is cut short, the music fades out from
// where it stood, the picture turns black, and the game scene comes 3 s after the press.
TEST_F(MainMenu, NewGameDuringTheFadeInFadesOutFromTheVolumeReached) {
    saved::create_defaults(store);
    // Set to 1 beforehand, so that the 0 read after the press can be told from the default.
    store.set_int(saved::lanjut, 1);
    boot();
    // 40 steps of 0.0025 bring the volume to 0.1, well before the fade-in would end.
    frames(40);
    const float reached = music().volume();
    EXPECT_NEAR(reached, 0.1f, 1e-5);
    const auto before = clicks();
    press("Button_new_game");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(store.get_int(saved::lanjut), 0);
    EXPECT_FALSE(engine->input().cursor_visible);
    EXPECT_EQ(engine->input().cursor_lock, CursorLock::Locked);
    EXPECT_TRUE(shown("Panel_hitam"));
    EXPECT_EQ(obj("Panel_hitam").get<Animator>()->get_integer("aksi"), 1);
    EXPECT_FALSE(menu().fade_in_musik);
    EXPECT_TRUE(menu().fade_out_musik);

    Image& black = *obj("Panel_hitam").get<Image>();
    EXPECT_EQ(black.color.a, 0.0f);

    // The way out goes by 0.005 a frame, twice the speed of the way in. From 0.1 it takes 20
    // frames to reach about 0; the 21st goes below 0, and that ends the fade. The volume then
    // stays at this small negative value.
    frames(1);
    EXPECT_NEAR(music().volume(), reached - 0.005f, 1e-6);
    frames(19);
    EXPECT_NEAR(music().volume(), 0.0f, 1e-5);
    frames(1);
    EXPECT_LT(music().volume(), 0.0f);
    EXPECT_FALSE(menu().fade_out_musik);
    frames(10);
    EXPECT_LT(music().volume(), 0.0f);

    // Black well before the game scene comes, 3 s after the press and not before.
    frames(int(2.5 * 60) - 31);
    EXPECT_NEAR(black.color.a, 1.0f, 1e-3);
    // The fade checks above used 1 + 19 + 1 + 10 = 31 frames, and the wait after them went on to
    // frame 150. These 29 lead to frame 179, one short of 3 s, and the two after them to 181, when
    // the game scene must be there.
    frames(int(0.5 * 60) - 1);
    EXPECT_EQ(engine->active_scene_name(), "scene_menu_utama");
    frames(2);
    EXPECT_EQ(engine->active_scene_name(), "scene_game_utama");
}

// Called directly because its button is hidden in this state. It saves lanjut as 1 and locks the
// cursor, but unlike New Game it starts no change of scene, even after 5 s.
TEST_F(MainMenu, TryAnotherEndingKeepsTheMenu) {
    saved::create_defaults(store);
    boot();
    menu().fungsi_tombol_try_another_ending();
    EXPECT_EQ(store.get_int(saved::lanjut), 1);
    EXPECT_FALSE(engine->input().cursor_visible);
    EXPECT_EQ(engine->input().cursor_lock, CursorLock::Locked);
    seconds(5);
    EXPECT_EQ(engine->active_scene_name(), "scene_menu_utama");
    // The music goes on as if nothing was pressed: the fade-in is either still running or has
    // ended above 0.65.
    EXPECT_TRUE(menu().fade_in_musik || music().volume() > 0.65f);
}

// The reset works in three stages: the press empties the store at once, the defaults are back
// within half a second, and the menu loads again within a second. Language, progress and
// sensitivity are all changed beforehand, so each return to a default can be seen.
TEST_F(MainMenu, ConfirmedResetBringsBackTheDefaults) {
    finished(1);
    store.set_int(saved::id_bahasa, 1);
    store.set_int(saved::mouse_sensitivity, 80);
    boot();
    expect_labels(1);
    press("Button_reset_data");
    EXPECT_TRUE(shown("Panel_reset_data"));
    const auto before = clicks();
    press("Button_delete");
    EXPECT_EQ(clicks(), before + 1);
    // Checked with no frame in between: at this moment not even the defaults exist.
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(trace.count({R"("op":"delete_all")"}), 1u);

    seconds(0.5);
    EXPECT_EQ(store.get_text(saved::id_player), "asd");
    EXPECT_EQ(store.get_int(saved::mouse_sensitivity), 25);
    // The confirmation stays until the menu comes back.
    EXPECT_TRUE(shown("Panel_reset_data"));
    EXPECT_EQ(engine->active_scene_name(), "scene_menu_utama");
    // One scene event so far, from the boot, so the defaults were written while the old menu was
    // still up.
    EXPECT_EQ(trace.count({R"("ev":"scene","name":"scene_menu_utama")"}), 1u);

    // Together with the half second before, 60 frames since the press. The second scene event is
    // the menu loading again, now from the defaults.
    seconds(0.5);
    EXPECT_EQ(trace.count({R"("ev":"scene","name":"scene_menu_utama")"}), 2u);
    expect_labels(0);
    expect_unfinished_scenery();
    EXPECT_EQ(store.get_int(saved::id_bahasa), 0);
    EXPECT_EQ(store.get_int(saved::sudah_tamat), 0);
    EXPECT_EQ(store.get_int(saved::sudah_rating), 0);
    EXPECT_EQ(store.get_int(saved::lanjut), 0);
    EXPECT_EQ(store.get_int(saved::mouse_sensitivity), 25);
    EXPECT_EQ(store.get_int(saved::lagi_pause), 1);
    // The total catches a key that is left over from before the reset or written in addition by
    // the new start.
    EXPECT_EQ(store.size(), 7u);
}

// Cancel is the silent one: opening the confirmation and deleting have a sound of their own, but
// closing it adds no click. The player name shows that the store was left alone.
TEST_F(MainMenu, CancelHidesTheConfirmationWithoutAClick) {
    saved::create_defaults(store);
    boot();
    press("Button_reset_data");
    const auto before = clicks();
    press("Button_cancel");
    EXPECT_FALSE(shown("Panel_reset_data"));
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(store.get_text(saved::id_player), "asd");
}

// The click must be traced by the time the engine is told to quit, and the next step reports the
// end by returning false.
TEST_F(MainMenu, ExitQuitsAfterTheClick) {
    saved::create_defaults(store);
    boot();
    const auto before = clicks();
    press("Button_exit_game");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(engine->quitting());
    EXPECT_FALSE(engine->step());
}

// Starts the scene-changing routine by hand on the scene's scheduler. It waits about a second and
// then goes outdoors if id_dialog is 3; with 0 it ends and the menu stays.
TEST_F(MainMenu, TheOutdoorSceneOnlyForDialogThree) {
    for (int id_dialog : {0, 3}) {
        SCOPED_TRACE(id_dialog);
        store.delete_all();
        saved::create_defaults(store);
        store.set_int(saved::id_dialog, id_dialog);
        boot();
        engine->scene()->scheduler().start(menu().proses_ganti_scene());
        // 59 frames are just under a second. The two more that follow pass the mark with one frame
        // to spare.
        frames(59);
        EXPECT_EQ(engine->active_scene_name(), "scene_menu_utama");
        frames(2);
        EXPECT_EQ(engine->active_scene_name(), id_dialog == 3 ? "Scene_luar_gedung" : "scene_menu_utama");
        engine.reset();
    }
}

// The links file as shipped names no page: every link button is greyed out, takes no press and
// opens nothing, on every device kind; once the pages are set the same buttons are live again
// with the scene's own colours.
TEST_F(MainMenu, UnsetPagesGreyTheirButtonsOut) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        SCOPED_TRACE(device_kind_name(device));
        store.delete_all();
        // Finished but not rated, so the prompt is up and its OK button is among those that can be
        // checked.
        finished(0);
        boot(device);
        for (int number : {1, 2, 3, 4, 5}) EXPECT_TRUE(menu().links().url_for(number).empty()) << number;
        EXPECT_EQ(trace.count({"main menu links"}), 0u) << "the shipped links file reads without a problem";
        // Every link button on screen at once, so that only its greying can keep a press off.
        obj("panel_tombol_utama_main_menu").set_active(true);
        obj("panel_tombol_pilihan_support_me").set_active(true);
        // The greyed colours are kept in the order of kLinkButtons and compared by index once the
        // pages are set.
        std::vector<Color> greyed_faces, greyed_labels;
        for (const LinkButton& b : kLinkButtons) {
            SCOPED_TRACE(b.button);
            Button* button = obj(b.button).get<Button>();
            // Enabled but not interactable is the pair that marks greying: the button is on screen
            // and refuses the press.
            ASSERT_TRUE(button->is_active_and_enabled());
            EXPECT_FALSE(button->interactable);
            greyed_faces.push_back(obj(b.button).get<Image>()->color);
            greyed_labels.push_back(obj(b.label).get<Label>()->color());
            const auto clicks_before = clicks();
            // Clicked directly; neither a sound nor an opened page may follow, and the rating must
            // not be saved as given.
            button->click();
            EXPECT_EQ(clicks(), clicks_before) << "a greyed-out button makes no sound";
        }
        EXPECT_EQ(urls(), 0u);
        EXPECT_TRUE(shown("Panel_minta_rating")) << "the prompt still asks; only its OK waits for a page";
        EXPECT_EQ(store.get_int(saved::sudah_rating), 0);

        // Takes effect on the menu already open: the buttons become live without loading the scene
        // again.
        publish();
        for (std::size_t i = 0; i < std::size(kLinkButtons); ++i) {
            const LinkButton& b = kLinkButtons[i];
            SCOPED_TRACE(b.button);
            EXPECT_TRUE(obj(b.button).get<Button>()->interactable);
            const Color face = obj(b.button).get<Image>()->color;
            const Color label = obj(b.label).get<Label>()->color();
            EXPECT_GT(face.a, greyed_faces[i].a) << "the face is no longer faded";
            EXPECT_NE(label, greyed_labels[i]);
            EXPECT_EQ(face, obj("Button_new_game").get<Image>()->color) << "the same face as every other button";
            EXPECT_EQ(label, obj("Text_tombol_new_game").get<Label>()->color());
        }
        // Opens page 1 on the handheld too; the device decides about the page of the rating's OK
        // button, not about this one.
        press("Button_itch_io");
        EXPECT_EQ(trace.count({url_event(1)}), 1u);
    }
}

// A links file the publisher got partly wrong: the pages given right still open, the others
// stay unset, and each mistake is one line naming the file and its line.
TEST(MenuLinks, ReadsThePublishedPagesAndTellsEachMistake) {
    // One links file, and what reading it should give.
    struct Case {
        // The whole file as text, with its line ends, since the problem lines count from 1 within
        // it.
        const char* file;
        const char* game_page;  // what number 1 opens afterwards ("" nothing)
        const char* problem;    // a part of the one problem line, or "" for none
    };
    // What the rows show: spaces and a carriage return around the address are dropped; an empty
    // url leaves the page unset and is no mistake; on a repeated line or section the first address
    // wins; and an unknown section gives one problem for its heading, none for the url line under
    // it.
    const Case cases[] = {
        {"[game page]\nurl: https://example.org/k\n", "https://example.org/k", ""},
        {"[game page]\nurl:   https://example.org/k  \r\n", "https://example.org/k", ""},
        {"[game page]\nurl:\n", "", ""},
        {"[game page]\nurl: http://example.org/k\n", "", "links.txt:2: the page of [game page] is not an https:// address"},
        {"[game page]\nurl: https://\n", "", "not an https:// address"},
        {"[game page]\nurl: https://example.org/a b\n", "", "not an https:// address"},
        {"[game page]\nurl: javascript:alert(1)\n", "", "not an https:// address"},
        {"[game page]\nlink: https://example.org/k\n", "", "links.txt:2: \"link:\" is not \"url:\""},
        {"[game page]\nurl: https://example.org/a\nurl: https://example.org/b\n", "https://example.org/a",
         "a second \"url:\" line"},
        {"[game page]\nurl: https://example.org/a\n[game page]\nurl: https://example.org/b\n",
         "https://example.org/a", "links.txt:3: [game page] is there twice"},
        {"[home page]\nurl: https://example.org/k\n", "", "links.txt:1: the menu has no page [home page]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> problems;
        const MenuLinks links = MenuLinks::parse(c.file, problems);
        EXPECT_EQ(links.url_for(1), c.game_page);
        EXPECT_TRUE(links.url_for(2).empty());
        // An empty problem text means the file must read without complaint. Otherwise exactly one
        // line is expected, so a single mistake may not be reported twice.
        if (*c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
    // Numbers without a page of their own open nothing, whatever the file says.
    std::vector<std::string> problems;
    // Numbers without a page are tried against a file that sets all four, so that an empty answer
    // cannot come from a missing section.
    const MenuLinks all = MenuLinks::parse(kPublished, problems);
    for (int number : {-1, 0, 3, 6}) EXPECT_TRUE(all.url_for(number).empty()) << number;
    EXPECT_EQ(all.urls().size(), 4u);
}

// Goes from the buttons to the label, the store, the trace and the mix, and then starts anew to
// see the saved values come back.
TEST_F(MainMenu, SettingsChangeTheMixAtOnceAndSaveOnlyWhatChanged) {
    using G = AudioSystem::Group;
    saved::create_defaults(store);
    // Made before boot(), which installs it only if it is there.
    audio = std::make_unique<AudioSystem>();
    boot();
    frames(1);
    // A first start reports every volume at its default and writes none of them.
    for (const char* key : {"vol_master", "vol_music", "vol_voice", "vol_effects"})
        EXPECT_EQ(trace.count({R"("ev":"setting")", std::string(R"("key":")") + key + R"(","value":100)"}), 1u) << key;
    // A missing key reads as 100, and reading it must not create it; otherwise a plain start would
    // fill the store.
    for (const char* key : {"vol_master", "vol_music", "vol_voice", "vol_effects"}) EXPECT_FALSE(store.has(key)) << key;

    EXPECT_FALSE(shown("panel_pengaturan"));
    press("Button_pengaturan");
    EXPECT_TRUE(shown("panel_pengaturan"));
    EXPECT_FALSE(shown("panel_tombol_utama_main_menu"));
    EXPECT_EQ(text("Text_vol_music_value"), "100");

    // Each press moves by ten, takes effect on its group, is saved and reported; the ends hold.
    struct Press {
        const char* button;
        int times;
        const char* key;
        int value;
    };
    // All start at 100 and move by 10: three presses take the music to 70. The twelve on effects
    // reach 0 after ten and stay there, so a single plus gives 10, not a count carried below 0.
    // The plus on master at 100 comes before its minus, to show that it writes nothing.
    const Press presses[] = {
        {"Button_vol_music_minus", 3, "vol_music", 70},
        {"Button_vol_master_plus", 1, "vol_master", 100},
        {"Button_vol_master_minus", 2, "vol_master", 80},
        {"Button_vol_voice_minus", 5, "vol_voice", 50},
        {"Button_vol_effects_minus", 12, "vol_effects", 0},
        {"Button_vol_effects_plus", 1, "vol_effects", 10},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        for (int i = 0; i < p.times; ++i) press(p.button);
        // The label's name is made from the key: vol_music gives Text_vol_music_value.
        EXPECT_EQ(text((std::string("Text_") + p.key + "_value").c_str()), std::to_string(p.value));
        const std::string event = std::string(R"("key":")") + p.key + R"(","value":)" + std::to_string(p.value);
        EXPECT_GE(trace.count({R"("ev":"setting")", event}), 1u);
    }
    // Pressing + at 100 wrote nothing: the master key exists only since it went down.
    EXPECT_EQ(trace.count({R"("ev":"setting")", R"("key":"vol_master","value":100)"}), 1u);
    EXPECT_EQ(store.get_int("vol_music"), 70);
    EXPECT_EQ(store.get_int("vol_master"), 80);
    EXPECT_EQ(store.get_int("vol_voice"), 50);
    EXPECT_EQ(store.get_int("vol_effects"), 10);
    // A saved percentage becomes a factor from 0 to 1, so 80 reads as 0.8. The saved effects
    // volume sets two groups, Effects and Ambience.
    EXPECT_FLOAT_EQ(audio->master, 0.8f);
    EXPECT_FLOAT_EQ(audio->volume(G::Music), 0.7f);
    EXPECT_FLOAT_EQ(audio->volume(G::Voice), 0.5f);
    EXPECT_FLOAT_EQ(audio->volume(G::Effects), 0.1f);
    EXPECT_FLOAT_EQ(audio->volume(G::Ambience), 0.1f);

    press("Button_settings_back");
    EXPECT_FALSE(shown("panel_pengaturan"));
    EXPECT_TRUE(shown("panel_tombol_utama_main_menu"));

    // The next start puts the saved volumes on the mix before anything plays.
    engine.reset();
    // A new mix knows nothing of the earlier presses, so the volumes found on it below can come
    // only from the store.
    audio = std::make_unique<AudioSystem>();
    boot();
    frames(1);
    EXPECT_FLOAT_EQ(audio->master, 0.8f);
    EXPECT_FLOAT_EQ(audio->volume(G::Music), 0.7f);
    EXPECT_FLOAT_EQ(audio->volume(G::Voice), 0.5f);
    EXPECT_FLOAT_EQ(audio->volume(G::Effects), 0.1f);
}

// The three texts are the title, which is also the label of the button that opens the panel, then
// the music row, then the back button. The saved language is in place before the boot, so no
// switching is involved.
TEST_F(MainMenu, SettingsSpeakTheSavedLanguage) {
    const char* const expected[3][3] = {
        {"Settings", "Music", "Back"},
        {"Pengaturan", "Musik", "Kembali"},
        {"Configurações", "Música", "Voltar"},
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        store.delete_all();
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, language);
        boot();
        EXPECT_EQ(text("Text_tombol_pengaturan"), expected[language][0]);
        press("Button_pengaturan");
        EXPECT_EQ(text("Text_settings"), expected[language][0]);
        EXPECT_EQ(text("Text_vol_music"), expected[language][1]);
        EXPECT_EQ(text("Text_settings_back"), expected[language][2]);
        engine.reset();
    }
}

TEST_F(MainMenu, EveryOptionHasItsRowOnItsPage) {
    // Every option of the saved table can be reached in the panel.
    for (const saved::Option& o : saved::kOptions) EXPECT_GE(OptionSettings::row_of(o.key), 0) << o.key;

    saved::create_defaults(store);
    boot();
    frames(1);
    press("Button_pengaturan");
    // Each press on a page's control: what the option then holds and what its row shows; a
    // press past an end changes, saves and reports nothing.
    struct Press {
        const char* tab;
        const char* button;
        int times;
        const char* key;
        int value;
        // Text of the row's value label, a word for a step or a switch and a number for
        // brightness.
        const char* shows;
        int reports;  // setting events of this key so far
    };
    // text_speed starts at 2. The first plus gives 3 and one report, the second meets the end and
    // adds none. Then three of the four minus presses count, down to 0, which makes 1 + 3 = 4
    // reports. camera_shake starts on, so its first press gives 0 and its second 1.
    const Press presses[] = {
        {"Button_page_text", "Button_text_speed_plus", 1, "text_speed", 3, "Fast", 1},
        {"Button_page_text", "Button_text_speed_plus", 1, "text_speed", 3, "Fast", 1},
        {"Button_page_text", "Button_text_speed_minus", 4, "text_speed", 0, "Instant", 4},
        {"Button_page_text", "Button_text_size_plus", 3, "text_size", 2, "Large", 2},
        {"Button_page_picture", "Button_reduce_flashes", 1, "reduce_flashes", 1, "On", 1},
        {"Button_page_picture", "Button_camera_shake", 1, "camera_shake", 0, "Off", 1},
        {"Button_page_picture", "Button_camera_shake", 1, "camera_shake", 1, "On", 2},
        {"Button_page_picture", "Button_brightness_minus", 2, "brightness", 30, "30", 2},
        {"Button_page_picture", "Button_fps_overlay", 1, "fps_overlay", 1, "On", 1},
        {"Button_page_controls", "Button_invert_look", 1, "invert_look", 1, "On", 1},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.button) + " " + std::to_string(p.times));
        // Pressed for each row, even when its page is already open, so choosing the current tab
        // again must do no harm.
        press(p.tab);
        const std::string value_label = std::string("Text_") + p.key + "_value";
        // Only the chosen page is shown, and it holds the row.
        EXPECT_TRUE(shown(value_label.c_str()));
        EXPECT_EQ(int(shown("Text_vol_music_value")), 0);
        for (int i = 0; i < p.times; ++i) press(p.button);
        // Read twice: through option(), which holds a value within its range, and raw, to show
        // that the stored number is itself right.
        EXPECT_EQ(saved::option(store, p.key), p.value);
        EXPECT_EQ(store.get_int(p.key), p.value);
        EXPECT_EQ(text(value_label.c_str()), p.shows);
        EXPECT_EQ(trace.count({R"("ev":"setting")", std::string(R"("key":")") + p.key + "\""}), size_t(p.reports));
    }
    press("Button_page_sound");
    EXPECT_TRUE(shown("Text_vol_music_value"));
    EXPECT_FALSE(shown("Text_brightness_value"));
}

// A handheld has no keyboard: its settings have no Keys page and no Default keys, and the other
// four tabs share the row the five take on a desktop, side by side without overlapping.
TEST_F(MainMenu, TheKeysPageOnlyWhereThereIsAKeyboard) {
    // Left to right as on the panel, with the Keys tab last, so the first four are the tabs of a
    // handheld.
    const char* tabs[] = {"Button_page_sound", "Button_page_text", "Button_page_picture", "Button_page_controls",
                          "Button_page_keys"};
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        SCOPED_TRACE(device_kind_name(device));
        store.delete_all();
        saved::create_defaults(store);
        boot(device);
        frames(1);
        press("Button_pengaturan");
        const bool keyboard = device == DeviceKind::Desktop;
        const int count = keyboard ? 5 : 4;
        // Asks whether the objects exist, not whether they are shown: on a handheld they are not
        // made at all.
        EXPECT_EQ(engine->scene()->find_any("Button_page_keys") != nullptr, keyboard);
        EXPECT_EQ(engine->scene()->find_any("Button_keys_default") != nullptr, keyboard);
        EXPECT_EQ(engine->scene()->find_any("Button_key_history") != nullptr, keyboard);
        press("Button_page_controls");
        EXPECT_TRUE(shown("Button_invert_look"));
        // Filled tab by tab in the order of tabs, not in layout order, so that neighbours in the
        // list are neighbours on the row.
        std::vector<Rect> rects;
        const std::vector<UiElement> ui = layout_ui(*engine->scene(), engine->input().screen_size());
        for (int t = 0; t < count; ++t)
            for (const UiElement& e : ui)
                if (e.object->name() == tabs[t]) rects.push_back(e.screen_rect());
        // Must stop here on a wrong count, since the lines below take the first, the last and each
        // entry by index.
        ASSERT_EQ(int(rects.size()), count);
        // From the left edge of the first tab to the right edge of the last. It is compared with
        // the tab's height below, as 680 / 72 or about 9.44, so the scale of the window drops out.
        const float row = rects.back().max().x - rects.front().min.x;
        for (int t = 1; t < count; ++t) {
            EXPECT_GT(rects[size_t(t)].min.x, rects[size_t(t - 1)].max().x) << tabs[t];
            EXPECT_NEAR(rects[size_t(t)].min.y, rects[0].min.y, 0.5f) << tabs[t];
        }
        // The same row wide, whichever number of tabs share it.
        EXPECT_NEAR(row / rects[0].size.y, 680.0f / 72.0f, 0.05f);
        engine.reset();
    }
}

// The Keys page names each key as a player of the saved language reads it, the one just pressed
// for an action too; the key is still saved by SDL's name.
TEST_F(MainMenu, TheKeysPageNamesTheKeysInTheSavedLanguage) {
    struct Case {
        // Saved id_bahasa of the case.
        int language;
        // Names shown for the run, jump and pause keys, and for the next action once Right Alt is
        // bound to it.
        const char *run, *jump, *pause, *next_after;
    };
    const Case cases[] = {
        {0, "Left Shift", "Space", "Esc", "Right Alt"},
        {1, "Shift Kiri", "Spasi", "Esc", "Alt Kanan"},
        {2, "Shift esquerdo", "Espaço", "Esc", "Alt direito"},
    };
    // Looked up by SDL's own name, the same one the store must hold at the end.
    const int pressed = Input::scancode_named("Right Alt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store.delete_all();
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, c.language);
        boot(DeviceKind::Desktop);
        frames(1);
        press("Button_pengaturan");
        press("Button_page_keys");
        frames(1);
        EXPECT_EQ(text("Text_key_run_value"), c.run);
        EXPECT_EQ(text("Text_key_jump_value"), c.jump);
        EXPECT_EQ(text("Text_key_pause_value"), c.pause);
        EXPECT_EQ(text("Text_key_interact_value"), "E");
        // The button makes the page wait for a key. The key then goes down and up in separate
        // steps, with frames between them, so that the page sees a whole press.
        press("Button_key_next");
        frames(1);
        engine->input().script([pressed](Input& in) { in.set_scancode(pressed, true); });
        frames(1);
        engine->input().script([pressed](Input& in) { in.set_scancode(pressed, false); });
        frames(2);
        // The store keeps SDL's name in each of the three languages; the translated name appears
        // on the label alone.
        EXPECT_EQ(store.get_text("key_next"), "Right Alt");
        EXPECT_EQ(text("Text_key_next_value"), c.next_after);
        engine.reset();
    }
}

// On the Keys page a key's name stays on one line in its button, at nearly the button's own
// letter size, and an action's name takes at most two lines beside it: every name the key file
// has, in every language, at every shape of a desktop's window.
TEST_F(MainMenu, EveryKeysNameFitsItsButtonInEveryLanguageAndWindow) {
    // SDL_ttf may already be running from elsewhere in the process, so it is started only when it
    // is not. TTF_Init returns 0 on success.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    const std::string font_file = Assets::path("fonts/DejaVuSans.ttf");
    ASSERT_FALSE(font_file.empty());
    // Opened fonts by pixel size, kept for the whole test because the same few sizes come up for
    // many keys and windows.
    std::map<int, TTF_Font*> fonts;
    // Takes a reference to the map's entry, so a font opened here is stored for the next call with
    // the same size. If opening fails, the entry stays null.
    const auto font = [&](int size) {
        TTF_Font*& f = fonts[size];
        if (!f) f = TTF_OpenFont(font_file.c_str(), size);
        return f;
    };
    // Every key the file names, by SDL's name, and two it leaves to SDL.
    std::vector<std::string> keys = {"PrintScreen", "Keypad Enter"};
    {
        // Takes each line of the form [name] and strips the brackets, so [Right Alt] becomes Right
        // Alt. An empty pair of brackets is too short and is passed over.
        std::ifstream file(Assets::path(KeyNames::kTextFile));
        for (std::string line; std::getline(file, line);)
            if (line.size() > 2 && line.front() == '[' && line.back() == ']') keys.push_back(line.substr(1, line.size() - 2));
    }
    // If the file could not be read, the list would hold just the two fixed names, and the test
    // would pass while checking next to nothing.
    ASSERT_GT(keys.size(), 20u);
    const Vec2 windows[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2400, 1080}, {720, 1280}};
    for (int language = 0; language < 3; ++language) {
        store.delete_all();
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, language);
        boot(DeviceKind::Desktop);
        frames(1);
        press("Button_pengaturan");
        press("Button_page_keys");
        frames(1);
        // The window is handed straight to the layout, so the one open page is measured at each
        // shape without stepping the engine.
        for (Vec2 window : windows) {
            const std::string at = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)) + ", language " +
                                   std::to_string(language);
            int checked = 0;
            for (const UiElement& e : layout_ui(*engine->scene(), window)) {
                const std::string& name = e.object->name();
                if (name.rfind("Text_key_", 0) != 0) continue;
                const Label& label = *e.object->get<Label>();
                // The letter height in real pixels: the label's own size times the scale of the
                // screen and that of the element, rounded as a font size must be whole.
                const int pixels = int(std::lround(label.font_size * e.screen_scale * e.scale.y));
                const Rect r = e.screen_rect();
                // The ending tells the two labels of a row apart: the one with _value shows the
                // key, the other the action. The length check comes first because name.size() - 6
                // would wrap round on a shorter name.
                if (name.size() > 6 && name.compare(name.size() - 6, 6, "_value") == 0) {
                    EXPECT_TRUE(label.shrink_to_fit) << name << " may break a key's name at " << at;
                    // A player may bind any key to any action, so each name is tried in each
                    // button, not just in the one that has it by default.
                    for (const std::string& key : keys) {
                        const std::string shown = KeyNames::shared().name(key, language);
                        const int fitted = TextFit::pixel_size(shown, pixels, int(std::lround(r.size.x)), font);
                        // The name may shrink to three quarters of the wanted size at the least:
                        // with 20 pixels wanted, 15 is accepted and 14 is not.
                        EXPECT_GE(fitted, 0.75f * float(pixels)) << "\"" << shown << "\" shrinks too far in " << name << " at " << at;
                    }
                } else {
                    // The action's own name, broken to its width as the painter breaks it.
                    TTF_Font* f = font(pixels);
                    ASSERT_NE(f, nullptr);
                    // Drawn for its height alone, wrapped at the label's width on screen.
                    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, label.text().c_str(), SDL_Color{255, 255, 255, 255},
                                                                   Uint32(std::lround(r.size.x)));
                    ASSERT_NE(s, nullptr) << label.text();
                    // Two line steps of this font, plus one pixel for rounding.
                    EXPECT_LE(s->h, 2 * TTF_FontLineSkip(f) + 1) << "\"" << label.text() << "\" takes over two lines at " << at;
                    // The surface belongs to the caller and is made anew for each label at each
                    // window.
                    SDL_FreeSurface(s);
                }
                ++checked;
            }
            // Each action has two labels, its name and its key. An exact count shows that no row
            // is missing and that the name filter has not skipped the checks.
            EXPECT_EQ(checked, 2 * bindings::kCount) << at;
        }
        engine.reset();
    }
    // Closes what the cache opened; an entry is null if its font could not be opened.
    for (auto& [size, f] : fonts)
        if (f) TTF_CloseFont(f);
}

// Reading holds the number between 0 and 100 and treats a missing key as full volume, so -5 reads
// as 0 and 250 as 100. A stored 0 stays 0 and is not mistaken for a missing key.
TEST(SavedVolume, MissingIsFullAndOutOfRangeIsHeld) {
    SavedStore store;
    EXPECT_EQ(saved::volume(store, saved::vol_music), 100);
    const std::pair<int, int> cases[] = {{0, 0}, {35, 35}, {100, 100}, {-5, 0}, {250, 100}};
    for (const auto& [stored, read] : cases) {
        store.set_int(saved::vol_music, stored);
        EXPECT_EQ(saved::volume(store, saved::vol_music), read) << stored;
    }
}

// The range begins at 1, not 0: a stored 0 or -3 reads as 1. A missing key gives the default
// instead of the lower end.
TEST(SavedSensitivity, MissingIsTheGamesOwnAndOutOfRangeIsHeld) {
    SavedStore store;
    EXPECT_EQ(saved::sensitivity(store), saved::kDefaultSensitivity);
    const std::pair<int, int> cases[] = {{1, 1}, {40, 40}, {100, 100}, {0, 1}, {-3, 1}, {400, 100}};
    for (const auto& [stored, read] : cases) {
        store.set_int(saved::mouse_sensitivity, stored);
        EXPECT_EQ(saved::sensitivity(store), read) << stored;
    }
}

TEST(SavedOption, MissingReadsItsDefaultAndEachEndIsHeld) {
    for (const saved::Option& o : saved::kOptions) {
        // A new store for each option, so that the first read meets a missing key.
        SavedStore store;
        EXPECT_EQ(saved::option(store, o.key), o.fallback) << o.key;
        // Both ends, one step below, seven above and the middle. The middle uses whole-number
        // division: for a range of 0 to 3 it is 1.
        const std::pair<int, int> cases[] = {
            {o.min, o.min}, {o.max, o.max}, {o.min - 1, o.min}, {o.max + 7, o.max}, {(o.min + o.max) / 2, (o.min + o.max) / 2}};
        for (const auto& [stored, read] : cases) {
            store.set_int(o.key, stored);
            EXPECT_EQ(saved::option(store, o.key), read) << o.key << " " << stored;
        }
    }
    // Sensitivity has its own reader, tested above, and is not part of the option table; a key
    // that is not in the table gives a null pointer.
    EXPECT_EQ(saved::find_option("mouse_sensitivity"), nullptr);
}

}  // namespace
}  // namespace kamar
