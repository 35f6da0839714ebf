// The player's photosensitivity options where they take effect: the bomb light and the white
// flash with reduced flashes, the cutscene camera with the shake off, the brightness on the
// scene's exposure, and the `light` events that report every change of the lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SavedSettings.h"
#include "effects/RGBShiftEffect.h"
#include "frontend/SceneBrightness.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/LightTrace.h"
#include "platform/ui/Image.h"
#include "scenes/RoomLights.h"
#include "staging/WhiteFlash.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "tests/support/fixture.h"
#include "tests/trace_lines.h"

namespace kamar {
namespace {

// How often a level sampled every frame swings by more than a tenth of the brighter end, up
// or down (a hundredth and less is dark alike).
int swings(const std::vector<float>& levels) {
    int n = 0, way = 0;
    float turn = std::max(levels.at(0), 0.01f);
    for (float raw : levels) {
        const float v = std::max(raw, 0.01f);
        if (way * (v - turn) > 0) {
            turn = v;  // further the same way
        } else if (std::min(v, turn) < 0.9f * std::max(v, turn)) {
            way = v > turn ? 1 : -1;
            turn = v;
            ++n;
        }
    }
    return n;
}

TEST(BombFlash, ReducedFlashesRiseAndDieAwayOnceAtHalfTheLight) {
    const float seconds = 1.6f;
    // Dark before the flash, then a frame's level each 1/60 s.
    std::vector<float> plain{0}, gentle{0};
    for (int f = 0; f <= 100; ++f) {
        const float left = seconds - f / 60.0f;
        plain.push_back(BombFlash::level_at(left, seconds, false));
        gentle.push_back(BombFlash::level_at(left, seconds, true));
    }
    // The game's own: at its peak at once, and flickering as it dies away.
    EXPECT_GT(plain[1], 0.8f);
    EXPECT_GT(swings(plain), 3);
    // Reduced: up and down once, never above half, and no jump from dark at the start.
    EXPECT_EQ(swings(gentle), 2);
    EXPECT_LE(*std::max_element(gentle.begin(), gentle.end()), BombFlash::kGentlePeak + 1e-6f);
    EXPECT_LT(gentle[2], 0.05f);
    EXPECT_EQ(BombFlash::level_at(0, seconds, true), 0);
    EXPECT_EQ(BombFlash::level_at(0, seconds, false), 0);
}

// The curtain in front of a bomb's fire: the blue cloth gives way to the fire's orange with the
// flash (the old cloth kept its colour and took the fire's light in all its channels: a
// white-pink sheet), as far as the flash goes, and comes back to its own colour after.
TEST(BombFlash, TheCurtainGivesWayToTheFiresOrangeAsFarAsTheFlashGoesAndBackAfter) {
    for (int reduce : {0, 1}) {
        SCOPED_TRACE("reduce_flashes " + std::to_string(reduce));
        testing::Fixture f;
        f.store.set_int(saved::reduce_flashes, reduce);
        Animator* anim = nullptr;
        BombFlash* flash = nullptr;
        Material curtain("tirai", {0.85f, 0.85f, 0.9f, 1});
        f.load("t", [&](Scene& s) {
            GameObject& o = s.create("cahaya_bom");
            anim = &o.add<Animator>();
            flash = &o.add<BombFlash>();
            flash->animator = anim;
            flash->light = &o.add<Light>();
            flash->curtain = &curtain;
            flash->curtain_tint = {0.45f, 0.3f, 0.05f, 1};
            flash->curtain_glow = {0.7f, 0.3f, 0.05f, 1};
            flash->curtain_rest = {0.03f, 0.04f, 0.09f, 1};
        });
        f.frames(2);
        const Color rest = curtain.color;
        anim->set_integer("aksi", 1);
        float top = 0, bluest_gone = 1, glow_r = 0, glow_g = 0;
        for (int i = 0; i < 120; ++i) {
            f.frames(1);
            const float level = flash->light->intensity / flash->peak;
            // Never further from its own colour than the flash's level takes it.
            EXPECT_GE(curtain.color.r, rest.r * std::max(0.0f, 1 - BombFlash::kCurtainGivesWay * level) - 1e-4f) << i;
            if (level > top) {
                top = level;
                bluest_gone = (curtain.color.b / curtain.color.r) / (rest.b / rest.r);
                glow_r = curtain.emission.r - 0.03f, glow_g = curtain.emission.g - 0.04f;
            }
        }
        EXPECT_GT(glow_r, 2 * glow_g) << "an orange glow at the top, over the night's";
        if (reduce) {
            EXPECT_LE(top, BombFlash::kGentlePeak + 1e-4f);
            EXPECT_LT(bluest_gone, 0.95f);
        } else {
            EXPECT_LT(bluest_gone, 0.5f) << "its blue gives way most at the flash's top";
        }
        f.frames(60);
        EXPECT_FLOAT_EQ(curtain.color.r, rest.r);
        EXPECT_FLOAT_EQ(curtain.color.g, rest.g);
        EXPECT_FLOAT_EQ(curtain.color.b, rest.b);
        EXPECT_FLOAT_EQ(curtain.emission.g, 0.04f);
    }
}

// The white panel as the game scene has it, with a trace to read its `light` events back.
struct WhitePanel {
    testing::Fixture f;
    testing::TraceFile trace;
    Animator* anim = nullptr;
    Image* image = nullptr;
    GameObject* panel = nullptr;

