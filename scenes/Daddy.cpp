#include "scenes/Daddy.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadAim.h"
#include "platform/physics/Collider.h"
#include "platform/render/Gltf.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/DaddyClips.h"
#include "scenes/Props.h"
#include "scenes/SceneContent.h"
#include "staging/DaddyCollider.h"

namespace kamar {

namespace {

const char* kModel = "models/daddy.glb";
// His model stands about 1.9 m; a father beside a girl of seven is drawn about 1.75 m tall.
constexpr float kScale = 1.75f / 1.9f;

// His model, read once for the whole run; said once when it cannot be read.
const GltfModel* daddy_model(const Scene& s) {
    std::string error;
    auto model = GltfModel::shared(kModel, error, picture_read(s));
    static bool told = false;
    if (!model && !told) std::fprintf(stderr, "kamar: %s; Daddy is not drawn\n", error.c_str());
    told = told || !model;
    return model.get();
}

}  // namespace

Daddy build_daddy(Scene& s, SceneContent& c, Vec3 at, float yaw) {
    Daddy d;
    GameObject& ayah = s.create("ayah");
    ayah.set_tag("dialog");  // he can be talked to from the moment he shows up
    ayah.transform().set_local_position(at);
    ayah.transform().set_local_euler_angles({0, yaw, 0});
    ayah.transform().set_local_scale(Vec3(kScale));
    CapsuleCollider& body = ayah.add<CapsuleCollider>();
    body.radius = 0.28f;
    body.height = 1.8f;
    body.center = {0, 0.9f, 0};
    d.ayah = &ayah;

    const GltfModel* model = daddy_model(s);
    std::vector<GameObject*> objects;
    if (model) objects = model->instantiate(s, &ayah);
    auto node = [&](const char* name) -> GameObject* {
        const int i = model ? model->find_node(name) : -1;
        return i >= 0 ? objects[size_t(i)] : nullptr;
    };
    // Without his model the story still runs: the joints it aims and the renderer it dresses.
    GameObject* hips = node("pinggul_ayah");
    d.badan = node("badan_ayah");
    if (!d.badan || !hips) {
        hips = &make_point(s, "pinggul_ayah", &ayah, {0, 0.99f, 0});
        d.badan = &make_point(s, "badan_ayah", hips, {});
    }
    d.kepala = node("kepala_ayah");
    if (!d.kepala) d.kepala = &make_point(s, "kepala_ayah", d.badan, {0, 0.64f, 0});
    // His capsule goes where his clips carry his body.
    DaddyCollider& follow = ayah.add<DaddyCollider>();
    follow.body = &body;
    follow.hips = &hips->transform();
    follow.head = &d.kepala->transform();

    // The face is the front of his head; its material (slot 0) is dim until the lamp is lit.
    GameObject* head = nullptr;
    for (GameObject* o : objects)
        if (o && o->name() == "mesh_body_ayah" && o->get<MeshRenderer>()) head = o;
    if (!head) head = &s.create("mesh_body_ayah", d.kepala);
    MeshRenderer* renderer = head->get<MeshRenderer>();
    if (!renderer) renderer = &head->add<MeshRenderer>();
    MaterialRef gelap = c.textured("mat_ayah_nyala");
    gelap->name = "mat_ayah_gelap";
    gelap->color = {0.35f, 0.33f, 0.38f, 1};
    renderer->set_materials({gelap, c.material("mat_kulit_ayah", {0.80f, 0.60f, 0.46f, 1})});
    d.mesh_body_ayah = renderer;
    d.target_ayah = &make_point(s, "target_ayah", d.kepala, {0, 0.14f, 0.1f});
    // Where he sits: on the bed's edge, behind the place he stood on.
    d.target_ayah_bawah = &make_point(s, "target_ayah_bawah", &ayah, {0, 0.6f, -0.3f});

    d.anim_cc_ayah = &ayah.add<Animator>();
    if (model)
        for (Animator::State& state : daddy_states(*model)) d.anim_cc_ayah->add_state(std::move(state));
    return d;
}

HeadAim& aim_head_at(Daddy& d, GameObject& target) {
    HeadAim& aim = d.anim_cc_ayah->add_head_aim(&d.kepala->transform(), &target.transform());
    aim.limit_degrees = 75;
    aim.pitch_limit_degrees = 25;
    aim.pitch_at_limit = 0.4f;
    aim.spine = &d.badan->transform();
    aim.spine_share = 0.4f;
    aim.spine_limit_degrees = 35;
    return aim;
}

}  // namespace kamar
