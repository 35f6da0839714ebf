/*
 * Builds a cut-down game scene for a chosen device and saved sensitivity, lets the real wiring set
 * it up, and drives the pause menu through keys, pad events and direct calls to the button
 * handlers. The checks read the resulting state from the scene objects, the input, the engine's
 * time scale and the store. Sensitivity travels from the store to the slider and the rig's look
 * speed, and on resume back from the slider to the store. Loading runs creation and scene start,
 * so the set-up can be checked before any frame has passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/SavedSettings.h"
#include "frontend/OptionSettings.h"
#include "frontend/setting_player.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Slider.h"
#include "player/CharacterControl.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonInputs.h"
#include "scenes/GameWiring.h"
#include "scenes/SceneContent.h"
#include "tests/scene_fixture.h"
#include "tests/stand_in_content.h"

using namespace kamar;
using kamar::testing::make_room;
using kamar::testing::SceneFixture;

namespace {

// Counts its scene starts: the scripts on what the set-up hides must never start.
class StartProbe : public Behaviour {
public:
    // Stays 0 for a rig hidden during creation, which is how the tests tell hiding before scene
    // start from hiding after it.
    int starts = 0;
    void start() override { ++starts; }
};

// The parts of the game scene the set-up and the pause menu touch.
struct GameScene : SceneFixture {
    // The sensitivity must be stored before load, because scene start reads it. The menu scene is
    // registered too, so that leaving the game has somewhere to go, and its builder notes the time
    // scale in force at that moment.
    explicit GameScene(DeviceKind device, int saved_sensitivity = 25) : SceneFixture(device) {
        store.set_int(saved::mouse_sensitivity, saved_sensitivity);
        engine.add_scene("scene_menu_utama", [this](Scene&) { menu_time_scale = engine.time().time_scale; });
        load([this](Scene& s) { build(s); }, "scene_game_utama");
    }

    GameObject& object(Scene& s, const char* name, GameObject* parent = nullptr) { return s.create(name, parent); }
    AudioSource& sound(Scene& s, const char* name) {
        AudioSource& a = s.create(name).add<AudioSource>();
        // A long clip, so a sound that has stopped was stopped by the code under test and did not
        // run out.
        a.clip = &long_clip;
        return a;
    }

    void build(Scene& s) {
        make_room(s);
        // The click is given a long length so that its copies are still sounding when clicks()
        // counts them.
        SceneContent& content = kamar::testing::stand_in_content(s, {{"suara_klik", 60}});
        GameParts p;
        // Created first, so its creation call runs before the rigs'.
        GameObject& holder = object(s, "setting_player");
        sp = p.settings = &holder.add<setting_player>();

        GameObject& pc = object(s, "PlayerGame_PC");
        p.rigs.PlayerGame_PC = &pc;
        p.rigs.pc_body = &pc.add<CharacterController>();
        p.rigs.pc_inputs = &pc.add<FirstPersonInputs>();
        pc.add<PlayerInput>();
        fpc = p.rigs.fpc = &pc.add<FirstPersonController>();
        fpc->CameraTarget = &object(s, "CameraTarget", &pc);
        fpc->audio_s_melangkah = &sound(s, "audio_s_melangkah");
        pc_probe = &pc.add<StartProbe>();

        GameObject& hp = object(s, "PlayerGame_HP");
        p.rigs.PlayerGame_HP = &hp;
        hp.transform().set_position(Vec3(5, 0, 0));
        p.rigs.hp_body = &hp.add<CharacterController>();
        control = p.rigs.cc = &hp.add<CharacterControl>();
        hp_probe = &hp.add<StartProbe>();

        GameObject& cam_pc = object(s, "Camera_PC");
        p.rigs.Camera_PC = &cam_pc;
        // Placed and turned differently from Camera_HP, so the ray's pose check means something on
        // both devices.
        cam_pc.transform().set_position(Vec3(0, 1.5f, 0));
        GameObject& cam_hp = object(s, "Camera_HP");
        p.rigs.Camera_HP = &cam_hp;
        cam_hp.transform().set_position(Vec3(5, 1.6f, 0));
        cam_hp.transform().set_euler_angles(Vec3(0, 90, 0));
        control->playerCamera = &cam_hp;

        ray = p.ray.raycastnya = &object(s, "raycast");
        // A world pose unlike either camera's. If attaching kept these as local values, the ray
        // under Camera_PC at (0, 1.5, 0) would land at (1, 3.5, 3).
        ray->transform().set_position(Vec3(1, 2, 3));
        ray->transform().set_euler_angles(Vec3(10, 20, 0));

        p.sounds.audio_ss_suara_efek_singkat = &s.create("audio_ss_suara_efek_singkat").add<AudioSource>();
        p.sounds.audio_ss_musik = &sound(s, "audio_ss_musik");
        p.sounds.audio_ss_tebak_suara = &sound(s, "audio_ss_tebak_suara");
        p.sounds.audio_ss_singkat = &sound(s, "audio_ss_singkat");

        // The touch controls and the pause menu as the game scene builds them.
        p.canvas = build_game_canvas(s);
        p.pengaturan = &object(s, "pengaturan").add<OptionSettings>();
        build_touch_look_area(p.canvas, p.touch);
        build_touch_controls(p.canvas, p.touch);
        p.pause = build_pause_menu(p.canvas, *p.pengaturan);
        // Comes last because it takes the parts gathered above, and they must all be filled in by
        // then.
        wire_device_setup(p, content);
    }

    // The press goes in with the next frame's events. The key is let go afterwards, or a second
    // call would find it still held and not count as a new press.
    void press_escape() {
        feed([](Input& in) { in.set_key(Key::Escape, true); });
        frames(1);
        input().set_key(Key::Escape, false);
    }
    // Clicks still sounding (each is one extra copy on the click source).
    size_t clicks() const { return sp->audio_ss_singkat->copies().size(); }

    AudioClip long_clip{"panjang", 600};
    // The pointers below are filled by build, which runs from the constructor's body, after these
    // initialisers have set them to null.
    setting_player* sp = nullptr;
    FirstPersonController* fpc = nullptr;
    CharacterControl* control = nullptr;
    StartProbe* pc_probe = nullptr;
    StartProbe* hp_probe = nullptr;
    GameObject* ray = nullptr;
    // Stays at -1 until the menu's builder runs, so a menu that never loads cannot pass for one
    // loaded at scale 1.
    float menu_time_scale = -1;
};

// Reads the object's own flag, so a hidden parent does not count. The name must exist, since the
// result of the search is used unchecked.
bool shown(Scene& s, const char* name) { return s.find_any(name)->active_self(); }

}  // namespace

TEST(SettingPlayer, SetsUpTheDesktopRigAndAttachesTheRayKeepingItsPose) {
    // Console and Unknown get the same rig as Desktop; only Handheld differs. Their cursor
    // handling on resume is not the same, as a later test shows.
    for (const DeviceKind device : {DeviceKind::Desktop, DeviceKind::Console, DeviceKind::Unknown}) {
        GameScene g(device);
        Scene& s = *g.engine.scene();
        EXPECT_EQ(g.sp->id_perangkat, 1);
        for (const char* name : {"TouchScreen", "analog", "PlayerGame_HP", "Camera_HP", "Button_run", "Button_pause"})
            EXPECT_FALSE(shown(s, name)) << name;
        EXPECT_TRUE(shown(s, "PlayerGame_PC"));
        EXPECT_TRUE(shown(s, "Camera_PC"));
        // The visible rig started once and the hidden one not at all, so the choice was made
        // during creation.
        EXPECT_EQ(g.pc_probe->starts, 1);
        EXPECT_EQ(g.hp_probe->starts, 0);
        EXPECT_EQ(g.ray->transform().parent(), &s.find_any("Camera_PC")->transform());
        EXPECT_NEAR(glm::length(g.ray->transform().position() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
        EXPECT_LT(angle_between(g.ray->transform().rotation(), quat_from_euler(Vec3(10, 20, 0))), 1e-2f);
        // From now on it moves with the camera.
        s.find_any("Camera_PC")->transform().translate(Vec3(0, 0, 1));
        // The ray was at z = 3 and its camera moved by 1.
        EXPECT_NEAR(g.ray->transform().position().z, 4.0f, 1e-5f);
    }
}

TEST(SettingPlayer, SetsUpTheHandheldRig) {
    GameScene g(DeviceKind::Handheld);
    Scene& s = *g.engine.scene();
    EXPECT_EQ(g.sp->id_perangkat, 0);
    EXPECT_FALSE(shown(s, "PlayerGame_PC"));
    EXPECT_FALSE(shown(s, "Camera_PC"));
    for (const char* name : {"TouchScreen", "analog", "PlayerGame_HP", "Camera_HP", "Button_run", "Button_pause"})
        EXPECT_TRUE(shown(s, name)) << name;
    EXPECT_EQ(g.pc_probe->starts, 0);
    EXPECT_EQ(g.hp_probe->starts, 1);
    // This camera is turned by 90 degrees, so keeping the ray's rotation takes a real conversion
    // to local space.
    EXPECT_EQ(g.ray->transform().parent(), &s.find_any("Camera_HP")->transform());
    EXPECT_NEAR(glm::length(g.ray->transform().position() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_LT(angle_between(g.ray->transform().rotation(), quat_from_euler(Vec3(10, 20, 0))), 1e-2f);
}

TEST(SettingPlayer, SceneStartHidesThePanelsAndHandsOverTheSavedSensitivity) {
    GameScene desktop(DeviceKind::Desktop);
    Scene& s = *desktop.engine.scene();
    for (const char* name : {"panel_pause", "panel_game_over", "panel_hitam_animasi"}) EXPECT_FALSE(shown(s, name));
    // The script holds the sensitivity as 1 to 100 and the slider as a fraction: 25 becomes 0.25.
    EXPECT_FLOAT_EQ(desktop.sp->angka, 25.0f);
    EXPECT_FLOAT_EQ(desktop.sp->slider->max_value(), 1.0f);
    EXPECT_FLOAT_EQ(desktop.sp->slider->value(), 0.25f);
    // The desktop look speed is four times the slider: 0.25 * 4 = 1.
    EXPECT_FLOAT_EQ(desktop.fpc->RotationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(desktop.fpc->kec_mousenya, 1.0f);

    GameScene handheld(DeviceKind::Handheld);
    EXPECT_FLOAT_EQ(handheld.sp->slider->value(), 0.25f);
    // The touch rig takes the slider's fraction as it is, without the factor of four.
    EXPECT_FLOAT_EQ(handheld.control->lookSpeed, 0.25f);
}

TEST(SettingPlayer, EscapeTogglesThePausePanelAndResumeRestartsWhatWasPlaying) {
    GameScene g(DeviceKind::Desktop);
    Scene& s = *g.engine.scene();
    AudioSource& panjang = *g.sp->audio_ss_panjang;
    auto& listed = g.sp->audio_sourcenya;
    panjang.play();
    // Sounds 0 and 2 play while 1 stays silent, so resume has to tell them apart by the marks and
    // not restart the whole list.
    listed[0]->play();
    listed[2]->play();
    g.frames(1);

    g.press_escape();
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_TRUE(shown(s, "panel_pause"));
    EXPECT_FLOAT_EQ(g.engine.time().time_scale, 0.0f);
    EXPECT_EQ(g.store.get_int(saved::lagi_pause), 1);
    EXPECT_TRUE(g.input().cursor_visible);
    EXPECT_EQ(g.input().cursor_lock, CursorLock::Confined);
    EXPECT_FALSE(panjang.is_playing());
    // The long sound has a flag of its own, apart from the marks kept for the listed sounds.
    EXPECT_TRUE(g.sp->ada_suara_yg_dipause);
    EXPECT_EQ(g.sp->id_audio_yg_play[0], 1);
    EXPECT_EQ(g.sp->id_audio_yg_play[1], 0);
    EXPECT_EQ(g.sp->id_audio_yg_play[2], 1);
    for (AudioSource* a : listed) EXPECT_FALSE(a->is_playing());
    EXPECT_EQ(g.clicks(), 1u);

    // A pause button press while open changes nothing: the marks of the first press survive.
    g.sp->fungsi_tombol_pause();
    EXPECT_EQ(g.clicks(), 1u);
    EXPECT_EQ(g.sp->id_audio_yg_play[0], 1);
    EXPECT_TRUE(g.sp->ada_suara_yg_dipause);

    const double held_at = listed[0]->position();
    g.frames(30);  // sounds keep still while paused
    EXPECT_DOUBLE_EQ(listed[0]->position(), held_at);

    // Escape again closes the panel, as Resume does.
    g.press_escape();
    EXPECT_FALSE(g.sp->lg_pause);
    EXPECT_FALSE(shown(s, "panel_pause"));
    EXPECT_FLOAT_EQ(g.engine.time().time_scale, 1.0f);
    EXPECT_EQ(g.store.get_int(saved::lagi_pause), 0);
    EXPECT_FALSE(g.input().cursor_visible);
    EXPECT_EQ(g.input().cursor_lock, CursorLock::Locked);
    EXPECT_TRUE(panjang.is_playing());
    EXPECT_FALSE(g.sp->ada_suara_yg_dipause);
    EXPECT_TRUE(listed[0]->is_playing());
    EXPECT_FALSE(listed[1]->is_playing());
    EXPECT_TRUE(listed[2]->is_playing());
    EXPECT_DOUBLE_EQ(listed[0]->position(), held_at);  // on from where it was held
    // The slider was not touched, so saving on resume gives back the 25 it came from.
    EXPECT_EQ(g.store.get_int(saved::mouse_sensitivity), 25);
}

TEST(SettingPlayer, ResumeSavesTheSliderRoundedInTwoSteps) {
    struct Case {
        float position;
        int saved;
    };
    for (const DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        // 0.125 is 12.5 hundredths and saves as 13, so a half goes up. 0.7f lies slightly under
        // 0.7, and cutting off its exact hundredfold would give 69. 0.004 would round to 0, yet 1
        // is saved.
        for (const Case c : {Case{0.255f, 26}, Case{0.125f, 13}, Case{0.004f, 1}, Case{0.7f, 70}, Case{1.0f, 100}}) {
            GameScene g(device);
            g.sp->fungsi_tombol_pause();
            g.sp->slider->set_value(c.position);
            g.sp->fungsi_tombol_back_pause_menu();
            EXPECT_EQ(g.store.get_int(saved::mouse_sensitivity), c.saved) << c.position;
            // The view turns by what the slider shows; a next game reads the saved 1 at least.
            const float shown_position = g.sp->slider->value();
            if (device == DeviceKind::Desktop) {
                EXPECT_FLOAT_EQ(g.fpc->RotationSpeed, shown_position * 4) << c.position;
                EXPECT_FLOAT_EQ(g.fpc->kec_mousenya, shown_position * 4) << c.position;
            } else {
                EXPECT_FLOAT_EQ(g.control->lookSpeed, shown_position) << c.position;
            }
            // One click for the pause and one for the resume.
            EXPECT_EQ(g.clicks(), 2u);
        }
    }
}

TEST(SettingPlayer, ASliderAtZeroIsReplacedByTheDeviceDefaultWithTwoClicks) {
    struct Case {
        DeviceKind device;
        int saved;
        float look_speed;
    };
    // The saved defaults lead to the look speeds by each device's rule: 50 gives 0.5 * 4 = 2 on
    // the desktop, 25 gives 0.25 on the handheld.
    for (const Case c : {Case{DeviceKind::Desktop, 50, 2.0f}, Case{DeviceKind::Handheld, 25, 0.25f}}) {
        GameScene g(c.device);
        // The pause menu's slider stops at 1; one that reaches 0 gets the device's default.
        g.sp->slider->min_value = 0;
        g.sp->fungsi_tombol_pause();
        g.sp->slider->set_value(0);
        g.sp->fungsi_tombol_back_pause_menu();
        EXPECT_EQ(g.store.get_int(saved::mouse_sensitivity), c.saved);
        const float look = c.device == DeviceKind::Desktop ? g.fpc->RotationSpeed : g.control->lookSpeed;
        EXPECT_FLOAT_EQ(look, c.look_speed);
        EXPECT_EQ(g.clicks(), 3u);  // pause, reset, resume
    }
}

TEST(SettingPlayer, ASavedSensitivityIsReadWithinOneToAHundred) {
    struct Case {
        int saved, read;
    };
    // Values outside 1 to 100 are pulled to the nearer end: -40 reads as 1, a look speed of 0.04,
    // and 250 reads as 100, a look speed of 4.
    for (const Case c : {Case{0, 1}, Case{-40, 1}, Case{1, 1}, Case{64, 64}, Case{100, 100}, Case{250, 100}}) {
        GameScene g(DeviceKind::Desktop, c.saved);
        // 0 would freeze the view in every later game.
        EXPECT_FLOAT_EQ(g.fpc->RotationSpeed, float(c.read) / 100.0f * 4.0f) << c.saved;
        g.sp->slider->set_value(0.8f);  // moved outside the menu: the pause opens at the saved value
        g.sp->fungsi_tombol_pause();
        EXPECT_FLOAT_EQ(g.sp->slider->value(), float(c.read) / 100.0f) << c.saved;
        // Reads the store a second time by another route, which has to apply the same limits as
        // scene start.
        g.fpc->load_database();
        EXPECT_FLOAT_EQ(g.fpc->kec_mousenya, float(c.read) / 100.0f * 4.0f) << c.saved;
    }
}

TEST(SettingPlayer, HandheldEscapeDoesNothingAndItsPauseLeavesTheCursorAlone) {
    GameScene g(DeviceKind::Handheld);
    // Set by hand first, so that a pause which touched the cursor would show in the check below.
    g.input().cursor_lock = CursorLock::Locked;
    g.press_escape();
    EXPECT_FALSE(g.sp->lg_pause);
    EXPECT_FLOAT_EQ(g.engine.time().time_scale, 1.0f);
    g.sp->fungsi_tombol_pause();  // the on-screen button
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_EQ(g.input().cursor_lock, CursorLock::Locked);
    // Desktop writes 1 here on pause; the handheld pause leaves the store's mark alone.
    EXPECT_EQ(g.store.get_int(saved::lagi_pause), 0);  // never written as 1 here
}

TEST(SettingPlayer, AnOtherDeviceFreesTheCursorOnPauseAndLeavesItFreeOnResume) {
    GameScene g(DeviceKind::Console);
    g.press_escape();
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_EQ(g.input().cursor_lock, CursorLock::Confined);
    g.sp->fungsi_tombol_back_pause_menu();
    // Desktop goes back to Locked on resume; this device stays Confined with the cursor visible.
    EXPECT_EQ(g.input().cursor_lock, CursorLock::Confined);
    EXPECT_TRUE(g.input().cursor_visible);
}

TEST(SettingPlayer, ResetMovesTheSliderToTheDeviceDefaultWithoutSaving) {
    GameScene g(DeviceKind::Desktop);
    g.sp->fungsi_tombol_pause();
    g.sp->fungsi_tombol_reset_sensitivity();
    // The desktop default of 50 as a slider fraction. The store still holds 25, since saving
    // belongs to resume.
    EXPECT_FLOAT_EQ(g.sp->slider->value(), 0.5f);
    EXPECT_EQ(g.store.get_int(saved::mouse_sensitivity), 25);
    GameScene h(DeviceKind::Handheld);
    // Moved away first, because the slider starts at 0.25 from the saved 25 and the check would
    // pass without any reset.
    h.sp->slider->set_value(0.9f);
    h.sp->fungsi_tombol_reset_sensitivity();
    EXPECT_FLOAT_EQ(h.sp->slider->value(), 0.25f);
}

TEST(SettingPlayer, BackToTheMenuRestoresTimeScaleBeforeTheMenuLoads) {
    GameScene g(DeviceKind::Desktop);
    g.sp->fungsi_tombol_pause();
    EXPECT_EQ(g.clicks(), 1u);
    g.sp->fungsi_tombol_ke_main_menu();
    EXPECT_EQ(g.clicks(), 1u);  // no click
    // The menu loads during this frame. After it the checks read the engine, the store and the
    // fixture's own fields, not the game scene's objects.
    g.frames(1);
    EXPECT_EQ(g.engine.active_scene_name(), "scene_menu_utama");
    EXPECT_FLOAT_EQ(g.menu_time_scale, 1.0f);
    // Going to the menu does not clear the pause mark as resume does.
    EXPECT_EQ(g.store.get_int(saved::lagi_pause), 1);  // left as it was
}

TEST(SettingPlayer, ResumeDuringADialogGivesLookingBack) {
    GameScene g(DeviceKind::Desktop);
    // Stops the view by setting its speed to 0, as the next check shows.
    g.fpc->bisa_gerak(false);
    EXPECT_FLOAT_EQ(g.fpc->RotationSpeed, 0.0f);
    g.sp->fungsi_tombol_pause();
    g.sp->fungsi_tombol_back_pause_menu();
    // Resume sets the speed from the slider, 0.25 * 4 = 1, whatever it was before the pause.
    EXPECT_FLOAT_EQ(g.fpc->RotationSpeed, 1.0f);
}

TEST(SettingPlayer, TouchControlsShowAndHideTogether) {
    GameScene g(DeviceKind::Handheld);
    Scene& s = *g.engine.scene();
    g.sp->aktifkan_analog_touchscreen(false);
    for (const char* name : {"Button_run", "analog", "TouchScreen"}) EXPECT_FALSE(shown(s, name)) << name;
    // The pause button is not part of the group, so the player can still pause while the others
    // are hidden.
    EXPECT_TRUE(shown(s, "Button_pause"));
    g.sp->aktifkan_analog_touchscreen(true);
    for (const char* name : {"Button_run", "analog", "TouchScreen"}) EXPECT_TRUE(shown(s, name)) << name;
}

TEST(SettingPlayer, SoundsPastTheTenMarksAreLeftAlone) {
    GameScene g(DeviceKind::Desktop);
    Scene& s = *g.engine.scene();
    std::vector<AudioSource*> extra;
    // Fills the list up to 12 from whatever length the wiring gave it, two more than there are
    // marks.
    while (g.sp->audio_sourcenya.size() < 12) {
        AudioSource& a = s.create("extra").add<AudioSource>();
        a.clip = &g.long_clip;
        a.play();
        g.sp->audio_sourcenya.push_back(&a);
    }
    g.sp->fungsi_tombol_pause();
    // Index 9 is the last with a mark. Sounds 10 and 11 have none, so pausing neither stops nor
    // records them.
    EXPECT_FALSE(g.sp->audio_sourcenya[9]->is_playing());
    EXPECT_TRUE(g.sp->audio_sourcenya[10]->is_playing());
    EXPECT_TRUE(g.sp->audio_sourcenya[11]->is_playing());
}

// The pad's Start does what Escape does; a controller that goes away while playing pauses, and
// one that goes while the panel is open leaves it open.
TEST(SettingPlayer, StartTogglesThePauseAndAControllerGoingPausesOnlyWhilePlaying) {
    GameScene g(DeviceKind::Desktop);
    Scene& s = *g.engine.scene();
    // Press and release take a frame each, so every tap is a new press. Frames still handle input
    // at time scale 0, which is what lets the second tap resume.
    auto tap_start = [&] {
        g.feed([](Input& in) { in.set_pad_button(int(PadButton::Start), true); });
        g.frames(1);
        g.feed([](Input& in) { in.set_pad_button(int(PadButton::Start), false); });
        g.frames(1);
    };
    auto plug = [&](bool in_) {
        g.feed([in_](Input& in) { in.set_pad_connected(in_); });
        g.frames(1);
    };
    // Connected first, so that unplugging later is a change from present to gone.
    plug(true);
    tap_start();
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_FLOAT_EQ(g.engine.time().time_scale, 0.0f);
    tap_start();
    EXPECT_FALSE(g.sp->lg_pause);
    EXPECT_TRUE(shown(s, "panel_pause") == false);

    plug(false);
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_TRUE(shown(s, "panel_pause"));
    EXPECT_FLOAT_EQ(g.engine.time().time_scale, 0.0f);
    EXPECT_EQ(g.clicks(), 3u);  // pause, resume, pause
    plug(true);  // back: the panel waits for the player
    EXPECT_TRUE(g.sp->lg_pause);
    // Unplugged with the panel already open: the state and the click count must stay as they are.
    plug(false);
    EXPECT_TRUE(g.sp->lg_pause);
    EXPECT_EQ(g.clicks(), 3u);  // no second pause over the first
}
