#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "tests/support/fixture.h"
#include "tests/trace_lines.h"

namespace kamar {
namespace {

// The cutscene camera at eye height looking along +Z, Daddy 3 ahead; the shake moves the
// camera's own object.
struct CutsceneRoom {
    testing::Fixture f;
    AudioClip suara_stop{"suara_stop", 1};
    sc_gerakan_camera_cutscene* cam = nullptr;
    GameObject* obj = nullptr;
    AudioSource* source = nullptr;

    CutsceneRoom() {
        f.load("t", [&](Scene& s) {
            // The player's camera stands where the cutscene camera starts, so a cut moves nothing.
            GameObject& player = s.create("Camera_PC");
            player.transform().set_position({0, 1.5f, 0});
            obj = &s.create("camera_cutscene");
            obj->transform().set_position({0, 1.5f, 0});
            cam = &obj->add<sc_gerakan_camera_cutscene>();
            cam->Camera_PC = &player.add<Camera>();
            cam->Camera_cutscene = &obj->add<Camera>();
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
        EXPECT_LE(off, r.cam->shakeAmount + 1e-5f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.005f);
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


// The game's arrangement: the shake moves a parent, the cutscene camera sits on the turning
// object under it, and the player's desktop and handheld cameras stand elsewhere.
struct CameraRoom {
    testing::Fixture f;
    testing::TraceFile trace;
    AudioClip suara_stop{"suara_stop", 1};
    sc_gerakan_camera_cutscene* cut = nullptr;
    Camera *pc = nullptr, *hp = nullptr, *cutscene = nullptr;
    GameObject* rig = nullptr;

    explicit CameraRoom(DeviceKind device = DeviceKind::Desktop) : f(60, EngineOptions{device, 1, 0, false}) {
        f.engine.trace().open(trace.path());
        f.load("t", [&](Scene& s) {
            rig = &s.create("camera_cutscene_rig");
            GameObject& obj = s.create("camera_cutscene", rig);
            cutscene = &obj.add<Camera>();
            cutscene->set_depth(-1);
            cut = &obj.add<sc_gerakan_camera_cutscene>();
            cut->camTransform = rig;
            cut->Camera_cutscene = cutscene;
            GameObject& pc_obj = s.create("Camera_PC");
            pc_obj.transform().set_position({1, 1.6f, 2});
            pc_obj.transform().set_rotation(quat_from_euler({10, 30, 0}));
            pc = &pc_obj.add<Camera>();
            cut->Camera_PC = pc;
            GameObject& hp_obj = s.create("Camera_HP");
            hp_obj.transform().set_position({-1, 1.2f, 0});
            hp = &hp_obj.add<Camera>();
            cut->Camera_HP = hp;
            cut->ayah = &s.create("target_ayah");
            cut->ayah->transform().set_position({0, 1.7f, 5});
            cut->ayah_bawah = cut->ayah;
            cut->Sphere_titik_kena_raycast = cut->ayah;
            cut->audio_ss_singkat = &s.create("audio_ss_singkat").add<AudioSource>();
            cut->suara_stop = &suara_stop;
        });
    }
    Transform& view() { return cut->transform(); }
    std::vector<double> depth_times(const char* obj, const char* depth) {
        std::vector<double> out;
        for (const std::string& line :
             trace.matching({"\"ev\":\"camera\"", std::string("\"obj\":\"") + obj + "\"", std::string("\"depth\":") + depth}))
            out.push_back(std::stod(line.substr(line.find("\"t\":") + 4)));
        return out;
    }
};

TEST(CutsceneCamera, TheCutStartsFromThePlayersExactPoseAndPutsTheCutsceneCameraOnTop) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        CameraRoom r(device);
        Camera* player = device == DeviceKind::Handheld ? r.hp : r.pc;
        EXPECT_EQ(r.cut->cameranya, player);
        r.cut->melihat_target(1);
        EXPECT_NEAR(glm::length(r.view().position() - player->transform().position()), 0, 1e-5);
        EXPECT_NEAR(angle_between(r.view().rotation(), player->transform().rotation()), 0, 0.01);
        EXPECT_FLOAT_EQ(player->depth(), 0);
        EXPECT_FLOAT_EQ(r.cutscene->depth(), 1);
        EXPECT_EQ(Camera::on_screen(*r.f.engine.scene()), r.cutscene);
        r.f.frames(1);  // the idle shake holds the rig, not the camera on it
        EXPECT_NEAR(glm::length(r.view().position() - player->transform().position()), 0, 1e-5);
    }
}

TEST(CutsceneCamera, TheWayBackCutsToThePlayerCameraAfterItsTurn) {
    CameraRoom r;
    r.cut->melihat_target(4);
    r.f.frames(30);
    const double t0 = r.f.engine.time().unscaled_time;
    r.f.engine.scene()->scheduler().start(r.cut->proses_kembali_ke_camera_player());
    r.pc->transform().set_position({2, 1.6f, 1});  // the player camera has moved meanwhile
    r.f.frames(59);
    EXPECT_FLOAT_EQ(r.cutscene->depth(), 1);
    EXPECT_GT(glm::length(r.view().position() - r.pc->transform().position()), 0.5f);
    r.f.frames(2);
    EXPECT_NEAR(glm::length(r.view().position() - r.pc->transform().position()), 0, 1e-5);
    EXPECT_FLOAT_EQ(r.cutscene->depth(), 1);
    r.f.frames(10);
    EXPECT_FLOAT_EQ(r.cutscene->depth(), 0);
    EXPECT_FLOAT_EQ(r.pc->depth(), 1);
    EXPECT_EQ(Camera::on_screen(*r.f.engine.scene()), r.pc);
    const auto back = r.depth_times("Camera_PC", "1");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0] - t0, 1.15, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(r.cut->nengok && r.cut->nengok_atas);
}

TEST(CutsceneCamera, AShakeRaisesOnlyTheCutsceneCamera) {
    CameraRoom r;
    r.pc->set_depth(0.5f);  // the scene's own value, before any cutscene
    r.cut->kamera_bergetar();
    EXPECT_FLOAT_EQ(r.pc->depth(), 0.5f);
    EXPECT_FLOAT_EQ(r.cutscene->depth(), 1);
    EXPECT_NEAR(glm::length(r.view().position() - r.pc->transform().position()), 0, 1e-5);

    r.cut->melihat_target(1);
    r.f.engine.scene()->scheduler().start(r.cut->proses_kembali_ke_camera_player());
    r.f.frames(120);
    ASSERT_FLOAT_EQ(r.pc->depth(), 1);
    r.cut->kamera_bergetar();
    EXPECT_FLOAT_EQ(r.pc->depth(), 1);  // after a cutscene both stand at 1
    EXPECT_FLOAT_EQ(r.cutscene->depth(), 1);
}

// Framing Daddy: the girl's eyes at 1.1 m looking along +Z, his face somewhere before her, and
// maybe a wall behind her. The rig and the camera as the game has them.
struct FramingCase {
    const char* what;
    Vec3 face;
    Vec2 screen;
    float wall_behind;  // metres behind her eyes; 0: none
    float min_back, max_back;
};

TEST(CutsceneCamera, ItFramesDaddyLevelFromHerEyeHeightSteppingBackInsteadOfLookingUp) {
    const FramingCase cases[] = {
        {"standing half a metre off her side", {0.45f, 1.62f, 0.3f}, {1920, 1080}, 0, 1.0f, 1.6f},
        {"standing close before her", {0.1f, 1.62f, 0.8f}, {1920, 1080}, 0, 0.9f, 1.4f},
        // Seen with the bed he sits on, not as a chest filling the picture.
        {"sitting on a bed's edge", {0, 1.42f, 0.9f}, {1920, 1080}, 0, 0.7f, 0.9f},
        {"across the room", {0, 1.62f, 3.0f}, {1920, 1080}, 0, 0, 0},
        {"close, with a wall behind her", {0.1f, 1.62f, 0.8f}, {1920, 1080}, 0.7f, 0.3f, 0.36f},
        {"close, on a tall phone", {0.1f, 1.62f, 0.8f}, {720, 1560}, 0, 0.9f, 1.4f},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.what);
        CameraRoom r;
        PhysicsSystem physics{r.f.engine};
        r.f.engine.input().set_screen_size(c.screen);
        Scene& s = *r.f.engine.scene();
        const Vec3 eye{0, 1.1f, 0};
        r.pc->transform().set_position(eye);
        r.pc->transform().set_rotation(Quat(1, 0, 0, 0));
        r.cutscene->field_of_view = 62;
        r.cutscene->min_horizontal_fov = 50;
        r.cut->ayah->transform().set_position(c.face);
        r.cut->wajah_ayah = r.cut->ayah;
        r.cut->speed_nengok_atas = 0;
        if (c.wall_behind > 0) {
            GameObject& wall = s.create("dinding");
            wall.transform().set_position({0, 1.3f, -c.wall_behind - 0.05f});
            wall.add<BoxCollider>().size = {4, 2.6f, 0.1f};
        }
        r.f.frames(1);
        r.cut->melihat_target(1);
        r.f.frames(4 * 60);

        const Vec3 at = r.view().position();
        EXPECT_NEAR(at.y, eye.y, 1e-4) << "her eye height";
        const float back = glm::length(Vec2(at.x - eye.x, at.z - eye.z));
        EXPECT_GE(back, c.min_back);
        EXPECT_LE(back, c.max_back);
        // Away from him, never nearer.
        EXPECT_GE(glm::length(Vec2(c.face.x - at.x, c.face.z - at.z)) + 1e-4f,
                  glm::length(Vec2(c.face.x - eye.x, c.face.z - eye.z)));
        const Vec3 fw = r.view().forward();
        const float down = glm::degrees(std::asin(-fw.y));
        const float fov = r.cutscene->field_of_view_for(c.screen.x / c.screen.y);
        // Level on a wide view; on a tall one its top sees what a wide view's top sees, so the
        // ceiling takes no more of it.
        EXPECT_NEAR(fov / 2 - down, 62.0f / 2, 0.5f) << "level, its top where a wide view's is";
        // His face over the view's middle by at most the framing's angle, where there was room.
        const Vec3 to_face = glm::normalize(c.face - at);
        const float face_up = glm::degrees(std::asin(to_face.y));
        if (c.wall_behind == 0) EXPECT_LE(face_up, r.cut->frame_face_degrees + 0.5f);
        EXPECT_LT(face_up + down, fov / 2 - 5) << "his face inside the picture, under its top";
        // His face and his chest as the picture shows them (-1 its foot, 1 its top): the chest
        // over the lower half, where the dialog box and the quiz's panel stand, his face under
        // the top.
        const float aspect = c.screen.x / c.screen.y;
        const auto shown = [&](Vec3 p) {
            const Vec4 clip = r.cutscene->projection_matrix(aspect) * r.cutscene->view_matrix() * Vec4(p, 1);
            return clip.y / clip.w;
        };
        EXPECT_GE(shown(c.face - Vec3(0, r.cut->frame_chest, 0)), r.cut->frame_chest_at - 0.02f) << "his chest";
        EXPECT_LT(shown(c.face), 0.85f) << "his face";
        // Turned to him.
        EXPECT_LT(glm::degrees(std::acos(glm::dot(glm::normalize(Vec2(fw.x, fw.z)),
                                                  glm::normalize(Vec2(to_face.x, to_face.z))))), 2.0f);

        // The way back glides to her eyes and cuts exactly to her camera.
        s.scheduler().start(r.cut->proses_kembali_ke_camera_player());
        r.f.frames(50);
        EXPECT_LT(r.cut->mundur(), std::max(0.1f * c.max_back, 1e-3f));
        r.f.frames(20);
        EXPECT_NEAR(glm::length(r.view().position() - eye), 0, 1e-5);
        EXPECT_EQ(r.cutscene->lens_shift, 0) << "her camera's own lens";
        EXPECT_EQ(Camera::on_screen(s), r.pc);
    }
}

// Daddy walking at a brisk walk, once the camera has stepped back to frame him standing before
// her: across before her, and towards her and past her side. The slow turn lags behind him, and
// the step back swings round her eyes the other way as the line from his face through them
// turns: he must stay inside the picture's sides all the same, on a wide window and on a tall
// phone.
TEST(CutsceneCamera, OnceDaddyIsInThePictureHeStaysInItWhileHeWalksPast) {
    struct Walk {
        const char* what;
        Vec2 screen;
        Vec3 from, velocity;  // his face, metres and metres a second
    };
    const Walk walks[] = {
        {"across, on a wide window", {1920, 1080}, {-0.8f, 1.62f, 0.9f}, {1.1f, 0, 0}},
        {"across, on a tall phone", {720, 1560}, {-0.8f, 1.62f, 0.9f}, {1.1f, 0, 0}},
        {"past her right, on a wide window", {1920, 1080}, {-0.2f, 1.62f, 1.6f}, {0.35f, 0, -1.04f}},
        {"past her right, on a tall phone", {720, 1560}, {-0.2f, 1.62f, 1.6f}, {0.35f, 0, -1.04f}},
        {"past her left, on a tall phone", {720, 1560}, {0.2f, 1.62f, 1.6f}, {-0.35f, 0, -1.04f}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.what);
        CameraRoom r;
        PhysicsSystem physics{r.f.engine};
        r.f.engine.input().set_screen_size(w.screen);
        const Vec3 eye{0, 1.1f, 0};
        r.pc->transform().set_position(eye);
        r.pc->transform().set_rotation(Quat(1, 0, 0, 0));
        r.cutscene->field_of_view = 62;
        r.cutscene->min_horizontal_fov = 50;
        r.cut->wajah_ayah = r.cut->ayah;
        r.cut->speed_nengok_atas = 0;
        r.cut->ayah->transform().set_position(w.from);
        r.f.frames(1);
        r.cut->melihat_target(1);
        r.f.frames(3 * 60);
        ASSERT_GT(r.cut->mundur(), 0.3f) << "it stepped back to frame him";
        const float half = r.cut->lebar_pandang() / 2;
        float worst = 0;
        for (int i = 0; i < 120; ++i) {
            const Vec3 face = r.cut->ayah->transform().position() + w.velocity / 60.0f;
            r.cut->ayah->transform().set_position(face);
            r.f.frames(1);
            const Vec3 fw = r.view().forward(), to = face - r.view().position();
            worst = std::max(worst, glm::degrees(std::acos(glm::dot(glm::normalize(Vec2(fw.x, fw.z)),
                                                                    glm::normalize(Vec2(to.x, to.z))))));
        }
        EXPECT_LT(worst, half - r.cut->frame_edge_degrees + 0.5f) << "his face left the picture's sides";
    }
}

}  // namespace
}  // namespace kamar
