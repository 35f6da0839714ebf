/*
 * Checks how a lamp component pairs direction and colour textures into a dark and a bright
 * light-map set, and how switching puts one set with its probes into the scene's render settings.
 * LitRoom builds a scene from chosen list lengths, and the tests compare texture names instead of
 * pixels. The sets are expected as soon as the room is built, while the scene keeps its baked maps
 * until the lamp is switched. The direction list decides a set's length, and colours are matched
 * to it by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Lighting.h"
#include "platform/render/Texture.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

using Maps = std::vector<std::shared_ptr<Texture>>;

// Index goes into the name, so a prefix of dark_d with a count of 2 gives dark_d0 and dark_d1, and
// a test can see which texture ended up where. A count of 0 gives an empty list.
Maps maps(const char* prefix, int n) {
    Maps out;
    for (int i = 0; i < n; ++i) out.push_back(Texture::solid({1, 1, 1, 1}, 1, prefix + std::to_string(i)));
    return out;
}

// The names of the scene's light maps, colour/direction for each entry.
std::vector<std::string> names(const std::vector<LightmapData>& set) {
    std::vector<std::string> out;
    // A null half is written as a dash, so an entry with a direction but no colour reads as
    // -/bright_d1.
    for (const LightmapData& e : set)
        out.push_back((e.lightmap_color ? e.lightmap_color->name : "-") + "/" +
                      (e.lightmap_dir ? e.lightmap_dir->name : "-"));
    return out;
}

struct LitRoom {
    testing::Fixture f;
    sc_matiin_lampu_baked* lampu = nullptr;
    GameObject* penyinar = nullptr;
    // The two grids are separate objects with equal content, so the tests tell them apart by
    // address.
    std::shared_ptr<const LightProbeGrid> dark_probes = std::make_shared<LightProbeGrid>();
    std::shared_ptr<const LightProbeGrid> bright_probes = std::make_shared<LightProbeGrid>();

    // Direction and colour counts are separate so that a test can make the lists differ in length.
    LitRoom(int dark, int dark_colours, int bright, int bright_colours) {
        f.load("t", [&](Scene& s) {
            // What the room was baked with, before the lamp is lit.
            RenderSettings::of(s).set_lightmaps({{Texture::solid({}, 1, "baked_c"), Texture::solid({}, 1, "baked_d")}});
            lampu = &s.create("lightmaps").add<sc_matiin_lampu_baked>();
            penyinar = &s.create("penyinar_ayah");
            lampu->penyinar_ayah = penyinar;
            lampu->darkLightmapDir = maps("dark_d", dark);
            lampu->darkLightmapColor = maps("dark_c", dark_colours);
            lampu->brightLightmapDir = maps("bright_d", bright);
            lampu->brightLightmapColor = maps("bright_c", bright_colours);
            lampu->darkProbes = dark_probes;
            lampu->brightProbes = bright_probes;
        });
    }
    std::vector<std::string> scene_maps() { return names(RenderSettings::of(*f.engine.scene()).lightmaps()); }
    const LightProbeGrid* scene_probes() { return RenderSettings::of(*f.engine.scene()).light_probes().get(); }
};

TEST(LightMaps, BothSetsAreBuiltAtSceneStartAndTheSceneKeepsItsOwnUntilSwitched) {
    // One bright direction against three bright colours: the two surplus colours are dropped and
    // the set has one entry.
    LitRoom r(2, 2, 1, 3);
    EXPECT_EQ(names(r.lampu->darkLightmap), (std::vector<std::string>{"dark_c0/dark_d0", "dark_c1/dark_d1"}));
    EXPECT_EQ(names(r.lampu->brightLightmap), (std::vector<std::string>{"bright_c0/bright_d0"}));
    EXPECT_FALSE(r.penyinar->active_self());
    r.f.frames(3);
    EXPECT_EQ(r.scene_maps(), (std::vector<std::string>{"baked_c/baked_d"}));
    EXPECT_EQ(r.scene_probes(), nullptr);
}

TEST(LightMaps, LightingTheLampTwiceLeavesTheBrightSetAndDaddysLight) {
    LitRoom r(2, 2, 1, 1);
    r.lampu->menyalakan_lampu();
    r.lampu->menyalakan_lampu();
    EXPECT_EQ(r.scene_maps(), (std::vector<std::string>{"bright_c0/bright_d0"}));
    EXPECT_EQ(r.scene_probes(), r.bright_probes.get());
    EXPECT_TRUE(r.penyinar->active_self());
    // A second lighting must not append to the set it shows.
    EXPECT_EQ(names(r.lampu->brightLightmap).size(), 1u);
    r.lampu->mematikan_lampu();
    EXPECT_EQ(r.scene_maps(), (std::vector<std::string>{"dark_c0/dark_d0", "dark_c1/dark_d1"}));
    EXPECT_EQ(r.scene_probes(), r.dark_probes.get());
    EXPECT_FALSE(r.penyinar->active_self());
}

TEST(LightMaps, EmptyDirectionListsGiveEmptySetsAndAShortColourListNoColour) {
    LitRoom r(0, 2, 2, 1);
    EXPECT_TRUE(r.lampu->darkLightmap.empty());
    EXPECT_EQ(names(r.lampu->brightLightmap), (std::vector<std::string>{"bright_c0/bright_d0", "-/bright_d1"}));
    // Switching to an empty set clears the scene's maps; the baked pair does not stay behind.
    r.lampu->mematikan_lampu();
    EXPECT_TRUE(r.scene_maps().empty());
}

}  // namespace
}  // namespace kamar
