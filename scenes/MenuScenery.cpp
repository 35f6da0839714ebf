#include "scenes/MenuScenery.h"

#include <cstdio>

#include "frontend/SceneBrightness.h"
#include "frontend/sc_gerakan_foto_abis_tamat.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Plush.h"
#include "scenes/Props.h"
#include "scenes/SceneContent.h"

namespace kamar {

namespace {

const Color kBackdrop{0.11f, 0.07f, 0.05f, 1};  // a warm, dim room
const Color kWall{0.17f, 0.11f, 0.08f, 1};  // dim: the lamp lights it from close by
const Color kShelf{0.36f, 0.23f, 0.14f, 1};
const Color kFrame{0.24f, 0.15f, 0.09f, 1};
const Color kMat{0.90f, 0.86f, 0.78f, 1};

Camera& build_camera(Scene& scene) {
    GameObject& eye = make_point(scene, "Main Camera", nullptr, {0, 0.75f, 0});
    eye.set_tag("MainCamera");
    eye.transform().set_local_euler_angles({3, 0, 0});
    Camera& camera = eye.add<Camera>();
    camera.field_of_view = 40;
    camera.background = kBackdrop;
    camera.set_depth(-1);
    return camera;
}

// The dim room's ambient, the player's brightness on it and the warm lamp.
void build_light(Scene& scene) {
    RenderSettings::of(scene).ambient = {0.16f, 0.11f, 0.09f, 1};
    SceneBrightness::add_to(scene);  // the player's brightness on the scenery's light
    Light& lamp = make_point(scene, "cahaya_menu", nullptr, {0.3f, 1.5f, 2.0f}).add<Light>();
    lamp.color = {1.0f, 0.80f, 0.55f, 1};
    lamp.intensity = 1.4f;
    lamp.range = 7;
}

GameObject& toy(Scene& scene, SceneContent& content, const char* name, Vec3 at, float yaw, Plush kind) {
    GameObject& o = scene.create(name);
    o.transform().set_local_position(at);
    o.transform().set_local_euler_angles({0, yaw, 0});
    o.transform().set_local_scale(Vec3(1.2f));
    build_plush(scene, content, o, kind);
    return o;
}

// The photo stands on the shelf in a wooden frame with a pale mount, in the lamp's light.
GameObject& build_photo(Scene& scene, SceneContent& content) {
    GameObject& plane = scene.create("plane_isinya_foto");
    plane.transform().set_local_position({0.9f, 0.62f, 3.0f});
    plane.transform().set_local_rotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)) *
                                         glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    MeshRenderer& plane_renderer = plane.add<MeshRenderer>();
    plane_renderer.mesh = Mesh::plane({0.8f, 0.6f});
    plane_renderer.set_materials({content.material("plane_kosong", {0.1f, 0.1f, 0.1f, 1})});
    make_part(scene, content, "bingkai_foto", &plane, {0, -0.03f, 0}, {0.98f, 0.02f, 0.78f}, kFrame);
    make_part(scene, content, "alas_foto", &plane, {0, -0.01f, 0}, {0.88f, 0.01f, 0.68f}, kMat);
    auto& cycle = plane.add<sc_gerakan_foto_abis_tamat>();
    for (int i = 0; i < sc_gerakan_foto_abis_tamat::kPositions; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mat_foto_%02d", i);
        cycle.mat_foto.push_back(content.textured(name));
    }
    cycle.mesh_plane_foto = &plane_renderer;
    return plane;
}

}  // namespace

MenuScenery build_menu_scenery(Scene& scene, SceneContent& content) {
    MenuScenery m;
    m.camera = &build_camera(scene);
    build_light(scene);
    // Wide and high enough that no edge shows behind a tall phone's buttons; a fine grid, since
    // the lamp lights it per corner and a bare quad this big would take almost none of it.
    make_shape(scene, "dinding_menu", nullptr, {0.9f, 2.0f, 3.65f}, Mesh::plane({14, 12}, 28),
               content.material("dinding_menu", kWall))
        .transform()
        .set_local_rotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    m.rak_menu = &make_part(scene, content, "rak_menu", nullptr, {0.85f, 0.18f, 3.15f}, {1.7f, 0.06f, 1.0f}, kShelf);
    m.boneka_kelinci = &toy(scene, content, "boneka_kelinci", {0.5f, 0.21f, 2.9f}, 15, Plush::Bunny);
    m.boneka_beruang = &toy(scene, content, "boneka_beruang", {1.2f, 0.21f, 3.0f}, -15, Plush::Bear);
    m.plane_isinya_foto = &build_photo(scene, content);
    return m;
}

}  // namespace kamar
