/*
 * Assembles Daddy as a tree of joints with boxes hung from them, and hands back pointers to the
 * pieces a scene needs. The joints take their offsets from daddy_rig, and their names and parents
 * spell out the bone paths there, by which the clips address them; a joint renamed or re-parented
 * here alone would no longer match its path. build_daddy() works from the root outwards, since
 * each joint needs its parent, and adds the animator's states last.
 */
#include "scenes/daddy.h"

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/daddy_clips.h"
#include "scenes/props.h"
#include "scenes/scene_content.h"

namespace kamar {

using namespace daddy_rig;

namespace {

const Color kShirt{0.26f, 0.36f, 0.42f, 1};
const Color kTrousers{0.22f, 0.20f, 0.24f, 1};
const Color kSkin{0.80f, 0.60f, 0.46f, 1};
const Color kHair{0.12f, 0.09f, 0.07f, 1};

// A leg from its hip joint: the thigh, and under the knee the shin and the shoe.
void leg(Scene& s, SceneContent& c, const char* side, GameObject& hips, float x) {
    const std::string n = side;
    GameObject& hip = make_point(s, "kaki_" + n + "_ayah", &hips, {x, 0, 0});
    // The box is 0.50 long around a centre 0.23 below the hip, so it passes both joints by 0.02
    // and covers the knee as it bends.
    make_part(s, c, "paha_" + n + "_ayah", &hip, {0, -kThigh / 2, 0}, {0.17f, kThigh + 0.04f, 0.19f}, kTrousers);
    GameObject& knee = make_point(s, "lutut_" + n + "_ayah", &hip, {0, -kThigh, 0});
    make_part(s, c, "betis_" + n + "_ayah", &knee, {0, -kShin / 2, 0}, {0.15f, kShin, 0.17f}, kTrousers);
    // Straight legs put the shoe's centre 0.95 - 0.46 - 0.46 = 0.03 above the root, and half its
    // height is 0.035, so the sole meets the floor.
    make_part(s, c, "sepatu_" + n + "_ayah", &knee, {0, -kShin, 0.05f}, {0.16f, 0.07f, 0.28f}, kHair);
}

// An arm from its shoulder: the upper arm, and under the elbow the forearm and the hand.
void arm(Scene& s, SceneContent& c, const char* side, GameObject& body, float x) {
    const std::string n = side;
    GameObject& shoulder = make_point(s, "lengan_" + n + "_ayah", &body, {x, kShoulderHeight, 0});
    make_part(s, c, "lengan_atas_" + n + "_ayah", &shoulder, {0, -kUpperArm / 2, 0}, {0.13f, kUpperArm + 0.04f, 0.14f},
              kShirt);
    GameObject& elbow = make_point(s, "siku_" + n + "_ayah", &shoulder, {0, -kUpperArm, 0});
    // Runs from 0.02 above the elbow to 0.24 below it; the hand begins at 0.225, so the two
    // overlap at the wrist.
    make_part(s, c, "lengan_bawah_" + n + "_ayah", &elbow, {0, -kForearm / 2 + 0.03f, 0}, {0.12f, kForearm - 0.02f, 0.13f},
              kShirt);
    make_part(s, c, "tangan_" + n + "_ayah", &elbow, {0, -kForearm, 0}, {0.09f, 0.11f, 0.09f}, kSkin);
}

}  // namespace

Daddy build_daddy(Scene& s, SceneContent& c, Vec3 at, float yaw) {
    Daddy d;
    GameObject& ayah = s.create("ayah");
    ayah.set_tag("dialog");  // he can be talked to from the moment he shows up
    ayah.transform().set_local_position(at);
    ayah.transform().set_local_euler_angles({0, yaw, 0});
    // The capsule sits on the root, so it stays upright from 0 to 1.8 when the clips move the hips
    // and limbs, even while he sits.
    CapsuleCollider& body = ayah.add<CapsuleCollider>();
    body.radius = 0.28f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    d.ayah = &ayah;

    GameObject& hips = make_point(s, "pinggul_ayah", &ayah, {0, kHipHeight, 0});
    leg(s, c, "kiri", hips, -kHipSide);
    leg(s, c, "kanan", hips, kHipSide);
    GameObject& badan = make_point(s, "badan_ayah", &hips, {0, 0, 0});
    make_part(s, c, "kemeja_ayah", &badan, {0, 0.32f, 0}, {0.46f, 0.66f, 0.26f}, kShirt);
    make_part(s, c, "leher_ayah", &badan, {0, 0.68f, 0}, {0.1f, 0.08f, 0.1f}, kSkin);
    arm(s, c, "kiri", badan, -kShoulderSide);
    arm(s, c, "kanan", badan, kShoulderSide);

    GameObject& kepala = make_point(s, "kepala_ayah", &badan, {0, kNeckHeight, 0});
    // The head, and on its front the face plate whose material (slot 0) shows his face: dim
    // until the lamp is lit.
    make_part(s, c, "kepala_kulit_ayah", &kepala, {0, 0.13f, 0}, {0.24f, 0.28f, 0.25f}, kSkin);
    // The head's front is at 0.125 and the plate's at 0.1295, so the face stands just clear of the
    // skin.
    GameObject& head = make_shape(s, "mesh_body_ayah", &kepala, {0, 0.13f, 0.127f}, c.unit_box(), nullptr);
    head.transform().set_local_scale({0.23f, 0.27f, 0.005f});
    MeshRenderer& renderer = *head.get<MeshRenderer>();
    MaterialRef gelap = c.textured("mat_ayah_nyala");
    gelap->name = "mat_ayah_gelap";
    gelap->color = {0.35f, 0.33f, 0.38f, 1};
    renderer.set_materials({gelap, c.material("mat_kulit_ayah", kSkin)});
    make_part(s, c, "rambut_ayah", &kepala, {0, 0.28f, -0.02f}, {0.26f, 0.06f, 0.27f}, kHair);
    d.mesh_body_ayah = &renderer;
    d.badan = &badan;
    d.kepala = &kepala;
    d.target_ayah = &make_point(s, "target_ayah", &kepala, {0, 0.14f, 0.1f});
    // Hung from the root and not the hips, so it keeps its height when sitting lowers them to
    // 0.17.
    d.target_ayah_bawah = &make_point(s, "target_ayah_bawah", &ayah, {0, 0.45f, 0.2f});

    d.anim_cc_ayah = &ayah.add<Animator>();
    // The states go in as listed, because the first match wins.
    for (Animator::State& state : daddy_states()) d.anim_cc_ayah->add_state(std::move(state));
    return d;
}

}  // namespace kamar
