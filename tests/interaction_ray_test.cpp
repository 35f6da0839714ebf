// The interaction ray in a small room: the story's scene content with a floor, Daddy, the window
// and a few tagged boxes around the player's eye, and the ray looking from one to the next.
#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/sc_JoyStick.h"
#include "tests/scene_fixture.h"
#include "tests/story_fixture.h"

namespace kamar::testing {
namespace {

// Each test builds its own RayRoom, a running story scene for one device and one saved language,
// then turns the ray, runs frames and reads back what the ray left in its fields, the interact
// display and the event trace. The ray acts when a frame runs, so the look helpers end with one
// frame and a changed flag, tag or key needs another before it shows. Keepsakes and triggers are
// silenced at scene start, so tests that need them switch their tags back on first. Counts and
// events run on from the start of the room, so some tests take a baseline or compare totals.
constexpr double kFrame = 1.0 / 60;
// The top of the floor box is at y = 0 (centre -0.5, height 1), so the eye is 1.5 above it.
const Vec3 kEye(0, 1.5f, 0);

// A box 0.5 on a side, 2 away from the eye at `degrees` around the vertical (0 is +z).
Vec3 around(float degrees, float up = 0) {
    // 0 gives (0, 1.5, 2), 90 gives (2, 1.5, 0) and -90 gives (-2, 1.5, 0). `up` is added on top
    // of the 2 units, so a raised box is further away than 2.
    const float r = glm::radians(degrees);
    return kEye + Vec3(2 * std::sin(r), up, 2 * std::cos(r));
}

struct RayRoom {
    // The callback gets the story and the scene as arguments because `s` is itself still being set
    // up when it is handed over. It captures `this`, and a scene restart can build the room again,
    // so a RayRoom has to stay where it was constructed.
    explicit RayRoom(DeviceKind device = DeviceKind::Desktop, int id_bahasa = 0, bool with_stick = false)
        : s(device, 60, id_bahasa, [this, with_stick](StoryScene& st, Scene& sc) { build(st, sc, with_stick); }),
          physics(s.engine) {
        // canMove is static and outlives a room. Setting it here keeps one test from starting with
        // the value another left behind.
        sc_JoyStick::canMove = true;
        s.daddy->set_active(true);  // the scenario hides him until he comes to the door
    }

