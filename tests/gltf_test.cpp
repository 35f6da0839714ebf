// The glTF loader on a small model of our own (tests/data/skin_fixture.glb, made by
// tools/models/fixture_skin.py): a bar of 1 m standing on the joint "akar" with "ujung" half-way
// up, the lower half weighted to akar and the upper half to ujung; the clip "tekuk" bends ujung
// 90 degrees about x in 1 s, "geser" moves akar 0.5 m along x and back in 2 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/render/Gltf.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::shared_ptr<GltfModel> fixture() {
    std::string error;
    auto model = GltfModel::parse(bytes_of(KAMAR_TEST_DATA "/skin_fixture.glb"), "skin_fixture.glb", error);
    EXPECT_TRUE(model) << error;
    return model;
}

// Where the skin puts a vertex with its joints at the poses `world` (one a joint).
Vec3 skinned(const GltfModel& m, const Mesh& mesh, size_t v, const std::vector<Mat4>& world) {
    const GltfModel::Skin& s = m.skins[0];
    Mat4 blend(0);
    for (int k = 0; k < 4; ++k) {
        const int j = int(mesh.skin[v].joints[k]);
        blend += mesh.skin[v].weights[k] * (world[size_t(j)] * s.inverse_bind[size_t(j)]);
    }
    return Vec3(blend * Vec4(mesh.vertices[v].position, 1));
}

TEST(Gltf, TheSkinNamesItsJointsAndBindsTheBarWhereItStands) {
    auto m = fixture();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->skins.size(), 1u);
    const GltfModel::Skin& s = m->skins[0];
    ASSERT_EQ(s.joints.size(), 2u);
    EXPECT_EQ(m->nodes[size_t(s.joints[0])].name, "akar");
    EXPECT_EQ(m->nodes[size_t(s.joints[1])].name, "ujung");
    EXPECT_EQ(m->path(s.joints[1]), "rangka/akar/ujung");
    // The joints rest upright: ujung half a metre above akar, neither turned.
    const GltfModel::Node& tip = m->nodes[size_t(s.joints[1])];
    EXPECT_NEAR(glm::distance(tip.position, Vec3(0, 0.5f, 0)), 0, 1e-4f);
    EXPECT_LT(angle_between(tip.rotation, Quat(1, 0, 0, 0)), 0.01f);

    // At rest every vertex lands on the bar, whichever joint holds it.
    const int node = m->find_node("batang");
    ASSERT_GE(node, 0);
    ASSERT_EQ(m->meshes.size(), 1u);
    const Mesh& mesh = *m->meshes[0][0].mesh;
    ASSERT_EQ(mesh.skin.size(), mesh.vertices.size());
    ASSERT_FALSE(mesh.indices.empty());
    const std::vector<Mat4> rest = {m->world_matrix(s.joints[0]), m->world_matrix(s.joints[1])};
    float low = 1e9f, high = -1e9f;
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vec3 p = skinned(*m, mesh, v, rest);
        low = std::min(low, p.y), high = std::max(high, p.y);
        EXPECT_LE(std::abs(p.x), 0.051f) << v;
        EXPECT_LE(std::abs(p.z), 0.051f) << v;
        // The upper part follows ujung alone, the lower part akar alone.
        const float on_tip = mesh.skin[v].joints[0] == 1 ? mesh.skin[v].weights[0] : mesh.skin[v].weights[1];
        if (p.y > 0.6f) {
            EXPECT_NEAR(on_tip, 1, 0.01f) << v;
        }
        if (p.y < 0.4f) {
            EXPECT_NEAR(on_tip, 0, 0.01f) << v;
        }
    }
    EXPECT_NEAR(low, 0, 1e-3f);
    EXPECT_NEAR(high, 1, 1e-3f);
    // Triangles face outwards in the game's winding: their normal agrees with the vertices'.
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

// The clips sampled through an animator on the placed model: the joints' objects are found by
// the clips' paths.
TEST(Gltf, ClipsPoseTheJointsAtAGivenTime) {
    auto m = fixture();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->clip("tekuk"));
    ASSERT_TRUE(m->clip("geser"));
    EXPECT_NEAR(m->clip("tekuk")->length(), 1, 0.02f);
    EXPECT_NEAR(m->clip("geser")->length(), 2, 0.02f);
    struct Case {
        const char* clip;
        bool loop;
        float time;
        const char* joint;
        Vec3 position;
        Vec3 euler;
    } cases[] = {
        {"tekuk", false, 0, "ujung", {0, 0.5f, 0}, {0, 0, 0}},
        {"tekuk", false, 0.5f, "ujung", {0, 0.5f, 0}, {45, 0, 0}},
        {"tekuk", false, 1, "ujung", {0, 0.5f, 0}, {90, 0, 0}},
        {"tekuk", false, 3, "ujung", {0, 0.5f, 0}, {90, 0, 0}},  // held at its end
        {"geser", false, 0.5f, "akar", {0.25f, 0, 0}, {0, 0, 0}},
        {"geser", false, 1, "akar", {0.5f, 0, 0}, {0, 0, 0}},
        {"geser", true, 2.5f, "akar", {0.25f, 0, 0}, {0, 0, 0}},  // round again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.time));
        testing::Fixture f;
        Animator* anim = nullptr;
        std::vector<GameObject*> objects;
        f.load("t", [&](Scene& s) {
            GameObject& root = s.create("root");
            objects = m->instantiate(s, &root);
            auto clip = std::make_shared<AnimationClip>(*m->clip(c.clip));
            clip->loop = c.loop;
            anim = &root.add<Animator>();
            anim->add_state({"play", {}, clip, 0});
        });
        anim->evaluate(0);
        anim->evaluate(c.time);
        Transform& joint = objects[size_t(m->find_node(c.joint))]->transform();
        EXPECT_NEAR(glm::distance(joint.local_position(), c.position), 0, 2e-3f);
        EXPECT_LT(angle_between(joint.local_rotation(), quat_from_euler(c.euler)), 0.5f);
    }
}

