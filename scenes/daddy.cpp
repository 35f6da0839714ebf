#include "scenes/daddy.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/props.h"
#include "scenes/scene_content.h"

namespace kamar {

namespace {

const Color kShirt{0.26f, 0.36f, 0.42f, 1};
const Color kTrousers{0.22f, 0.20f, 0.24f, 1};
const Color kSkin{0.80f, 0.60f, 0.46f, 1};
const Color kHair{0.12f, 0.09f, 0.07f, 1};

constexpr float kHipHeight = 0.95f;

Quat euler(float x, float y, float z) { return quat_from_euler(Vec3(x, y, z)); }

}  // namespace

Daddy build_daddy(Scene& s, SceneContent& c, Vec3 at, float yaw) {
    Daddy d;
    GameObject& ayah = s.create("ayah");
    ayah.set_tag("dialog");  // he can be talked to from the moment he shows up
    ayah.transform().set_local_position(at);
    ayah.transform().set_local_euler_angles({0, yaw, 0});
    CapsuleCollider& body = ayah.add<CapsuleCollider>();
    body.radius = 0.28f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    d.ayah = &ayah;
    d.anim_cc_ayah = &ayah.add<Animator>();

    GameObject& hips = make_point(s, "pinggul_ayah", &ayah, {0, kHipHeight, 0});
    // Limbs hang from their joints: each part sits below (or above) its pivot.
    GameObject& kaki_kiri = make_point(s, "kaki_kiri_ayah", &hips, {-0.12f, 0, 0});
    make_part(s, c, "paha_kiri_ayah", &kaki_kiri, {0, -0.46f, 0}, {0.16f, 0.92f, 0.18f}, kTrousers);
    make_part(s, c, "sepatu_kiri_ayah", &kaki_kiri, {0, -0.92f, 0.05f}, {0.16f, 0.07f, 0.28f}, kHair);
    GameObject& kaki_kanan = make_point(s, "kaki_kanan_ayah", &hips, {0.12f, 0, 0});
    make_part(s, c, "paha_kanan_ayah", &kaki_kanan, {0, -0.46f, 0}, {0.16f, 0.92f, 0.18f}, kTrousers);
    make_part(s, c, "sepatu_kanan_ayah", &kaki_kanan, {0, -0.92f, 0.05f}, {0.16f, 0.07f, 0.28f}, kHair);

    GameObject& badan = make_point(s, "badan_ayah", &hips, {0, 0, 0});
    make_part(s, c, "kemeja_ayah", &badan, {0, 0.32f, 0}, {0.46f, 0.64f, 0.26f}, kShirt);
    make_part(s, c, "leher_ayah", &badan, {0, 0.68f, 0}, {0.1f, 0.08f, 0.1f}, kSkin);
    GameObject& lengan_kiri = make_point(s, "lengan_kiri_ayah", &badan, {-0.3f, 0.6f, 0});
    make_part(s, c, "lengan_atas_kiri_ayah", &lengan_kiri, {0, -0.3f, 0}, {0.12f, 0.6f, 0.13f}, kShirt);
    make_part(s, c, "tangan_kiri_ayah", &lengan_kiri, {0, -0.64f, 0}, {0.09f, 0.1f, 0.09f}, kSkin);
    GameObject& lengan_kanan = make_point(s, "lengan_kanan_ayah", &badan, {0.3f, 0.6f, 0});
    make_part(s, c, "lengan_atas_kanan_ayah", &lengan_kanan, {0, -0.3f, 0}, {0.12f, 0.6f, 0.13f}, kShirt);
    make_part(s, c, "tangan_kanan_ayah", &lengan_kanan, {0, -0.64f, 0}, {0.09f, 0.1f, 0.09f}, kSkin);

    GameObject& kepala = make_point(s, "kepala_ayah", &badan, {0, 0.72f, 0});
    // The head, and on its front the face plate whose material (slot 0) shows his face: dim
    // until the lamp is lit.
    make_part(s, c, "kepala_kulit_ayah", &kepala, {0, 0.13f, 0}, {0.24f, 0.28f, 0.25f}, kSkin);
    GameObject& head = make_part(s, c, "mesh_body_ayah", &kepala, {0, 0.13f, 0.127f}, {0.23f, 0.27f, 0.005f}, kSkin);
    MeshRenderer& renderer = *head.get<MeshRenderer>();
    MaterialRef gelap = c.textured("mat_ayah_nyala");
    gelap->name = "mat_ayah_gelap";
    gelap->color = {0.35f, 0.33f, 0.38f, 1};
    renderer.set_materials({gelap, c.material("mat_kulit_ayah", kSkin)});
    make_part(s, c, "rambut_ayah", &kepala, {0, 0.28f, -0.02f}, {0.26f, 0.06f, 0.27f}, kHair);
    d.mesh_body_ayah = &renderer;
    d.target_ayah = &make_point(s, "target_ayah", &kepala, {0, 0.14f, 0.1f});
    d.target_ayah_bawah = &make_point(s, "target_ayah_bawah", &ayah, {0, 0.45f, 0.2f});

    DaddyFigure& fig = ayah.add<DaddyFigure>();
    fig.animator = d.anim_cc_ayah;
    fig.pinggul = &hips;
    fig.badan = &badan;
    fig.kepala = &kepala;
    fig.kaki_kiri = &kaki_kiri;
    fig.kaki_kanan = &kaki_kanan;
    fig.lengan_kiri = &lengan_kiri;
    fig.lengan_kanan = &lengan_kanan;
    d.figure = &fig;
    return d;
}

void DaddyFigure::update() {
    const float dt = time().delta_time;
    const int aksi = animator->get_integer("aksi");
    const int aksi2 = animator->get_integer("aksi2");
    phase_ += dt;

    float hip_y = kHipHeight, lean = 0, leg_l = 0, leg_r = 0, arm_l = 0, arm_r = 0, arm_l_out = 0, arm_r_out = 0;
    switch (aksi) {
        case 1:  // walking
        case 5: {  // walking slowly, carefully
            const float rate = aksi == 1 ? 7.0f : 4.0f, swing = aksi == 1 ? 28.0f : 16.0f;
            const float w = std::sin(phase_ * rate);
            leg_l = swing * w;
            leg_r = -swing * w;
            arm_l = -swing * 0.8f * w;
            arm_r = swing * 0.8f * w;
            hip_y += 0.02f * std::abs(std::cos(phase_ * rate));
            break;
        }
        case 2:  // at the door: a hand on the frame, leaning in
            lean = 8;
            arm_l = -70;
            arm_l_out = -20;
            break;
        case 3:  // reaching for the lamp's switch
            lean = 18;
            arm_r = -75 + 5 * std::sin(phase_ * 6);
            break;
        case 4:  // sitting on the floor, knees up
            hip_y = 0.28f;
            leg_l = leg_r = -80;
            arm_l = arm_r = -40;
            break;
        case 6: {  // imitating a sound: each aksi2 its own gesture
            const float w = std::sin(phase_ * 5);
            hip_y = 0.28f;
            leg_l = leg_r = -80;
            switch (aksi2) {
                case 1: arm_l = arm_r = -100 + 10 * w; break;                       // cat: paws up
                case 2: arm_l_out = -60 - 20 * w; arm_r_out = 60 + 20 * w; break;   // duck: flapping
                case 3: arm_l = arm_r = -60 + 15 * w; lean = 15; break;             // dog: barking forward
                case 4: arm_l_out = -85; arm_r_out = 85; lean = 5 * w; break;       // jet: wings out
                case 5: arm_l = arm_r = -160 + 20 * w; break;                       // bomb: hands up, then down
                case 6: lean = -10 + 5 * w; arm_l = arm_r = -30; break;             // laughing
                case 7: arm_r = -90; break;                                         // telling her
                default: arm_l = arm_r = -40; break;                                // listening
            }
            break;
        }
        default: break;  // standing
    }
    const float k = std::min(1.0f, dt * 8);
    auto ease = [k](GameObject* o, Quat q) {
        o->transform().set_local_rotation(glm::slerp(o->transform().local_rotation(), q, k));
    };
    Vec3 p = pinggul->transform().local_position();
    p.y += (hip_y - p.y) * k;
    pinggul->transform().set_local_position(p);
    ease(badan, euler(lean, 0, 0));
    ease(kaki_kiri, euler(leg_l, 0, 0));
    ease(kaki_kanan, euler(leg_r, 0, 0));
    ease(lengan_kiri, euler(arm_l, 0, arm_l_out));
    ease(lengan_kanan, euler(arm_r, 0, arm_r_out));

    // Head aim: the strongest constraint's target, blended by its weight.
    Quat aim{1, 0, 0, 0};
    if (head_aim) {
        for (size_t i = 0; i < head_aim->size() && i < aim_targets.size(); ++i) {
            const float w = (*head_aim)[i];
            if (w <= 0 || !aim_targets[i]) continue;
            const Vec3 to = aim_targets[i]->transform().position() - kepala->transform().position();
            const Vec3 local = glm::inverse(badan->transform().rotation()) * to;
            if (glm::length(local) < 1e-4f) continue;
            const float yaw = glm::degrees(std::atan2(local.x, local.z));
            const float pitch = glm::degrees(-std::atan2(local.y, std::hypot(local.x, local.z)));
            const Quat q = euler(std::clamp(pitch, -40.0f, 40.0f), std::clamp(yaw, -70.0f, 70.0f), 0);
            aim = glm::slerp(Quat{1, 0, 0, 0}, q, std::min(w, 1.0f));
        }
    }
    head_ = glm::slerp(head_, aim, std::min(1.0f, dt * 4));
    kepala->transform().set_local_rotation(head_);
}

}  // namespace kamar
