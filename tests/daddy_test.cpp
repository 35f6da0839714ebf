// Daddy's figure as the game scene builds it: each animation step plays its state, and the state
// shows what the step means (he walks, sits, reaches, imitates); his head turns only by the
// head-aim constraint, and not at all while its weight is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/SavedSettings.h"
#include "platform/GameObject.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadAim.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "scenes/Daddy.h"
#include "scenes/SceneContent.h"
#include "scenes/Scenes.h"
#include "staging/sc_gerakan_ayah.h"
#include "tests/scene_fixture.h"
#include "tests/support/fixture.h"
#include "tests/support/skinned_surface.h"

namespace kamar {
namespace {

using testing::Fixture;

// Daddy standing at the origin facing +z, with one head aim at a point up to his right.
struct DaddyRig {
    Fixture f;
    AnimationSystem system{f.engine};
    Daddy d;
    HeadAim* aim = nullptr;

    DaddyRig() {
        f.load("t", [&](Scene& s) {
            d = build_daddy(s, content_of(s), {0, 0, 0}, 0);
            GameObject& target = s.create("target");
            target.transform().set_position({2, 2.2f, 2});
            aim = &aim_head_at(d, target);
        });
    }
    void play(int aksi, int aksi2) {
        d.anim_cc_ayah->set_integer("aksi", aksi);
        d.anim_cc_ayah->set_integer("aksi2", aksi2);
    }
    void seconds(float s) { f.frames(int(std::lround(s * 60))); }
    std::string state() const {
        const Animator::State* st = d.anim_cc_ayah->current_state();
        return st ? st->name : "";
    }
    Vec3 at(const char* part) const { return f.engine.scene()->find_any(part)->transform().position(); }
    // How far a leg swings forwards, degrees: the knee seen from the hip joint.
    float thigh(const char* side) const {
        const std::string s = side;
        const Vec3 v = at(("lutut_" + s + "_ayah").c_str()) - at(("kaki_" + s + "_ayah").c_str());
        return glm::degrees(std::atan2(v.z, -v.y));
    }
    // How far his body leans forwards, degrees.
    float lean() const {
        const Vec3 up = d.badan->transform().up();
        return glm::degrees(std::atan2(up.z, up.y));
    }
    float hips() const { return at("pinggul_ayah").y; }
    // How far a foot is ahead of its hip joint, metres.
    float stride(const char* side) const {
        const std::string s = side;
        return at(("telapak_" + s + "_ayah").c_str()).z - at(("kaki_" + s + "_ayah").c_str()).z;
    }
};

// Samples `f` every frame for `seconds`.
std::vector<float> over(DaddyRig& r, float seconds, const std::function<float()>& f) {
    std::vector<float> v;
    for (int i = 0; i < int(seconds * 60); ++i) {
        r.f.frames(1);
        v.push_back(f());
    }
    return v;
}
float lowest(const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }
float highest(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }
int sign_changes(const std::vector<float>& v) {
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
}

void walks_with_legs_in_opposite_phase(DaddyRig& r) {
    std::vector<float> left, right;
    over(r, 2, [&] {
        left.push_back(r.stride("kiri"));
        right.push_back(r.stride("kanan"));
        return 0.0f;
    });
    EXPECT_GT(highest(right), 0.15f);
    EXPECT_LT(lowest(right), -0.15f);
    float both = 0, l2 = 0, r2 = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        both += left[i] * right[i];
        l2 += left[i] * left[i];
        r2 += right[i] * right[i];
    }
    EXPECT_LT(both / std::sqrt(l2 * r2), -0.9f) << "the legs swing together";
    EXPECT_GT(highest(over(r, 1, [&] { return r.hips(); })) - lowest(over(r, 1, [&] { return r.hips(); })), 0.01f)
        << "no bob of the hips";
}

// Sitting on a bed's edge: the hips at a seat's height, come down well behind the place he
// stood on, the thighs reaching forwards about level, the feet on the floor.
void seated(DaddyRig& r) {
    EXPECT_GT(r.hips(), 0.6f);
    EXPECT_LT(r.hips(), 0.8f);
    EXPECT_LT(r.at("pinggul_ayah").z, -0.3f) << "he has not sat back";
    for (const char* knee : {"lutut_kiri_ayah", "lutut_kanan_ayah"}) {
        const Vec3 k = r.at(knee);
        EXPECT_GT(k.z, r.at("pinggul_ayah").z + 0.3f) << knee;
        EXPECT_LT(k.y, r.hips()) << knee;
        EXPECT_GT(k.y, r.hips() - 0.3f) << knee;
    }
}

TEST(Daddy, EachAnimationStepPlaysAStateThatShowsIt) {
    struct Case {
        int aksi, aksi2;
        const char* state;
        float after;  // seconds into the state before the check
        std::function<void(DaddyRig&)> shows;
    } cases[] = {
        {0, 0, "standing", 1, [](DaddyRig& r) {
             EXPECT_NEAR(r.hips(), 0.91f, 0.02f);  // as he is drawn, 1.75 m tall
             EXPECT_NEAR(r.thigh("kiri"), 0, 2);
             EXPECT_NEAR(r.lean(), 0, 1);
         }},
        {1, 0, "walking", 0.5f, walks_with_legs_in_opposite_phase},
        {2, 0, "at the door", 1, [](DaddyRig& r) {
             EXPECT_GT(r.at("tangan_kanan_ayah").y, r.at("lengan_kanan_ayah").y) << "the hand is not up on the frame";
             EXPECT_GT(r.lean(), 5) << "he does not lean in";
         }},
        {3, 0, "switching on the lamp", 0.7f, [](DaddyRig& r) {
             EXPECT_GT(r.lean(), 20);
             const Vec3 hand = r.at("tangan_kanan_ayah");
             EXPECT_GT(hand.z, r.at("badan_ayah").z + 0.4f) << "the hand does not reach out";
             EXPECT_LT(hand.y, 1.2f);
             // ...then presses: the hand goes down and comes back up.
             const auto y = over(r, 0.8f, [&] { return r.at("tangan_kanan_ayah").y; });
             EXPECT_LT(lowest(y), hand.y - 0.02f);
             EXPECT_GT(y.back(), lowest(y) + 0.02f);
         }},
        {4, 0, "sitting down", 0.2f, [](DaddyRig& r) {
             EXPECT_GT(r.hips(), 0.6f) << "he drops to the floor at once";
             r.seconds(1.3f);
             seated(r);
         }},
        {5, 0, "walking slowly", 0.5f, [](DaddyRig& r) {
             walks_with_legs_in_opposite_phase(r);
             const int slow = sign_changes(over(r, 4, [&] { return r.thigh("kanan"); }));
             r.play(1, 0);
             r.seconds(0.5f);
             const int brisk = sign_changes(over(r, 4, [&] { return r.thigh("kanan"); }));
             EXPECT_LT(slow, brisk) << "no slower than his usual walk";
         }},
        {6, 0, "telling", 1, [](DaddyRig& r) {
             seated(r);
             EXPECT_GT(r.at("tangan_kanan_ayah").y, r.at("siku_kanan_ayah").y) << "his hand is not up as he talks";
         }},
        {6, 1, "cat", 0.5f, [](DaddyRig& r) {
             seated(r);
             for (const char* side : {"kiri", "kanan"}) {
                 const std::string s = side;
                 const Vec3 paw = r.at(("tangan_" + s + "_ayah").c_str());
                 EXPECT_GT(paw.y, r.at(("siku_" + s + "_ayah").c_str()).y + 0.1f) << side;
                 EXPECT_GT(paw.z, r.at("badan_ayah").z + 0.2f) << side << ": the paw is not before his chest";
             }
         }},
        {6, 2, "duck", 0.3f, [](DaddyRig& r) {
             seated(r);
             const auto elbow = over(r, 1, [&] { return r.at("siku_kanan_ayah").x; });
             EXPECT_GT(highest(elbow) - lowest(elbow), 0.1f) << "the wing does not flap";
             EXPECT_GT(r.at("tangan_kanan_ayah").y, r.at("siku_kanan_ayah").y) << "the hand is not at his armpit";
         }},
        {6, 3, "dog", 0.3f, [](DaddyRig& r) {
             seated(r);
             const auto lean = over(r, 1, [&] { return r.lean(); });
             EXPECT_GT(highest(lean), 25) << "no bark forwards";
             EXPECT_GT(highest(lean) - lowest(lean), 10) << "the barks do not jerk";
         }},
        {6, 4, "jet taking off", 0.6f, [](DaddyRig& r) {
             seated(r);
             EXPECT_LT(r.at("tangan_kiri_ayah").x, -0.7f);
             EXPECT_GT(r.at("tangan_kanan_ayah").x, 0.7f);
         }},
        {6, 5, "jet flying", 0.3f, [](DaddyRig& r) {
             seated(r);
             EXPECT_GT(r.at("tangan_kanan_ayah").x, 0.7f);
             // Banking: the wing tips rise and fall against each other.
             const auto tilt = over(r, 2.4f, [&] { return r.at("tangan_kanan_ayah").y - r.at("tangan_kiri_ayah").y; });
             EXPECT_GT(highest(tilt), 0.2f);
             EXPECT_LT(lowest(tilt), -0.2f);
         }},
        {6, 6, "bomb falling", 0.3f, [](DaddyRig& r) {
             seated(r);
             const float high = r.at("tangan_kanan_ayah").y;
             EXPECT_GT(high, r.at("kepala_ayah").y + 0.2f) << "the hands are not up high";
             r.seconds(1.45f);
             EXPECT_LT(r.at("tangan_kanan_ayah").y, high - 0.3f) << "the hands do not come down";
         }},
        {6, 7, "bomb exploding", 0.2f, [](DaddyRig& r) {
             seated(r);
             EXPECT_GT(r.at("tangan_kanan_ayah").x - r.at("tangan_kiri_ayah").x, 1.0f) << "the blast does not throw them wide";
             EXPECT_LT(r.lean(), -5) << "it does not throw him back";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        DaddyRig r;
        r.f.frames(1);
        if (c.aksi == 6) {  // he imitates only once he sits
            r.play(4, 0);
            r.seconds(1.5f);
        }
        r.play(c.aksi, c.aksi2);
        r.f.frames(1);
        EXPECT_EQ(r.state(), c.state);
        r.seconds(c.after);
        c.shows(r);
    }
}

TEST(Daddy, AnImitationValueHeHasNoGestureForKeepsTheGestureHeIsMaking) {
    DaddyRig r;
    r.play(6, 3);
    r.f.frames(2);
    r.play(6, 9);
    r.f.frames(2);
    EXPECT_EQ(r.state(), "dog");
    r.play(6, 0);
    r.f.frames(1);
    EXPECT_EQ(r.state(), "telling");
}

// The head keeps the pose of the neck while the aim's weight is 0, in every state, and turns to
// the target with weight 1; a state's own motion never turns it.
TEST(Daddy, OnlyTheHeadAimTurnsHisHead) {
    const std::pair<int, int> steps[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {6, 3}, {6, 5}, {6, 7}};
    for (auto [aksi, aksi2] : steps) {
        SCOPED_TRACE(std::to_string(aksi) + "/" + std::to_string(aksi2));
        DaddyRig r;
        r.play(aksi, aksi2);
        for (int i = 0; i < 40; ++i) {
            r.f.frames(1);
            ASSERT_LT(angle_between(r.d.kepala->transform().local_rotation(), Quat(1, 0, 0, 0)), 0.01f)
                << "frame " << i;
        }
        r.aim->set_weight(1);
        r.f.frames(1);
        const Vec3 to = glm::normalize(Vec3(2, 2.2f, 2) - r.d.kepala->transform().position());
        const Vec3 face = r.d.kepala->transform().forward();
        EXPECT_GT(glm::dot(face, to), 0.85f) << "the head does not look at the target";
        r.aim->set_weight(0);
        r.f.frames(1);
        EXPECT_LT(angle_between(r.d.kepala->transform().local_rotation(), Quat(1, 0, 0, 0)), 0.01f);
    }
}

// He is drawn as tall as a father beside a girl of seven: about 1.75 m from his soles to his
// hair, built as a grown man (his hips a little over half his height, his knees a little over a
// quarter, his shoulders at four fifths, his hands hanging a little under half); sitting on the
// bed's edge, half a metre up, his head is a little over her eyes (about 1.1 m up as she
// stands), as a man of his height sits, not a head and shoulders over her.
TEST(Daddy, IsDrawnAsTallAsAFather) {
    DaddyRig r;
    Scene& s = *r.f.engine.scene();
    r.seconds(0.5f);
    auto extent = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const Vec3& v : testing::skinned_surface(s, *r.d.ayah)) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
        return std::pair{lo, hi};
    };
    const auto [soles, hair] = extent();
    EXPECT_NEAR(soles, 0, 0.03f);
    EXPECT_GT(hair, 1.70f);
    EXPECT_LT(hair, 1.80f);
    const struct {
        const char* joint;
        float lo, hi;  // of his height
    } proportions[] = {
        {"pinggul_ayah", 0.5f, 0.54f},
        {"lutut_kanan_ayah", 0.26f, 0.3f},
        {"lengan_kanan_ayah", 0.79f, 0.84f},
        {"tangan_kanan_ayah", 0.42f, 0.48f},
    };
    for (const auto& p : proportions) {
        EXPECT_GT(r.at(p.joint).y / hair, p.lo) << p.joint;
        EXPECT_LT(r.at(p.joint).y / hair, p.hi) << p.joint;
    }
    r.play(4, 0);
    r.seconds(1.5f);
    const auto [seated_soles, seated_hair] = extent();
    EXPECT_NEAR(seated_soles, 0, 0.03f) << "his feet left the floor";
    EXPECT_GT(seated_hair, 1.38f);
    EXPECT_LT(seated_hair, 1.5f);
}

// His head seen from any side is a head of hair with ears and a face: looking at it from the
// middle of his head in each direction, the outermost of his meshes there is his hair over the
// crown, behind and low to the nape, above and behind his ears; his ears at the sides; his face
// (no hair) at the front. Angles are from straight up, and round from ahead (90 his right).
TEST(Daddy, HisHeadIsHairAllRoundWithEarsAndAFace) {
    DaddyRig r;
    Scene& s = *r.f.engine.scene();
    r.seconds(0.5f);
    const std::vector<Vec3> face = testing::skinned_surface(s, *r.d.ayah, "mesh_body_ayah");
    ASSERT_FALSE(face.empty());
    Vec3 centre(0);
    for (const Vec3& v : face) centre += v;
    centre /= float(face.size());
    const char* meshes[] = {"rambut_ayah", "kulit_ayah", "mesh_body_ayah"};
    std::vector<std::vector<Vec3>> surfaces;
    for (const char* m : meshes) surfaces.push_back(testing::skinned_surface(s, *r.d.ayah, m));
    const Transform& him = r.d.ayah->transform();
    struct Case {
        const char* where;
        float from_up, round;
        const char* outermost;
    } cases[] = {
        {"the crown", 5, 0, "rambut_ayah"},
        {"the top, to the back", 50, 180, "rambut_ayah"},
        {"behind, low to the nape", 128, 180, "rambut_ayah"},
        {"behind, to one side", 118, 140, "rambut_ayah"},
        {"above his ear", 62, 90, "rambut_ayah"},
        {"behind his ear", 102, 118, "rambut_ayah"},
        {"his right ear", 90, 92, "kulit_ayah"},
        {"his left ear", 90, -92, "kulit_ayah"},
        {"his forehead", 55, 0, "mesh_body_ayah"},
        {"his face", 95, 0, "mesh_body_ayah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const float a = glm::radians(c.from_up), b = glm::radians(c.round);
        const Vec3 dir = glm::normalize(him.up() * std::cos(a) +
                                        (him.forward() * std::cos(b) + him.right() * std::sin(b)) * std::sin(a));
        // The farthest vertex of each mesh within a narrow cone about the direction.
        float far = 0;
        std::string outermost = "nothing";
        for (size_t m = 0; m < surfaces.size(); ++m)
            for (const Vec3& v : surfaces[m]) {
                const Vec3 d = v - centre;
                const float along = glm::dot(d, dir);
                if (along > far && along > glm::length(d) * std::cos(glm::radians(8.0f))) {
                    far = along;
                    outermost = meshes[m];
                }
            }
        EXPECT_EQ(outermost, c.outermost);
    }
}

// The girl's ray meets him where he is drawn, whatever his clip does with his body: a ray from
// her eyes at his chest or his face stops on his drawn surface (not on air where his feet
// stand), and one over the top of his head misses him. He faces her from the origin.
TEST(Daddy, TheRayMeetsHimWhereHeIsDrawn) {
    struct Case {
        const char* what;
        int aksi, aksi2;
        float seconds;
        bool sit_first;
    };
    const Case cases[] = {
        {"standing", 0, 0, 1.0f, false},
        {"walking", 1, 0, 0.7f, false},
        {"at the lamp's switch", 3, 0, 1.25f, false},
        {"sitting on the bed's edge", 4, 0, 1.5f, false},
        {"imitating the duck, sitting", 6, 2, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DaddyRig r;
        PhysicsSystem physics{r.f.engine};
        Scene& s = *r.f.engine.scene();
        r.f.frames(1);
        if (c.sit_first) {
            r.play(4, 0);
            r.seconds(1.5f);
        }
        r.play(c.aksi, c.aksi2);
        r.seconds(c.seconds);
        const std::vector<Vec3> surface = testing::skinned_surface(s, *r.d.ayah);
        ASSERT_FALSE(surface.empty());
        auto off_surface = [&](Vec3 p) {
            float nearest = 1e9f;
            for (const Vec3& v : surface) nearest = std::min(nearest, glm::distance(v, p));
            return nearest;
        };
        const Vec3 eye{0.1f, 1.05f, 1.5f};
        const Transform& body = r.d.badan->transform();
        const Vec3 chest = body.position() + body.up() * 0.4f;
        const Vec3 face = r.d.kepala->transform().position() + r.d.kepala->transform().up() * 0.1f;
        for (Vec3 aim : {chest, face}) {
            RaycastHit hit;
            if (!physics::raycast(s, eye, aim - eye, hit, 5)) {
                ADD_FAILURE() << "the ray at (" << aim.x << ", " << aim.y << ", " << aim.z << ") meets nothing";
                continue;
            }
            EXPECT_EQ(hit.object, r.d.ayah);
            // The capsule is as wide as his shoulders, so it stands proud of his chest and face.
            EXPECT_LT(off_surface(hit.point), 0.22f)
                << "the ray stops at (" << hit.point.x << ", " << hit.point.y << ", " << hit.point.z
                << "), away from him";
        }
        float top = -1e9f;
        for (const Vec3& v : surface) top = std::max(top, v.y);
        const Vec3 over_head{face.x, top + 0.12f, face.z};
        RaycastHit hit;
        EXPECT_FALSE(physics::raycast(s, {eye.x, over_head.y, eye.z}, over_head - Vec3(eye.x, over_head.y, eye.z), hit, 5))
            << "a ray over his head meets him at height " << hit.point.y << " (his hair tops at " << top << ")";
    }
}

// In the game scene his first aim target is the girl, on either device: the camera of the rig
// she plays with, wherever she stands.
TEST(Daddy, InTheGameHisHeadTurnsToTheGirlOnEitherDevice) {
    for (DeviceKind device : {DeviceKind::Desktop, DeviceKind::Handheld}) {
        const bool handheld = device == DeviceKind::Handheld;
        SCOPED_TRACE(handheld ? "handheld" : "desktop");
        kamar::testing::SceneFixture g(device);
        AnimationSystem animation{g.engine};
        saved::create_defaults(g.store);
        register_scenes(g.engine);
        g.engine.load_scene_now("scene_game_utama");
        g.frames(2);
        Scene& s = *g.engine.scene();
        GameObject& ayah = *s.find_any("ayah");
        ayah.set_active(true);
        sc_gerakan_ayah& gerak = *ayah.get<sc_gerakan_ayah>();
        Transform& kepala = s.find_any("kepala_ayah")->transform();
        // She stands ahead of him and to his left.
        const Vec3 him = ayah.transform().position();
        const Vec3 ahead = ayah.transform().forward(), left = -ayah.transform().right();
        GameObject& rig = *s.find_any(handheld ? "PlayerGame_HP" : "PlayerGame_PC");
        rig.transform().set_position(him + ahead * 1.5f + left * 1.2f);
        g.frames(1);
        const Transform& eye = s.find_any(handheld ? "Camera_HP" : "Camera_PC")->transform();

        gerak.ganti_arah_kepala(0, 1);
        g.frames(2);
        const Vec3 to = eye.position() - kepala.position();
        const Vec3 face = kepala.forward();
        const float off = glm::degrees(std::acos(std::clamp(
            glm::dot(glm::normalize(Vec3(face.x, 0, face.z)), glm::normalize(Vec3(to.x, 0, to.z))), -1.0f, 1.0f)));
        EXPECT_LT(off, 3) << "he looks past her";
        gerak.ganti_arah_kepala(0, 0);
        g.frames(1);
        EXPECT_LT(angle_between(kepala.local_rotation(), Quat(1, 0, 0, 0)), 0.01f);
    }
}

}  // namespace
}  // namespace kamar

namespace kamar {
namespace {

// No pose puts a hand or an elbow inside his chest or belly: in every state, all through its
// clip (and its blend in), the hands and elbows stay outside the body's cross-section, an
// ellipse a little inside his sweater (0.2 m to each side, 0.13 m front and back).
TEST(Daddy, NoHandOrElbowGoesThroughHisBody) {
    const std::pair<int, int> steps[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1},
                                         {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}};
    for (auto [aksi, aksi2] : steps) {
        DaddyRig r;
        r.f.frames(1);
        if (aksi == 6) {
            r.play(4, 0);
            r.seconds(1.5f);
        }
        r.play(aksi, aksi2);
        SCOPED_TRACE(std::to_string(aksi) + "/" + std::to_string(aksi2));
        for (int frame = 0; frame < 180; frame += 3) {
            r.f.frames(3);
            const Mat4 into_body = glm::inverse(r.d.badan->transform().local_to_world());
            for (const char* part : {"tangan_kiri_ayah", "tangan_kanan_ayah", "siku_kiri_ayah", "siku_kanan_ayah"}) {
                const Vec3 p = Vec3(into_body * Vec4(r.at(part), 1));
                if (p.y < 0.05f || p.y > 0.62f) continue;  // below his hips or above his shoulders
                const float limb = 0.035f;
                const float inside = std::pow(p.x / (0.2f + limb), 2.0f) + std::pow(p.z / (0.13f + limb), 2.0f);
                EXPECT_GT(inside, 1.0f) << r.state() << ": " << part << " in his body at frame " << frame << " ("
                                        << p.x << ", " << p.y << ", " << p.z << ")";
            }
        }
    }
}

}  // namespace
}  // namespace kamar
