#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

// The cutscene camera at eye height looking along +Z, Daddy 3 ahead.
struct CutsceneRoom {
    testing::Fixture f;
    AudioClip suara_stop{"suara_stop", 1};
    sc_gerakan_camera_cutscene* cam = nullptr;
    GameObject* obj = nullptr;
    AudioSource* source = nullptr;

    CutsceneRoom() {
        f.load("t", [&](Scene& s) {
            obj = &s.create("camera_cutscene");
            obj->transform().set_position({0, 1.5f, 0});
            cam = &obj->add<sc_gerakan_camera_cutscene>();
            cam->ayah = &s.create("target_ayah");
            cam->ayah->transform().set_position({0, 1.7f, 3});
            cam->ayah_bawah = &s.create("target_ayah_bawah");
            cam->ayah_bawah->transform().set_position({0, 0.5f, 3});
            cam->Sphere_titik_kena_raycast = &s.create("Sphere_titik_kena_raycast");
            cam->Sphere_titik_kena_raycast->transform().set_position({3, 1, 3});
            source = &s.create("audio_ss_singkat").add<AudioSource>();
            cam->audio_ss_singkat = source;
            cam->suara_stop = &suara_stop;
        });
    }
    void seconds(double s) { f.frames(int(std::lround(s * 60))); }
    // Degrees below level (negative: above), and to the right of +Z.
    float pitch() const {
        const Vec3 fw = obj->transform().forward();
        return glm::degrees(std::asin(-fw.y));
    }
    float yaw() const {
        const Vec3 fw = obj->transform().forward();
        return glm::degrees(std::atan2(fw.x, fw.z));
    }
};

TEST(CutsceneCamera, LookingDownAtDaddyTiltsDownAndStopsAfterHalfASecond) {
    CutsceneRoom r;
    r.cam->melihat_target(2);
    EXPECT_EQ(r.cam->target, r.cam->ayah_bawah);
    r.seconds(0.25);
    const float early = r.pitch();
    EXPECT_GT(early, 3);
    EXPECT_LT(early, 35 * 0.25f);  // the level turn pulls against the tilt
    r.seconds(0.25);
    EXPECT_FALSE(r.cam->nengok || r.cam->nengok_bawah || r.cam->nengok_atas);
    const float stopped = r.pitch();
    EXPECT_GT(stopped, early);
    r.seconds(2);
    EXPECT_FLOAT_EQ(r.pitch(), stopped);
    EXPECT_NEAR(r.yaw(), 0, 1e-3);
}

TEST(CutsceneCamera, TurnAndTiltUpSettleSlightlyAboveLevel) {
    CutsceneRoom r;
    r.cam->melihat_target(3);
    EXPECT_TRUE(r.cam->nengok && r.cam->nengok_atas);
    r.seconds(6);
    const float settled = r.pitch();
    EXPECT_LT(settled, -0.8f);  // above level ...
    EXPECT_GT(settled, -2.0f);  // ... by about the tilt speed over the turn rate (7 / 5)
    EXPECT_NEAR(r.yaw(), 45, 0.5);
    r.seconds(6);
    EXPECT_NEAR(r.pitch(), settled, 0.01);
}

TEST(CutsceneCamera, OtherIdsOnlyStopTheMotion) {
    CutsceneRoom r;
    r.cam->melihat_target(1);
    EXPECT_EQ(r.cam->target, r.cam->ayah);
    r.seconds(0.5);
    r.cam->melihat_target(7);
    EXPECT_FALSE(r.cam->nengok || r.cam->nengok_bawah || r.cam->nengok_atas);
    EXPECT_EQ(r.cam->target, r.cam->ayah);
    const Quat held = r.obj->transform().rotation();
    r.seconds(1);
    EXPECT_NEAR(angle_between(r.obj->transform().rotation(), held), 0, 1e-3);
}

TEST(CutsceneCamera, AShakeLastsASecondAndARestartedOneASecondAgain) {
    CutsceneRoom r;
    const Vec3 rest = r.obj->transform().local_position();
    r.cam->kamera_bergetar();
    EXPECT_EQ(r.source->copies().size(), 1u);
    EXPECT_EQ(r.source->copies()[0].clip, &r.suara_stop);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        r.f.frames(1);
        const float off = glm::length(r.obj->transform().local_position() - rest);
        EXPECT_LE(off, 0.5f + 1e-5f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.05f);
    r.cam->kamera_bergetar();
    EXPECT_FLOAT_EQ(r.cam->shakeDuration, 1);
    int frames = 0;
    while (r.cam->shakeDuration > 0 && frames < 200) {
        r.f.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1);
    r.f.frames(1);
    EXPECT_EQ(r.obj->transform().local_position(), rest);
}

TEST(CutsceneCamera, IdlePutsItBackOnTheRestPositionEveryFrame) {
    CutsceneRoom r;
    const Vec3 rest = r.obj->transform().local_position();
    r.obj->transform().set_local_position({4, 4, 4});
    r.f.frames(1);
    EXPECT_EQ(r.obj->transform().local_position(), rest);
    EXPECT_FLOAT_EQ(r.cam->shakeDuration, 0);
}

TEST(CutsceneCamera, TheRestPositionIsWhereItWasWhenLastActivated) {
    CutsceneRoom r;
    r.obj->set_active(false);
    r.obj->transform().set_local_position({1, 2, 3});
    r.obj->set_active(true);
    EXPECT_EQ(r.cam->originalPos, Vec3(1, 2, 3));
    r.cam->kamera_bergetar();
    r.seconds(1.5);
    EXPECT_EQ(r.obj->transform().local_position(), Vec3(1, 2, 3));
}

TEST(CutsceneCamera, TheWayBackTurnsToTheMarkerAndKeepsItsFlags) {
    CutsceneRoom r;
    r.cam->melihat_target(1);
    r.seconds(1);
    r.cam->nengok_bawah = true;
    r.cam->kembali_ke_camera_player();
    EXPECT_EQ(r.cam->target, r.cam->Sphere_titik_kena_raycast);
    EXPECT_TRUE(r.cam->nengok && r.cam->nengok_atas);
    EXPECT_FALSE(r.cam->nengok_bawah);
    r.seconds(2);
    EXPECT_TRUE(r.cam->nengok && r.cam->nengok_atas);
    EXPECT_NEAR(r.yaw(), 45, 1);
}

}  // namespace
}  // namespace kamar
