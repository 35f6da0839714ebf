/*
 * Covers the start of the game: writing default settings, the splash screen's wait before the
 * menu, and the listing and early decoding of sounds and pictures. The settings tests work on a
 * bare store. The splash tests run the registered scenes frame by frame and note when the menu is
 * built, at 60 frames a second. The last tests read the asset folders themselves, so they depend
 * on the files present there.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "common/SavedSettings.h"
#include "frontend/PicturesAhead.h"
#include "frontend/SoundsAhead.h"
#include "frontend/sc_splash_screen.h"
#include "platform/Assets.h"
#include "platform/render/Texture.h"
#include "scenes/Scenes.h"
#include "support/fixture.h"

using namespace kamar;
using kamar::testing::Fixture;

namespace {

// A splash run that records how often the menu is built and on which frame. Call start before
// splash(), which looks in the current scene.
struct SplashRun {
    Fixture f;
    int menu_loads = 0;
    std::uint64_t menu_frame = 0;

    SplashRun() {
        register_scenes(f.engine);
        // Count the loads of the menu by wrapping its builder.
        f.engine.add_scene("scene_menu_utama", [this](Scene& s) {
            ++menu_loads;
            menu_frame = f.engine.time().frame_count;
            build_scene_menu_utama(s);
        });
    }
    // Looked up on each call, since a restart replaces the scene and an older reference would no
    // longer be valid.
    sc_splash_screen& splash() { return *f.engine.scene()->find("sc_splash_screen")->get<sc_splash_screen>(); }
    void start() { f.engine.load_scene_now("splash_screen"); }
};

}  // namespace

TEST(Defaults, AFreshStoreGetsExactlyTheSixDefaults) {
    SavedStore s;
    saved::create_defaults(s);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.get_text("id_player"), "asd");
    EXPECT_EQ(s.get_int("id_bahasa"), 0);
    EXPECT_EQ(s.get_int("sudah_tamat"), 0);
    EXPECT_EQ(s.get_int("sudah_rating"), 0);
    EXPECT_EQ(s.get_int("lanjut"), 0);
    EXPECT_EQ(s.get_int("mouse_sensitivity"), 25);
}

TEST(Defaults, AnyMarkerLeavesTheStoreAloneEvenWithKeysMissing) {
    SavedStore s;
    s.set_text("id_player", "someone");
    s.set_int("id_bahasa", 2);
    int writes = 0;
    // Attached after the two writes above, so it counts those of create_defaults alone.
    s.set_observer([&](std::string_view, const SavedStore::Value*) { ++writes; });
    saved::create_defaults(s);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(s.get_int("id_bahasa"), 2);
    // A missing key reads as 0; a filled-in default would read 25.
    EXPECT_EQ(s.get_int("mouse_sensitivity"), 0);
}

TEST(Defaults, AnEmptyMarkerCountsAsNewAndOverwritesEverything) {
    SavedStore s;
    s.set_text("id_player", "");
    s.set_int("id_bahasa", 1);
    s.set_int("sudah_tamat", 1);
    s.set_int("mouse_sensitivity", 80);
    saved::create_defaults(s);
    EXPECT_EQ(s.get_text("id_player"), "asd");
    EXPECT_EQ(s.get_int("id_bahasa"), 0);
    EXPECT_EQ(s.get_int("sudah_tamat"), 0);
    EXPECT_EQ(s.get_int("mouse_sensitivity"), 25);
}

TEST(Splash, StartsTimeWritesDefaultsAndLoadsTheMenuAfterFiveSeconds) {
    SplashRun run;
    run.f.engine.set_time_scale(0.0f);  // left stopped by a previous scene
    run.start();
    EXPECT_EQ(run.f.engine.time().time_scale, 1.0f);
    EXPECT_EQ(run.f.store.get_text("id_player"), "asd");
    // Five seconds are 300 frames: nothing on frame 299, the menu on the next.
    run.f.frames(299);
    EXPECT_EQ(run.menu_loads, 0);
    run.f.frames(1);
    EXPECT_EQ(run.menu_loads, 1);
    EXPECT_EQ(run.menu_frame, 300u);
    EXPECT_EQ(run.f.engine.active_scene_name(), "scene_menu_utama");
}

TEST(Splash, NormalizingTheBarLateStillGivesOneLoadAtFiveSeconds) {
    SplashRun run;
    run.start();
    run.f.frames(288);  // 4.8 s
    run.splash().normalkan_progressbar();
    // The half second begun at 4.8 s would end at frame 318. Running on to 348 shows that it
    // brings no second load.
    run.f.frames(60);
    EXPECT_EQ(run.menu_loads, 1);
    EXPECT_EQ(run.menu_frame, 300u);
}

TEST(Splash, NormalizingTheBarAtOnceGivesTheMenuAfterHalfASecond) {
    SplashRun run;
    run.start();
    run.splash().normalkan_progressbar();
    // The half second ends at frame 30. Running past frame 300 shows that the five-second wait
    // does not load the menu again.
    run.f.frames(400);
    EXPECT_EQ(run.menu_loads, 1);
    EXPECT_EQ(run.menu_frame, 30u);
}

TEST(Splash, RestartBeginsAgainAndChecksTheDefaultsAgain) {
    SplashRun run;
    run.start();
    run.f.frames(120);
    // Emptied so that finding the marker again proves the defaults were written anew.
    run.f.store.delete_all();
    run.splash().fungsi_restart();
    run.f.frames(1);
    EXPECT_EQ(run.f.engine.active_scene_name(), "splash_screen");
    EXPECT_EQ(run.f.store.get_text("id_player"), "asd");
    // The first wait would have ended at frame 300, 179 frames after the restart, well inside this
    // stretch.
    run.f.frames(299);
    EXPECT_EQ(run.menu_loads, 0) << "the first splash's wait must have ended with its scene";
    run.f.frames(1);
    EXPECT_EQ(run.menu_loads, 1);
}

TEST(SoundsAhead, ListsTheClipsByThePathsTheScenesLoadThemBy) {
    const std::vector<std::string> clips = SoundsAhead::clips_in("sounds");
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(clips.empty());
    EXPECT_TRUE(std::is_sorted(clips.begin(), clips.end()));
    for (const std::string& path : clips) {
        EXPECT_EQ(path.rfind("sounds/", 0), 0u) << path;  // the clip library's key
        EXPECT_EQ(path.substr(path.size() - 4), ".ogg") << path;
        EXPECT_FALSE(Assets::path(path).empty()) << path;
    }
    // What the menu and the room ask for is among them; the soundfont's licence is not a clip.
    for (const char* want : {"sounds/suara_klik.ogg", "sounds/suara_suasana_malam.ogg"})
        EXPECT_NE(std::find(clips.begin(), clips.end(), want), clips.end()) << want;
    // A missing folder gives an empty list and not an error.
    EXPECT_TRUE(SoundsAhead::clips_in("no_such_folder").empty());
}

TEST(PicturesAhead, ListsAFoldersPicturesAsTheScenesFindThem) {
    for (const char* folder : {"textures", "lightmaps"}) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> files = PicturesAhead::pictures_in(folder);
        ASSERT_FALSE(files.empty());
        EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
        for (const std::string& path : files) {
            const std::string name = path.substr(path.find_last_of('/') + 1);
            // The whole path has to match, because a picture decoded under a different spelling
            // would not be found by the scene that asks for it.
            EXPECT_EQ(path, Assets::path(std::string(folder) + "/" + name));  // the cache's key
            EXPECT_EQ(path.substr(path.size() - 4), ".png") << path;
        }
    }
    // The room's light maps are among them, the layout beside them is not a picture.
    const std::vector<std::string> maps = PicturesAhead::pictures_in("lightmaps");
    EXPECT_NE(std::find(maps.begin(), maps.end(), Assets::path("lightmaps/dark_0_color.png")), maps.end());
    EXPECT_EQ(std::find(maps.begin(), maps.end(), Assets::path("lightmaps/layout.txt")), maps.end());
    EXPECT_TRUE(PicturesAhead::pictures_in("no_such_folder").empty());
}

// The splash decodes every picture of the menu and the room ahead; all of them must still be
// kept once the last is done, or the first ones are dropped and decoded again as each scene
// loads (the cache's budget must hold what the game ships).
TEST(PicturesAhead, EveryShippedPictureIsStillKeptOnceAllAreDecoded) {
    // Clears what earlier tests decoded, so what is kept afterwards comes from this run.
    Texture::forget_decoded();
    std::vector<std::string> files;
    for (const char* folder : {"textures", "lightmaps"})
        for (const std::string& path : PicturesAhead::pictures_in(folder)) files.push_back(path);
    ASSERT_FALSE(files.empty());
    Texture::decode_ahead(files);
    // Waits for the decoding to end; checked earlier, pictures still on their way would look
    // dropped.
    Texture::finish_decoding_ahead();
    for (const std::string& path : files) EXPECT_TRUE(Texture::is_kept(path)) << path;
    Texture::forget_decoded();
}