    explicit WhitePanel(int reduce) {
        f.store.set_int(saved::reduce_flashes, reduce);
        f.engine.trace().open(trace.path());
        f.load("t", [&](Scene& s) {
            panel = &s.create("panel_putih");
            image = &panel->add<Image>();
            image->color = {1, 1, 1, 0};
            anim = &panel->add<Animator>();
            WhiteFlash& w = panel->add<WhiteFlash>();
            w.animator = anim;
            w.image = image;
        });
        f.frames(2);
    }
    // The seconds until the white is at `a` (at most 3 s).
    double until(float a) {
        return f.frames_until([&] { return image->color.a >= a - 1e-4f; }, 180) / 60.0;
    }
};

TEST(WhiteFlash, ComesUpAtOnceOrOverHalfASecondToHalf) {
    struct Case {
        int reduce;
        float top;
        double at_least, at_most;  // seconds to reach the top
    };
    for (const Case c : {Case{0, 1.0f, 0.0, 0.1}, Case{1, 0.5f, 0.5, 0.7}}) {
        SCOPED_TRACE("reduce_flashes " + std::to_string(c.reduce));
        WhitePanel w(c.reduce);
        w.anim->set_integer("aksi", 1);
        const double took = w.until(c.top);
        EXPECT_GE(took, c.at_least);
        EXPECT_LE(took, c.at_most);
        w.f.frames(120);
        EXPECT_FLOAT_EQ(w.image->color.a, c.top);  // and it stays there
    }
}

TEST(WhiteFlash, ItsBrightnessGoesToTheTraceOnEveryChangeAndDarkWhenHidden) {
    WhitePanel w(1);
    w.anim->set_integer("aksi", 1);
    w.f.frames(60);
    const size_t rising = w.trace.count({"\"ev\":\"light\"", "\"obj\":\"panel_putih\""});
    EXPECT_GT(rising, 20u);  // one a frame while it comes up
    w.f.frames(30);
    EXPECT_EQ(w.trace.count({"\"ev\":\"light\"", "\"obj\":\"panel_putih\""}), rising) << "unchanged, nothing new";
    EXPECT_EQ(w.trace.count({"\"obj\":\"panel_putih\"", "\"intensity\":0.5"}), 1u);
    w.panel->set_active(false);
    w.f.frames(1);
    const auto lines = w.trace.matching({"\"ev\":\"light\"", "\"obj\":\"panel_putih\""});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"intensity\":0}"), std::string::npos) << lines.back();
}

TEST(LightTrace, ReportsALightWhenFirstSeenAndOnEachChangeAsDrawn) {
    testing::Fixture f;
    testing::TraceFile trace;
    f.engine.trace().open(trace.path());
    LightTrace lights(f.engine);
    Light* lamp = nullptr;
    f.load("t", [&](Scene& s) {
        lamp = &s.create("cahaya_lampu").add<Light>();
        lamp->intensity = 0.5f;
    });
    f.frames(3);
    EXPECT_EQ(trace.count({"\"ev\":\"light\"", "\"obj\":\"cahaya_lampu\"", "\"intensity\":0.5"}), 1u);
    lamp->intensity = 1.6f;
    f.frames(2);
    EXPECT_EQ(trace.count({"\"obj\":\"cahaya_lampu\"", "\"intensity\":1.6"}), 1u);
    lamp->game_object().set_active(false);  // hidden: it gives no light
    f.frames(1);
    EXPECT_EQ(trace.count({"\"obj\":\"cahaya_lampu\"", "\"intensity\":0}"}), 1u);
    EXPECT_EQ(trace.count({"\"ev\":\"light\""}), 3u);
}

// The cutscene camera of the game scene, with its colour split.
struct ShakingCamera {
    testing::Fixture f;
    AudioClip suara_stop{"suara_stop", 1};
    sc_gerakan_camera_cutscene* cam = nullptr;
    RGBShiftEffect* shift = nullptr;
    AudioSource* source = nullptr;
    GameObject* rig = nullptr;

    explicit ShakingCamera(int shake) {
        f.store.set_int(saved::camera_shake, shake);
        f.load("t", [&](Scene& s) {
            GameObject& player = s.create("Camera_PC");
            rig = &s.create("camera_cutscene_rig");
            GameObject& obj = s.create("camera_cutscene", rig);
            cam = &obj.add<sc_gerakan_camera_cutscene>();
            cam->camTransform = rig;
            cam->Camera_PC = &player.add<Camera>();
            cam->Camera_cutscene = &obj.add<Camera>();
            shift = &obj.add<RGBShiftEffect>();
            cam->warna_goyang = shift;
            source = &s.create("audio_ss_singkat").add<AudioSource>();
            cam->audio_ss_singkat = source;
            cam->suara_stop = &suara_stop;
        });
    }
};

