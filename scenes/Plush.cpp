#include "scenes/Plush.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Gltf.h"
#include "platform/render/Mesh.h"
#include "scenes/Props.h"
#include "scenes/SceneContent.h"

namespace kamar {

namespace {

// The toy's model (tools/models/boneka.py): one soft shape of metaballs, its fur and the face
// on the front of its head as two primitives. Nothing (said once) when it cannot be read.
bool from_model(Scene& scene, SceneContent& content, GameObject& toy, Plush kind) {
    const std::string name = toy.name();
    const std::string kind_name = kind == Plush::Bunny ? "boneka_kelinci" : "boneka_beruang";
    std::string error;
    auto model = GltfModel::shared("models/" + kind_name + ".glb", error, picture_read(scene));
    static bool told = false;
    if (!model) {
        if (!told) scene.engine().warn(error + "; the toys are built of spheres");
        told = true;
        return false;
    }
    auto fur = model->placed_mesh(kind_name + "_badan", nullptr, 0);
    auto face = model->placed_mesh(kind_name + "_badan", nullptr, 1);
    if (!fur || !face) return false;
    // The model looks along +z, the toy along its -z.
    const Quat about = glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0));
    make_shape(scene, name + "_badan", &toy, {0, 0, 0}, fur, content.textured(name)).transform().set_local_rotation(about);
    make_shape(scene, name + "_wajah", &toy, {0, 0, 0}, face, content.textured(name + "_wajah"))
        .transform()
        .set_local_rotation(about);
    return true;
}

}  // namespace

void build_plush(Scene& scene, SceneContent& content, GameObject& toy, Plush kind) {
    if (from_model(scene, content, toy, kind)) return;
    const std::string name = toy.name();
    auto ball = [](float r) { return Mesh::sphere(r, 14, 8); };
    MeshBuilder fur;
    fur.add(*ball(0.5f), {0, 0.16f, 0}, {0, 0, 0}, {0.30f, 0.32f, 0.26f});  // body
    fur.add(*ball(0.5f), {0, 0.41f, 0}, {0, 0, 0}, {0.24f, 0.22f, 0.22f});  // head
    for (float side : {-1.0f, 1.0f}) {
        fur.add(*Mesh::capsule(0.035f, 0.18f, 10, 4), {side * 0.15f, 0.18f, -0.03f}, {0, 0, side * 25});  // arm
        fur.add(*Mesh::capsule(0.045f, 0.16f, 10, 4), {side * 0.08f, 0.04f, -0.08f}, {80, 0, 0});        // leg
        if (kind == Plush::Bunny)
            fur.add(*Mesh::capsule(0.035f, 0.24f, 10, 4), {side * 0.05f, 0.6f, 0}, {0, 0, side * -12});
        else
            fur.add(*Mesh::cylinder(0.045f, 0.03f, 12), {side * 0.085f, 0.52f, 0}, {90, 0, 0});
    }
    make_shape(scene, name + "_badan", &toy, {0, 0, 0}, fur.build(name), content.textured(name));
    // The face: a thin disc on the front of the head, turned to look out of it (-z).
    make_shape(scene, name + "_wajah", &toy, {0, 0.41f, -0.108f}, Mesh::cylinder(0.08f, 0.01f, 20),
               content.textured(name + "_wajah"))
        .transform()
        .set_local_rotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
}

}  // namespace kamar
