#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/HallSpill.h"
#include "tests/support/fixture.h"

namespace kamar {
namespace {

// A lamp 2 m up in a hallway west of a wall at x = 0, a doorway in it from z = 0 to 1, 2 m
// high; the floor east of the wall from x 0 to 4 and z -3 to 1, a texel every 5 cm.
struct SpillFloor {
    HallSpill::Light light;
    std::shared_ptr<Texture> picture;
    SpillFloor() {
        light.lamp = {-1, 2, 2};
        light.radius = 0.1f;
        light.power = 1;
        light.wall_x = 0;
        light.z0 = 0;
        light.z1 = 1;
        light.top = 2;
        picture = HallSpill::spill_picture(light, {0, -3}, {4, 1}, 80, 80, 4);
    }
    float alpha(float x, float z) const {
        const int px = int((x - 0) / 4 * 80), py = int((z + 3) / 4 * 80);
        return picture->pixels[(size_t(py) * 80 + size_t(px)) * 4 + 3] / 255.0f;
    }
};

TEST(HallSpill, TheFloorIsLitOnlyWhereTheLampSeesItThroughTheDoorway) {
    SpillFloor f;
    ASSERT_EQ(f.picture->width, 80);
    ASSERT_EQ(f.picture->height, 80);
    struct Case {
        const char* where;
        float x, z;
        bool lit;
    };
    // From the lamp at (-1, 2) through the doorway (z 0 to 1) the light goes on south-east: at
    // x = 1 it falls from z = -2 to 0, at x = 2 from z = -4 to -1.
    const Case cases[] = {
        {"just inside the doorway", 0.1f, 0.3f, true},
        {"on the way through it, further in", 2.0f, -2.5f, true},
        {"north of the light, behind the wall", 0.3f, 0.95f, false},
        {"north of it further in", 2.0f, -0.2f, false},
        {"south of it, behind the wall", 1.0f, -2.8f, false},
        {"along the wall's south side", 0.2f, -2.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.alpha(c.x, c.z) > 0.02f, c.lit) << c.where << ": " << f.alpha(c.x, c.z);
    // Nearer the lamp, brighter; white all over, the light in the alpha.
    EXPECT_GT(f.alpha(0.1f, 0.3f), f.alpha(2.0f, -2.5f));
    for (size_t i = 0; i < f.picture->pixels.size(); i += 4) ASSERT_EQ(f.picture->pixels[i], 255);
    // The bulb's size softens the edges: against a point of light, some light reaches past the
    // sharp shadow's edge and some is missing inside it.
    HallSpill::Light point = f.light;
    point.radius = 0;
    const auto sharp = HallSpill::spill_picture(point, {0, -3}, {4, 1}, 80, 80, 4);
    int past = 0, short_of = 0;
    for (size_t i = 3; i < sharp->pixels.size(); i += 4) {
        past += sharp->pixels[i] == 0 && f.picture->pixels[i] > 3;
        short_of += sharp->pixels[i] > 20 && f.picture->pixels[i] < sharp->pixels[i] * 0.8f;
    }
    EXPECT_GT(past, 10);
    EXPECT_GT(short_of, 10);
}

TEST(HallSpill, ItShowsAsFarAsTheDoorIsOpenAndIsNotDrawnWhileItIsShut) {
    testing::Fixture f;
    GameObject *door = nullptr, *patch = nullptr;
    f.load("t", [&](Scene& s) {
        door = &s.create("pintu");
        patch = &s.create("cahaya");
        MeshRenderer& r = patch->add<MeshRenderer>();
        r.set_materials({std::make_shared<Material>("m")});
        HallSpill& spill = patch->add<HallSpill>();
        spill.door = &door->transform();
        spill.patch = &r;
    });
    MeshRenderer& r = *patch->get<MeshRenderer>();
    const struct {
        float degrees;
        bool drawn;
        float alpha;
    } steps[] = {{0, false, 0}, {-35, true, 35.0f / 90}, {-100, true, 0.99f}, {-45, true, 0.5f}, {0, false, 0}};
    for (const auto& step : steps) {
        door->transform().set_local_euler_angles({0, step.degrees, 0});
        f.frames(1);
        EXPECT_EQ(r.enabled(), step.drawn) << step.degrees;
        EXPECT_NEAR(r.material()->color.a, step.alpha, 1e-3) << step.degrees;
        EXPECT_LT(r.material()->color.a, 1) << "over the floor, never a solid";
    }
}

}  // namespace
}  // namespace kamar