TEST(CameraShake, OffKeepsTheCutsceneCameraStillAndItsColoursTogether) {
    for (int shake : {1, 0}) {
        SCOPED_TRACE("camera_shake " + std::to_string(shake));
        ShakingCamera c(shake);
        const Transform& view = c.cam->transform();
        const Vec3 rest = view.position();
        c.cam->kamera_bergetar();
        float widest = 0;
        bool split = false;
        for (int i = 0; i < 50; ++i) {
            c.f.frames(1);
            widest = std::max(widest, glm::length(view.position() - rest));
            split = split || c.shift->on;
        }
        EXPECT_EQ(widest > 0.005f, shake == 1);
        EXPECT_EQ(split, shake == 1);
        // The cut and its sound are the story's, whatever the option.
        EXPECT_EQ(c.cam->Camera_cutscene->depth(), 1);
        EXPECT_EQ(c.source->copies().size(), 1u);
    }
}

// A bomb's shake is a tremble of the view where it is: the camera, at the girl's eyes on the
// shaking rig, moves a few centimetres and turns a degree or two, less as it dies away, then
// rests exactly where it was, turned as it was; also when it was hidden in the middle of it.
TEST(CameraShake, ItTremblesAFewCentimetresAndDegreesAndComesBackToItsPlace) {
    for (bool hidden_midway : {false, true}) {
        SCOPED_TRACE(hidden_midway ? "hidden in the middle of the shake" : "shown all through");
        ShakingCamera c(1);
        // The shake cuts to the player's view: her eyes, turned to the bed.
        Transform& eyes = c.cam->Camera_PC->transform();
        eyes.set_local_position({0.4f, 1.1f, -0.9f});
        eyes.set_local_euler_angles({-8, 70, 0});
        c.f.frames(1);
        const Transform& view = c.cam->transform();
        const Vec3 rest = eyes.position();
        const Quat turned = eyes.rotation();
        c.cam->kamera_bergetar();
        float widest = 0, most_turned = 0, late = 0;
        for (int i = 0; i < 70; ++i) {
            if (hidden_midway && i == 20) {
                c.cam->game_object().set_active(false);
                c.f.frames(1);
                c.cam->game_object().set_active(true);
            }
            c.f.frames(1);
            const float off = glm::length(view.position() - rest);
            const float turn = angle_between(view.rotation(), turned);
            widest = std::max(widest, off);
            most_turned = std::max(most_turned, turn);
            if (i >= 45 && i < 55) late = std::max(late, off);
        }
        EXPECT_GT(widest, 0.005f) << "it did not shake";
        EXPECT_LT(widest, 0.045f) << "it jumps about, not a tremble";
        EXPECT_GT(most_turned, 0.2f) << "the view does not tremble";
        EXPECT_LT(most_turned, 2.5f);
        if (!hidden_midway) {
            EXPECT_LT(late, widest * 0.7f) << "it does not die away";
        }
        EXPECT_LT(glm::length(view.position() - rest), 1e-4f) << "it did not come back to its place";
        EXPECT_LT(angle_between(view.rotation(), turned), 0.01f);
        c.cam->kamera_bergetar();  // and a second bomb shakes it about the same place
        c.f.frames(70);
        EXPECT_LT(glm::length(view.position() - rest), 1e-4f);
    }
}

TEST(CameraShake, TheOptionIsAskedInOnePlace) {
    SavedStore store;
    EXPECT_TRUE(saved::shake_on(store));  // on while the player has not chosen
    store.set_int(saved::camera_shake, 0);
    EXPECT_FALSE(saved::shake_on(store));
    store.set_int(saved::camera_shake, 7);  // out of range: on, the game's own
    EXPECT_TRUE(saved::shake_on(store));
}

TEST(SceneBrightness, FiftyLeavesTheExposureExactlyAndTheEndsHalveOrDoubleIt) {
    EXPECT_EQ(SceneBrightness::factor(50), 1.0f);
    EXPECT_FLOAT_EQ(SceneBrightness::factor(0), 0.5f);
    EXPECT_FLOAT_EQ(SceneBrightness::factor(100), 2.0f);
    testing::Fixture f;
    RenderSettings* lighting = nullptr;
    f.load("t", [&](Scene& s) {
        lighting = &RenderSettings::of(s);
        lighting->exposure = 1.35f;
        SceneBrightness::add_to(s);
    });
    f.frames(1);
    EXPECT_EQ(lighting->exposure, 1.35f);  // no key: the scene's own
    // A change shows from the next frame, and never builds on itself.
    for (int b : {100, 0, 50, 75, 75}) {
        f.store.set_int(saved::brightness, b);
        f.frames(1);
        EXPECT_FLOAT_EQ(lighting->exposure, 1.35f * SceneBrightness::factor(b)) << b;
    }
}

}  // namespace
}  // namespace kamar