    // Eight boxes stand 45 degrees apart on a circle of radius 2. Neighbouring centres are about
    // 1.53 apart and the boxes only 0.5 wide, so a ray aimed at one centre cannot clip the next
    // box.
    void build(StoryScene& st, Scene& sc, bool with_stick) {
        using testing::make_box;
        sc_raycast& ray = *st.ray;
        ray.set_enabled(true);
        // Long enough for everything in the room: the near face of a box straight ahead is at 1.75
        // and the floor below the eye at 1.5. Tests shorten it to lose a target.
        ray.maxDistance = 3;
        ray.transform().set_position(kEye);
        make_box(sc, "floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        const Vec3 box(0.5f);
        st.daddy->transform().set_position(around(0));
        st.daddy->add<BoxCollider>().size = box;
        st.curtain->transform().set_position(around(180));
        BoxCollider& window = st.curtain->add<BoxCollider>();
        window.size = box;
        // The window is a trigger volume while Daddy's box is solid, so queries_hit_triggers
        // decides whether the ray sees the window.
        window.is_trigger = true;
        // "gambar_10" begins with "gambar_1" on purpose: the count of seen keepsakes must tell the
        // two apart. The boxes go into benda_komentar because rubah_tag_benda_komentar switches
        // the tags of that list.
        for (auto [name, degrees] : {std::pair<const char*, float>{"boneka_beruang", 45},
                                     {"gambar_1", 90},
                                     {"gambar_10", 135},
                                     {"kotak_misteri", -45},
                                     {"gambar_3", -90}})
            ray.benda_komentar.push_back(&make_box(sc, name, around(degrees), box, 0, "komentar"));
        // Tagged like something to talk to, but neither Daddy nor the window, and in neither list,
        // so the scene start leaves its tag alone.
        make_box(sc, "lemari", around(-135), box, 0, "dialog");
        // Both triggers come tagged from the scene; the scene start silences them.
        st.curtain->set_tag("pemuncul");
        // Its centre is (0, 3.3, 1), about 2.06 from the eye: within reach, yet well above the
        // line to Daddy. It is appended, so the curtain stays the first trigger, the one the
        // opening makes live.
        ray.benda_pemnuncul.push_back(&make_box(sc, "Cube_pemuncul_lain", around(0, 1.8f) - Vec3(0, 0, 1), box, 0, "pemuncul"));
        // Only the movement test asks for a stick. The other rooms leave the ray's sc_JoyStick
        // unassigned here, which is a case of its own.
        if (with_stick) {
            GameObject& canvas = sc.create("Canvas");
            canvas.add<RectTransform>().stretch();
            GameObject& stick = sc.create("stick", &canvas);
            stick.add<RectTransform>().place(Vec2(0), Vec2(300, 240), Vec2(300, 250));
            stick.add<Image>();
            ray.sc_JoyStick = &stick.add<sc_JoyStick>();
            GameObject& knob = sc.create("knob", &stick);
            knob.add<RectTransform>().place(Vec2(0.5f), Vec2(80));
            knob.add<Image>();
        }
    }

    // The lookup goes through the engine's current scene each time, so it also works after a
    // restart. The result is dereferenced at once: the name must exist in the scene.
    GameObject& obj(const char* name) { return *s.engine.scene()->find_any(name); }
    // Turns the ray to the object and runs one frame.
    void look(const char* name) { look_at(obj(name).transform().position()); }
    // The frame lets the ray work with its new direction, so callers can check the display
    // straight after.
    void look_at(Vec3 point) {
        s.ray->transform().look_at(point);
        s.frames(1);
    }
    // Almost straight up. The only box above the eye spans z 0.75 to 1.25, and at its height this
    // ray has moved less than 0.1 sideways, so it passes clear.
    void look_at_nothing() { look_at(kEye + Vec3(0.5f, 10, 0.3f)); }
    // What the interact display shows: prompt, name label, comment, crosshair, button.
    std::string prompt() const { return s.ray->text_e_to_intract->text(); }
    std::string name_label() const { return s.ray->nama_interaksinya->text(); }
    std::string comment() const { return s.ray->Text_komentar->text(); }
    bool crosshair() const { return s.ray->crosshair->active_self(); }
    bool button() const { return s.ray->Button_interact->active_self(); }
    // The key is down for exactly one frame. The release comes after it, so it only counts from
    // the next frame a test runs.
    void press_e() {
        s.hold(Key::E);
        s.frames(1);
        s.hold(Key::E, false);
    }
    // Compares whole lines, so "Q21-ayah" does not count a longer line that contains it.
    int logs(const std::string& line) const {
        int n = 0;
        for (const Ev& e : s.events("log", ""))
            if (e.value == line) ++n;
        return n;
    }
    // The keepsakes can be commented on, as once Daddy has lit the lamp.
    void lamp_lit() { s.ray->rubah_tag_benda_komentar(1); }

    // Must stay declared before physics, which is constructed from s.engine. Members are built in
    // this order and destroyed in reverse, so the engine outlives the physics system.
    StoryScene s;
    PhysicsSystem physics;
};

TEST(InteractionRay, SceneStartSilencesTheKeepsakesAndTriggersAndTheOpeningRunsOnGameTime) {
    RayRoom r;
    sc_raycast& ray = *r.s.ray;
    // build() gave these the tag "komentar", so finding "Untagged" shows that the scene start
    // changed them.
    for (GameObject* keepsake : ray.benda_komentar) EXPECT_EQ(keepsake->tag(), "Untagged") << keepsake->name();
    EXPECT_EQ(r.obj("Cube_pemuncul_lain").tag(), "Untagged");
    EXPECT_EQ(r.s.curtain->tag(), "Untagged");
    EXPECT_TRUE(ray.panel_hitam->active_self());
    for (GameObject* hidden : {ray.bg_progressbar, ray.image_progressbar, ray.Button_interact})
        EXPECT_FALSE(hidden->active_self()) << hidden->name();
    EXPECT_EQ(r.prompt(), "");
    EXPECT_EQ(ray.jml_interaksi_benda, 0);
    EXPECT_EQ(ray.benda_yg_disorot, "");

    // A pause of 2 s in the middle of the fade holds everything back by as much.
    r.look_at_nothing();
    r.s.seconds(1);
    // At time scale 0 the 120 frames still pass 2 s on the test's clock, but no game time.
    r.s.engine.set_time_scale(0);
    const double paused = r.s.now();
    r.s.frames(120);
    r.s.engine.set_time_scale(1);
    const double resumed = r.s.now();
    r.s.seconds(10);
    const Ev fade = r.s.first("anim", "panel_hitam", "1");
    const Ev gone = r.s.first("active", "panel_hitam", "false");
    const Ev live = r.s.first("tag", "Cube_pemuncul_ayah", "pemuncul");
    // About 2 s, so the panel is expected to go at about 6 s on the clock and the trigger to go
    // live at about 11 s. The fade starts at 0.5 s, before the pause, and needs no correction.
    const double held = resumed - paused;
    EXPECT_NEAR(fade.t, 0.5, kFrame + 0.001);
    EXPECT_NEAR(gone.t - held, 4.0, 2 * kFrame + 0.001);
    EXPECT_NEAR(live.t - held, 9.0, 2 * kFrame + 0.001);
    // Only the first trigger of the list goes live.
    EXPECT_EQ(r.s.curtain->tag(), "pemuncul");
    EXPECT_EQ(r.obj("Cube_pemuncul_lain").tag(), "Untagged");
}

TEST(InteractionRay, AnEmptyTriggerListEndsTheOpeningQuietly) {
    RayRoom r;
    // Emptied before the opening's last step at 9 s, which then has no first trigger to tag. The
    // steps before it must still run, so the black panel is gone.
    r.s.ray->benda_pemnuncul.clear();
    r.s.seconds(10);
    EXPECT_FALSE(r.s.ray->panel_hitam->active_self());
}

// Each row gets a fresh room, so nothing carries over from the row before. Daddy swaps the
// crosshair for a prompt. A keepsake only sets nama_interact and leaves the crosshair, button and
// bs_interak as they were.
TEST(InteractionRay, WhatTheRayHitsSetsTheDisplay) {
    struct Case {
        DeviceKind device;
        const char* target;  // nullptr: the sky
        bool crosshair, button, bs_interak;
        const char *prompt, *name_label, *nama_interact;
    };
    // The devices differ only in how they offer the action: desktop names a key, handheld shows
    // the button with a bare word, console shows neither but still labels Daddy.
    const Case cases[] = {
        {DeviceKind::Desktop, nullptr, true, false, false, "", "", ""},
        {DeviceKind::Desktop, "floor", true, false, false, "", "", ""},
        {DeviceKind::Desktop, "ayah", false, false, true, "[E] Interact", "Daddy", "ayah"},
        {DeviceKind::Handheld, "ayah", false, true, true, "Interact", "Daddy", "ayah"},
        {DeviceKind::Console, "ayah", false, false, true, "", "Daddy", "ayah"},
        {DeviceKind::Desktop, "boneka_beruang", true, false, false, "", "", "boneka_beruang"},
    };
    for (const Case& c : cases) {
        RayRoom r(c.device);
        r.lamp_lit();
        if (c.target) r.look(c.target);
        else r.look_at_nothing();
        const std::string what = std::string(device_kind_name(c.device)) + " " + (c.target ? c.target : "sky");
        EXPECT_EQ(r.crosshair(), c.crosshair) << what;
        EXPECT_EQ(r.button(), c.button) << what;
        EXPECT_EQ(r.s.ray->bs_interak, c.bs_interak) << what;
        EXPECT_EQ(r.prompt(), c.prompt) << what;
        EXPECT_EQ(r.name_label(), c.name_label) << what;
        EXPECT_EQ(r.s.ray->nama_interact, c.nama_interact) << what;
    }
}

// The crosshair and the interact button are shown and hidden as the view moves on and off
// Daddy: the trace hears each change once, not the same state again every frame.
TEST(InteractionRay, TheCrosshairAndTheButtonAreReportedOnlyWhenTheyChange) {
    // Handheld, because there both the crosshair and the button change when Daddy comes into view.
    RayRoom r(DeviceKind::Handheld);
    r.lamp_lit();
    const auto reports = [&](const char* obj) {
        std::vector<std::string> out;
        for (const Ev& e : r.s.events("active", obj)) out.push_back(e.value);
        return out;
    };
    r.look_at_nothing();
    // Changes made while the scene started are already in the trace. Their number is noted here
    // and skipped below.
    const size_t crosshair = reports("crosshair").size(), button = reports("Button_interact").size();
    // Seven looks but only two real changes, sky to Daddy and Daddy to sky, so two reports are
    // expected for each object.
    for (const char* target : std::initializer_list<const char*>{nullptr, nullptr, "ayah", "ayah", "ayah", nullptr, nullptr}) {
        if (target) r.look(target);
        else r.look_at_nothing();
    }
    const std::vector<std::string> crosshairs = reports("crosshair"), buttons = reports("Button_interact");
    const std::vector<std::string> crosshair_after(crosshairs.begin() + long(crosshair), crosshairs.end());
    const std::vector<std::string> button_after(buttons.begin() + long(button), buttons.end());
    EXPECT_EQ(crosshair_after, (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(button_after, (std::vector<std::string>{"true", "false"}));
}

TEST(InteractionRay, TheLastTaggedHitPointIsKeptAndTheMarkerGoesThereOnInteraction) {
    RayRoom r;
    r.look("ayah");
    // The box centre is (0, 1.5, 2) and half its depth is 0.25, which puts the hit at (0, 1.5,
    // 1.75).
    const Vec3 front = around(0) - Vec3(0, 0, 0.25f);  // the face of his box towards the eye
    EXPECT_LT(glm::length(r.s.ray->lok - front), 1e-3f);
    r.look_at_nothing();
    EXPECT_LT(glm::length(r.s.ray->lok - front), 1e-3f);
    r.s.ray->aksi_interactnya();  // nothing under the ray: only the marker moves
    EXPECT_LT(glm::length(r.s.ray->Sphere_titik_kena_raycast->transform().position() - front), 1e-3f);
    // Still free: an interaction with no target must not use up the latch.
    EXPECT_FALSE(r.s.ray->sekali_aksi);
}

// Only the displayed name is translated. nama_interact keeps the scene name "ayah" in every
// language.
TEST(InteractionRay, ThePromptNamesDaddyAsAPlayerWouldInTheSavedLanguage) {
    struct Case {
        int id_bahasa;
        DeviceKind device;
        const char *prompt, *name;
    };
    const Case cases[] = {
        {0, DeviceKind::Desktop, "[E] Interact", "Daddy"},
        {1, DeviceKind::Handheld, "Interaksi", "Ayah"},
        {2, DeviceKind::Desktop, "[E] Interagir", "Papai"},
        {7, DeviceKind::Desktop, "", ""},  // no language: nothing rather than a scene name
    };
    for (const Case& c : cases) {
        RayRoom r(c.device, c.id_bahasa);
        r.lamp_lit();
        r.look("ayah");
        EXPECT_EQ(r.prompt(), c.prompt) << c.id_bahasa;
        EXPECT_EQ(r.name_label(), c.name) << c.id_bahasa;
        EXPECT_EQ(r.s.ray->nama_interact, "ayah") << c.id_bahasa;
    }
}

TEST(InteractionRay, ThePromptNamesTheKeyThePlayerChose) {
    RayRoom r(DeviceKind::Desktop, 2);
    // Stored after the room is built, so the prompt has to pick up the key later than that.
    r.s.store.set_text("key_interact", "F");
    r.lamp_lit();
    r.look("ayah");
    EXPECT_EQ(r.prompt(), "[F] Interagir");
}

// The values 3 and -1 have no language, and kotak_misteri has no text even in language 0. All
// three give an empty comment rather than a fallback.
TEST(InteractionRay, CommentsInTheSavedLanguageAndNoneForOtherValues) {
    struct Case {
        int id_bahasa;
        const char* keepsake;
        const char* text;
    };
    const Case cases[] = {
        {0, "boneka_beruang", "My lovely Teddy Bear"},
        {1, "gambar_1", "Aku suka kucing dan anjing"},
        {2, "gambar_3", "Minha casa tem um arco-íris"},
        {3, "boneka_beruang", ""},
        {-1, "gambar_1", ""},
        {0, "kotak_misteri", ""},
    };
    for (const Case& c : cases) {
        RayRoom r(DeviceKind::Desktop, c.id_bahasa);
        r.lamp_lit();
        r.look(c.keepsake);
        EXPECT_EQ(r.comment(), c.text) << c.id_bahasa << " " << c.keepsake;
        // Counted whether or not there was a text for it.
        EXPECT_EQ(r.s.ray->jml_interaksi_benda, 1) << c.keepsake;
    }
    // The language is read each time: a change shows on the next frame.
    RayRoom r;
    r.lamp_lit();
    r.look("boneka_beruang");
    // The ray does not move here. One more frame on the same keepsake must replace the text.
    r.s.set_language(2);
    r.s.frames(1);
    EXPECT_EQ(r.comment(), "Meu adorável ursinho de pelúcia");
    r.look("floor");
    EXPECT_EQ(r.comment(), "");
}

// rubah_tag_benda_komentar takes 1 to make the keepsakes commentable and 0 to silence them, and
// ignores other values. An untagged keepsake is neither commented on nor counted.
TEST(InteractionRay, KeepsakesAreSilentUntilTheLampIsLit) {
    RayRoom r;
    r.look("boneka_beruang");
    EXPECT_EQ(r.comment(), "");
    EXPECT_EQ(r.s.ray->jml_interaksi_benda, 0);
    r.s.ray->rubah_tag_benda_komentar(7);  // not a choice: nothing changes
    EXPECT_EQ(r.obj("boneka_beruang").tag(), "Untagged");
    r.lamp_lit();
    r.s.frames(1);
    EXPECT_EQ(r.comment(), "My lovely Teddy Bear");
    r.s.ray->rubah_tag_benda_komentar(0);
    r.s.frames(1);
    EXPECT_EQ(r.comment(), "");
}

TEST(InteractionRay, DistinctKeepsakesAreCountedByTheirWholeNames) {
    RayRoom r;
    r.lamp_lit();
    sc_raycast& ray = *r.s.ray;
    // Set beforehand so the test can see when it is cleared: still true after two keepsakes, false
    // after the third.
    ray.sekali_aksi = true;
    r.look("gambar_10");
    r.s.frames(30);  // a long look counts once
    EXPECT_EQ(ray.jml_interaksi_benda, 1);
    EXPECT_EQ(r.logs("jumlah benda yg disorot:1"), 1);
    // The first one turns Daddy's head to his first aim target.
    EXPECT_EQ(r.s.head_weights(), (std::vector<float>{0, 1, 0, 0}));
    // "gambar_1" is part of "gambar_10" but another keepsake.
    r.look("gambar_1");
    EXPECT_EQ(ray.jml_interaksi_benda, 2);
    EXPECT_EQ(r.s.ayah->targetnya, nullptr);
    r.look("gambar_10");
    r.look("gambar_1");
    EXPECT_EQ(ray.jml_interaksi_benda, 2);
    // Each name is stored with a comma in front. After ",gambar_10" a plain text search for
    // ",gambar_1" would already succeed and the second keepsake would be missed, so whole names
    // must be compared.
    EXPECT_EQ(ray.benda_yg_disorot, ",gambar_10,gambar_1");
    EXPECT_TRUE(ray.sekali_aksi);

    // The third prepares dialog 1 and sends Daddy to his second point.
    r.s.isi->go_to(0, 4);
    r.look("kotak_misteri");
    // This keepsake has no comment text but counts all the same, and brings the total to three.
    EXPECT_EQ(ray.jml_interaksi_benda, 3);
    EXPECT_EQ(r.s.isi->id_dialog, 1);
    EXPECT_EQ(r.s.isi->dialog_ke, 0);
    EXPECT_FALSE(ray.sekali_aksi);
    EXPECT_EQ(r.s.ayah->targetnya, r.s.ayah->lok_2);
    EXPECT_TRUE(r.s.ayah->gerak);
    // Only reaching three has an effect on the story: a fourth keepsake raises the count and
    // leaves the dialog alone.
    r.look("boneka_beruang");
    EXPECT_EQ(ray.jml_interaksi_benda, 4);
    EXPECT_EQ(r.s.isi->id_dialog, 1);
    EXPECT_EQ(ray.benda_yg_disorot, ",gambar_10,gambar_1,kotak_misteri,boneka_beruang");
}

TEST(InteractionRay, TheWindowTriggerFiresDaddysEntranceOnce) {
    RayRoom r;
    // Tagged by hand rather than waiting 9 s for the opening to do it.
    r.s.curtain->set_tag("pemuncul");
    r.look("Cube_pemuncul_ayah");
    EXPECT_EQ(r.s.curtain->tag(), "Untagged");
    EXPECT_FALSE(r.s.ray->bs_interak);
    EXPECT_EQ(r.s.ray->nama_interact, "Cube_pemuncul_ayah");
    const double fired = r.s.now();
    r.s.seconds(0.5);
    EXPECT_NEAR(r.s.first("anim", "anim_cc_pintu", "1").t - fired, 0.25, kFrame + 0.002);
    r.look_at_nothing();
    r.look("Cube_pemuncul_ayah");
    r.s.seconds(0.5);
    // Taken after a second look at the window. The first look removed its tag, so the entrance
    // must not have run again and added to the total.
    EXPECT_EQ(r.s.events("anim", "anim_cc_pintu").size(), 2u);

    // Any other trigger does nothing and stays live.
    GameObject& other = r.obj("Cube_pemuncul_lain");
    other.set_tag("pemuncul");
    r.look("Cube_pemuncul_lain");
    EXPECT_EQ(other.tag(), "pemuncul");
    EXPECT_EQ(r.s.events("anim", "anim_cc_pintu").size(), 2u);
}

TEST(InteractionRay, TriggerVolumesAreSeenOnlyWhenTheProjectSaysSo) {
    RayRoom r;
    r.s.curtain->set_tag("pemuncul");
    // With triggers left out of queries the ray passes through the window's volume, so its tag
    // survives the look. Switching them back on fires it on the next frame without turning the
    // ray.
    r.physics.queries_hit_triggers = false;
    r.look("Cube_pemuncul_ayah");
    EXPECT_EQ(r.s.curtain->tag(), "pemuncul");
    r.physics.queries_hit_triggers = true;
    r.s.frames(1);
    EXPECT_EQ(r.s.curtain->tag(), "Untagged");
}

TEST(InteractionRay, DuringADialogLosingTheTargetLeavesTheDisplay) {
    RayRoom r;
    r.lamp_lit();
    r.look("ayah");
    r.look("boneka_beruang");  // straight on: the prompt stays, the comment shows
    // With a dialog open, a ray that loses its target skips the usual clearing, so prompt, name,
    // comment and nama_interact all keep their last values.
    r.s.utama->ada_dialog = true;
    r.look_at_nothing();
    EXPECT_EQ(r.prompt(), "[E] Interact");
    EXPECT_EQ(r.name_label(), "Daddy");
    EXPECT_EQ(r.comment(), "My lovely Teddy Bear");
    EXPECT_FALSE(r.crosshair());
    EXPECT_EQ(r.s.ray->nama_interact, "boneka_beruang");
}

TEST(InteractionRay, DuringAQuestionLosingTheTargetClearsTheTextsButKeepsTheCrosshairHidden) {
    RayRoom r(DeviceKind::Handheld);
    r.look("ayah");
    ASSERT_TRUE(r.button());
    // Unlike an open dialog, a pending question still lets the texts and the button be cleared. It
    // only holds back the crosshair, which returns on the first frame after the flag drops, with
    // the ray still on the floor.
    r.s.utama->lg_ada_pertanyaan = true;
    r.look("floor");
    EXPECT_FALSE(r.crosshair());
    EXPECT_EQ(r.prompt(), "");
    EXPECT_EQ(r.name_label(), "");
    EXPECT_FALSE(r.button());
    EXPECT_EQ(r.s.ray->nama_interact, "");
    r.s.utama->lg_ada_pertanyaan = false;
    r.s.frames(1);
    EXPECT_TRUE(r.crosshair());
}

TEST(InteractionRay, TalkingToDaddyOpensTheDialogOnceWhileEIsHeld) {
    RayRoom r;
    r.look("ayah");
    r.s.hold(Key::E);
    // E stays down for five frames but one line is logged: the first frame sets sekali_aksi and
    // untags Daddy, so later frames find nothing to talk to.
    r.s.frames(5);
    r.s.hold(Key::E, false);
    sc_raycast& ray = *r.s.ray;
    EXPECT_EQ(r.logs("Q21-ayah"), 1);
    EXPECT_TRUE(ray.sekali_aksi);
    EXPECT_EQ(r.s.daddy->tag(), "Untagged");
    EXPECT_TRUE(r.s.utama->ada_dialog);
    EXPECT_EQ(r.s.isi->id_dialog, 0);
    EXPECT_TRUE(r.s.utama->Panel_dialog->active_self());
    EXPECT_FALSE(r.s.controls_on());
    EXPECT_FALSE(r.crosshair());
    EXPECT_EQ(r.prompt(), "");
    EXPECT_EQ(ray.nama_interact, "");
    EXPECT_LT(glm::length(ray.Sphere_titik_kena_raycast->transform().position() - ray.lok), 1e-4f);

    // Daddy's dialog 1 once three keepsakes were seen, his dialog 9 after the window's second use.
    ray.jml_interaksi_jendela = 2;
    // Closing the dialog and making Daddy available again must between them also free the latch,
    // as a press with sekali_aksi still set would open nothing. The ray still points at him, so
    // one frame is enough to find him.
    r.s.utama->hilangkan_dialognya();
    r.s.utama->invoke_bisa_interak_ayah();
    r.s.frames(1);
    r.press_e();
    EXPECT_EQ(r.s.isi->id_dialog, 9);
    EXPECT_EQ(r.s.isi->dialog_ke, 0);
    EXPECT_EQ(r.s.head_weights(), (std::vector<float>{1, 0, 0, 0}));
}

TEST(InteractionRay, TheWindowOpensDialogTwoThenSixThenKeepsTheLastOne) {
    RayRoom r;
    sc_raycast& ray = *r.s.ray;
    // The first use opens dialog 2, the second dialog 6. The third still counts and opens the
    // dialog, but leaves the number at 6.
    const int want[] = {2, 6, 6};
    for (int use = 0; use < 3; ++use) {
        r.s.utama->hilangkan_dialognya();
        r.s.utama->invoke_bisa_interak_tirai();
        r.look("Cube_pemuncul_ayah");
        EXPECT_EQ(r.prompt(), "[E] Interact");
        // A line other than 0, so the check below proves that each use starts its dialog from the
        // beginning.
        r.s.isi->dialog_ke = 3;
        r.press_e();
        EXPECT_EQ(r.s.isi->id_dialog, want[use]) << "use " << use + 1;
        EXPECT_EQ(r.s.isi->dialog_ke, 0);
        EXPECT_TRUE(r.s.utama->ada_dialog);
        EXPECT_EQ(r.s.curtain->tag(), "Untagged");
        EXPECT_EQ(ray.jml_interaksi_jendela, use + 1);
        EXPECT_FALSE(r.s.controls_on());
    }
}

TEST(InteractionRay, AnotherInteractableUsesUpTheLatchUntilTheStoryRearmsIt) {
    RayRoom r;
    r.look("lemari");
    r.press_e();
    EXPECT_TRUE(r.s.ray->sekali_aksi);
    EXPECT_EQ(r.logs("Q21-lemari"), 1);
    EXPECT_FALSE(r.s.utama->ada_dialog);
    EXPECT_EQ(r.prompt(), "[E] Interact");  // the display stays: nothing was opened
    r.look("ayah");
    r.press_e();
    EXPECT_FALSE(r.s.utama->ada_dialog);
    // The refused press left Daddy's tag in place, so he can still be talked to once the latch is
    // free.
    EXPECT_EQ(r.s.daddy->tag(), "dialog");
    // Does by hand what the story does between conversations. The ray has not moved off Daddy, so
    // the next press reaches him.
    r.s.ray->sekali_aksi = false;
    r.press_e();
    EXPECT_TRUE(r.s.utama->ada_dialog);
}

TEST(InteractionRay, FromAnInteractableStraightToAKeepsakeNeitherENorTheButtonInteracts) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        RayRoom r(device);
        r.lamp_lit();
        r.look("ayah");
        // No empty view in between, which would have cleared the prompt and the button.
        r.look("gambar_1");
        const bool handheld = device == DeviceKind::Handheld;
        // The prompt and the button are left as they were...
        EXPECT_EQ(r.prompt(), handheld ? "Interact" : "[E] Interact");
        EXPECT_EQ(r.button(), handheld);
        // This flag tells a keepsake from something to interact with, although the prompt still
        // shows and nama_interact is set.
        EXPECT_FALSE(r.s.ray->bs_interak);
        // ...but using them there does nothing and keeps the latch for Daddy.
        if (handheld) r.s.ray->aksi_interactnya();  // the interact button
        else r.press_e();
        EXPECT_FALSE(r.s.ray->sekali_aksi);
        EXPECT_FALSE(r.s.utama->ada_dialog);
        r.look("ayah");
        if (handheld) r.s.ray->aksi_interactnya();
        else r.press_e();
        EXPECT_TRUE(r.s.utama->ada_dialog) << device_kind_name(device);
    }
}

TEST(InteractionRay, OnlyDesktopsReadEAndO) {
    RayRoom r(DeviceKind::Handheld);
    r.look("ayah");
    r.s.hold(Key::E);
    r.s.hold(Key::O);
    r.s.frames(3);
    EXPECT_FALSE(r.s.utama->ada_dialog);
    EXPECT_EQ(r.logs("restat"), 0);
    // The one entry is the first load of the scene. A restart would add a second.
    EXPECT_EQ(r.s.events("scene", "").size(), 1u);
}

TEST(InteractionRay, ORestartsTheGameSceneFromItsStartValues) {
    RayRoom r;
    r.lamp_lit();
    r.look("gambar_1");
    // Given a value other than 0, so its reset by the restart can be seen.
    r.s.ray->jml_interaksi_jendela = 2;
    ASSERT_EQ(r.s.ray->jml_interaksi_benda, 1);
    r.s.hold(Key::O);
    r.s.frames(1);
    // Released before the next frame, so the reloaded scene does not find O still held.
    r.s.hold(Key::O, false);
    r.s.frames(1);
    EXPECT_EQ(r.logs("restat"), 1);
    EXPECT_EQ(r.s.engine.active_scene_name(), "scene_game_utama");
    EXPECT_EQ(r.s.events("scene", "").size(), 2u);
    EXPECT_EQ(r.s.ray->jml_interaksi_benda, 0);
    EXPECT_EQ(r.s.ray->jml_interaksi_jendela, 0);
    EXPECT_EQ(r.s.ray->benda_yg_disorot, "");
    EXPECT_EQ(r.obj("gambar_1").tag(), "Untagged");
}

TEST(InteractionRay, ARayOfLengthZeroFindsNothingAndClearsTheDisplay) {
    RayRoom r;
    r.look("ayah");
    ASSERT_EQ(r.prompt(), "[E] Interact");
    r.s.ray->maxDistance = 0;
    r.s.frames(1);
    EXPECT_EQ(r.prompt(), "");
    EXPECT_EQ(r.s.ray->nama_interact, "");
    EXPECT_TRUE(r.crosshair());
    // Too short to reach him is the same.
    r.s.ray->maxDistance = 1.5f;
    r.s.frames(1);
    EXPECT_EQ(r.prompt(), "");
    r.s.ray->maxDistance = 3;
    r.s.frames(1);
    EXPECT_EQ(r.prompt(), "[E] Interact");
}

TEST(InteractionRay, AnObjectMovedToTheIgnoreRayLayerIsLookedThrough) {
    RayRoom r;
    // An unknown layer name leaves the object on its layer, so the ray still finds him.
    r.s.ray->rubah_layer(*r.s.daddy, "no such layer");
    r.look("ayah");
    EXPECT_EQ(r.s.ray->nama_interact, "ayah");
    r.s.ray->rubah_layer(*r.s.daddy, "Ignore Raycast");
    r.s.frames(1);
    EXPECT_EQ(r.s.ray->nama_interact, "");
    r.s.ray->rubah_layer(*r.s.daddy, "Default");
    r.s.frames(1);
    EXPECT_EQ(r.s.ray->nama_interact, "ayah");
}

TEST(InteractionRay, MovementSwitchesForTheDeviceInUse) {
    {
        RayRoom r(DeviceKind::Desktop);
        FirstPersonController& c = *r.s.controller;
        // A speed other than 0 to start from, so the switch to 0 is visible.
        c.MoveSpeed = 4;
        r.s.ray->bisa_gerakan_player(false);
        EXPECT_EQ(c.RotationSpeed, 0);
        EXPECT_EQ(c.MoveSpeed, 0);
        r.s.ray->bisa_gerakan_player(true);
        EXPECT_EQ(c.RotationSpeed, c.kec_mousenya);
        EXPECT_EQ(c.MoveSpeed, 0);  // walking does not come back
        EXPECT_TRUE(r.s.settings->TouchScreen->active_self());  // not the touch controls
    }
    // Both with and without a stick assigned, as the switch has to work when the ray has no
    // sc_JoyStick.
    for (bool with_stick : {false, true}) {
        RayRoom r(DeviceKind::Handheld, 0, with_stick);
        r.s.frames(1);
        setting_player& sp = *r.s.settings;
        // A stick pushed fully to one side (0.6, 0.8 has length 1). Switching movement off must
        // zero it, or the last direction would stay in place.
        if (with_stick) r.s.ray->sc_JoyStick->InputDirection = Vec3(0.6f, 0.8f, 0);
        r.s.ray->bisa_gerakan_player(false);
        for (GameObject* o : {sp.TouchScreen, sp.analog, sp.Button_run}) EXPECT_FALSE(o->active_self()) << o->name();
        if (with_stick) {
            EXPECT_FALSE(sc_JoyStick::canMove);
            EXPECT_EQ(r.s.ray->sc_JoyStick->InputDirection, Vec3(0));
        }
        EXPECT_GT(r.s.controller->RotationSpeed, 0);  // not the desktop controller
        r.s.ray->bisa_gerakan_player(true);
        for (GameObject* o : {sp.TouchScreen, sp.analog, sp.Button_run}) EXPECT_TRUE(o->active_self()) << o->name();
    }
}

// The south button talks and goes on in the dialog: one press does one of them, so the press that
// ends a line never talks to Daddy again, even when he can be talked to at that moment.
TEST(InteractionRay, ThePadsSouthButtonTalksAndGoesOnAndOnePressDoesOneOfThem) {
    RayRoom r;
    r.look("ayah");
    tap_pad(r.s, PadButton::A);
    EXPECT_EQ(r.logs("Q21-ayah"), 1);
    ASSERT_TRUE(r.s.utama->ada_dialog);
    EXPECT_EQ(r.s.isi->dialog_ke, 0);
    // The press must neither advance the dialog nor talk to Daddy again.
    tap_pad(r.s, PadButton::A);  // while the line types: no next control yet, nothing happens
    EXPECT_EQ(r.s.isi->dialog_ke, 0);
    while (!r.s.utama->Text_next_dialog->game_object().active_self()) r.s.frames(1);
    // Daddy is there to talk to again, and the ray on him.
    r.s.utama->invoke_bisa_interak_ayah();
    r.look("ayah");
    // Both uses are possible now: the line can be ended and Daddy is under the ray. The dialog
    // takes the press, so dialog_ke moves to 1 and no second "Q21-ayah" is logged.
    tap_pad(r.s, PadButton::A);
    EXPECT_EQ(r.s.isi->dialog_ke, 1);
    EXPECT_EQ(r.logs("Q21-ayah"), 1);
}

TEST(InteractionRay, ThePromptNamesThePadsButtonWhileThePadIsUsed) {
    RayRoom r(DeviceKind::Desktop, 1);
    // The hint follows the control scheme in use, not the device kind, which stays Desktop
    // throughout. The repeated look below runs the frame that updates the prompt.
    r.s.engine.input().set_control_scheme(Input::kGamepad);
    r.look("ayah");
    EXPECT_EQ(r.prompt(), "[A] Interaksi");
    r.s.engine.input().set_control_scheme(Input::kKeyboardMouse);
    r.look("ayah");
    EXPECT_EQ(r.prompt(), "[E] Interaksi");
}

}  // namespace
}  // namespace kamar::testing