TEST(Gltf, PlacingTheModelBindsItsRendererToTheJointObjects) {
    auto m = fixture();
    ASSERT_TRUE(m);
    testing::Fixture f;
    std::vector<GameObject*> objects;
    f.load("t", [&](Scene& s) { objects = m->instantiate(s, nullptr); });
    MeshRenderer* r = nullptr;
    for (GameObject* o : objects)
        if (o && o->get<MeshRenderer>()) r = o->get<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->skinned());
    ASSERT_EQ(r->joints.size(), 2u);
    EXPECT_EQ(r->joints[0]->game_object().name(), "akar");
    EXPECT_EQ(r->joints[1]->game_object().name(), "ujung");
    ASSERT_TRUE(r->material());
    EXPECT_EQ(r->material()->name, "bahan_batang");
    EXPECT_NEAR(r->material()->color.r, 0.8f, 0.01f);
}

TEST(Gltf, WhatIsNotAModelIsToldWithTheFileName) {
    std::string error;
    EXPECT_FALSE(GltfModel::parse({'n', 'o', 't', ' ', 'g', 'l', 'b', 0, 0, 0, 0, 0, 0}, "rusak.glb", error));
    EXPECT_NE(error.find("rusak.glb"), std::string::npos) << error;
    // A binary cut short.
    auto cut = bytes_of(KAMAR_TEST_DATA "/skin_fixture.glb");
    cut.resize(cut.size() / 2);
    error.clear();
    EXPECT_FALSE(GltfModel::parse(cut, "potong.glb", error));
    EXPECT_NE(error.find("potong.glb"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(GltfModel::load("models/tidak_ada.glb", error));
    EXPECT_NE(error.find("models/tidak_ada.glb"), std::string::npos) << error;
}

// The pictures inside the shipped models: decoded to RGBA as a picture file is, or only their
// sizes read (a headless run), and a picture that cannot be decoded fails the model by name.
TEST(Gltf, EmbeddedPicturesAreDecodedOrOnlyMeasured) {
    for (const char* name : {"models/lampu.glb", "models/daddy.glb", "models/boneka_kelinci.glb"}) {
        std::string error;
        auto full = GltfModel::load(name, error);
        ASSERT_TRUE(full) << error;
        auto sizes = GltfModel::load(name, error, Texture::Read::size_only);
        ASSERT_TRUE(sizes) << error;
        ASSERT_EQ(full->materials.size(), sizes->materials.size());
        int pictures = 0;
        for (size_t i = 0; i < full->materials.size(); ++i) {
            const auto& t = full->materials[i]->texture;
            const auto& s = sizes->materials[i]->texture;
            ASSERT_EQ(bool(t), bool(s)) << name;
            if (!t) continue;
            ++pictures;
            ASSERT_EQ(t->pixels.size(), size_t(t->width) * size_t(t->height) * 4) << name;
            EXPECT_EQ(s->width, t->width);
            EXPECT_EQ(s->height, t->height);
            EXPECT_TRUE(s->pixels.empty()) << name;
            // An opaque picture of the model's own: not a blank buffer.
            bool some_colour = false;
            for (size_t p = 0; p < t->pixels.size(); p += 4) {
                EXPECT_EQ(t->pixels[p + 3], 255) << name << " alpha at " << p / 4;
                some_colour = some_colour || t->pixels[p] || t->pixels[p + 1] || t->pixels[p + 2];
                if (t->pixels[p + 3] != 255) break;
            }
            EXPECT_TRUE(some_colour) << name;
        }
        EXPECT_GT(pictures, 0) << name << " has pictures";
    }
    // The first picture's header spoilt inside the binary: told, with the model's name.
    auto bytes = bytes_of(Assets::path("models/lampu.glb"));
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(png), std::end(png));
    ASSERT_NE(at, bytes.end());
    std::fill(at + 8, at + 24, std::uint8_t(0x5a));
    std::string error;
    EXPECT_FALSE(GltfModel::parse(bytes, "lampu_rusak.glb", error));
    EXPECT_NE(error.find("lampu_rusak.glb picture 0"), std::string::npos) << error;
}

}  // namespace
}  // namespace kamar
