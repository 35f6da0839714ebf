// The room's baked light: the layout file the baking tool writes, what loading it does to the
// renderers (and does not do when a file is missing or garbled), and the game scene's two sets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/SavedSettings.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/RoomLightmaps.h"
#include "scenes/RoomLights.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "tests/scene_fixture.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

namespace {

const char* kGood =
    "# a comment\n"
    "texels_per_metre 40\n"
    "gutter 2\n"
    "map 0 64 32 d0c.png d0d.png b0c.png b0d.png\n"
    "map 1 16 16 d1c.png d1d.png b1c.png b1d.png\n"
    "flash 1 f1c.png\n"
    "renderer lantai 0 0 0 48 32\n"
    "renderer kursi 1 4 8 12 8\n";

TEST(LightmapLayout, ReadsWhatItWrites) {
    LightmapLayout l;
    std::string error;
    ASSERT_TRUE(parse_lightmap_layout(kGood, l, error)) << error;
    EXPECT_EQ(l.texels_per_metre, 40);
    EXPECT_EQ(l.gutter, 2);
    ASSERT_EQ(l.maps.size(), 2u);
    EXPECT_EQ(l.maps[1].width, 16);
    EXPECT_EQ(l.maps[0].bright_dir, "b0d.png");
    EXPECT_EQ(l.maps[0].flash_color, "");
    EXPECT_EQ(l.maps[1].flash_color, "f1c.png");
    ASSERT_EQ(l.places.size(), 2u);
    EXPECT_EQ(l.places[1].renderer, "kursi");
    EXPECT_EQ(l.places[1].map, 1);
    EXPECT_EQ(l.places[1].rect.x, 4);
    EXPECT_EQ(l.places[1].rect.h, 8);
    LightmapLayout again;
    ASSERT_TRUE(parse_lightmap_layout(format_lightmap_layout(l), again, error)) << error;
    EXPECT_EQ(format_lightmap_layout(again), format_lightmap_layout(l));
}

TEST(LightmapLayout, AGarbledLayoutNamesItsLineAndFault) {
    const std::string head = "texels_per_metre 40\nmap 0 64 32 a b c d\n";
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "no texels_per_metre"},
        {"texels_per_metre 40\n", "no map"},
        {"texels_per_metre -1\n", "line 1: texels_per_metre wants a number above 0"},
        {"texels_per_metre forty\n", "line 1: texels_per_metre"},
        {head + "gutter -2\n", "line 3: gutter"},
        {head + "lamp 1\n", "line 3: unknown entry \"lamp\""},
        {head + "map 2 8 8 a b c d\n", "line 3: maps must be numbered"},
        {head + "map 1 0 8 a b c d\n", "line 3: a map needs a size"},
        {head + "map 1 8 8 a b c\n", "line 3: map wants"},
        {head + "renderer lantai 1 0 0 4 4\n", "line 3: renderer lantai: no map 1"},
        {head + "flash 1 f.png\n", "line 3: flash: no map 1"},
        {head + "flash 0\n", "line 3: flash wants"},
        {head + "renderer lantai 0 60 0 8 4\n", "line 3: renderer lantai: its place is not inside its map"},
        {head + "renderer lantai 0 0 0 0 4\n", "not inside its map"},
        {head + "renderer lantai 0 0 0 4\n", "line 3: renderer wants"},
        {head + "renderer a 0 0 0 4 4\nrenderer a 0 8 0 4 4\n", "line 4: renderer a is placed twice"},
        {head + "renderer a 0 0 0 4 4 extra\n", "line 3: more than the entry wants: \"extra\""},
    };
    for (const Case& c : cases) {
        LightmapLayout l;
        std::string error;
        EXPECT_FALSE(parse_lightmap_layout(c.text, l, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got \"" << error << "\" for:\n" << c.text;
    }
}

// A small room of two boxes and a layout written for it, in a folder of its own.
struct LoadFixture {
    kamar::testing::TempDir dir;
    kamar::testing::Fixture f;
    MeshRenderer* floor = nullptr;
    MeshRenderer* shelf = nullptr;
    std::shared_ptr<Mesh> box = Mesh::box();

    LoadFixture() {
        f.load("t", [&](Scene& s) {
            auto put = [&](const char* name, Vec3 size) {
                GameObject& o = s.create(name);
                o.transform().set_local_scale(size);
                MeshRenderer& r = o.add<MeshRenderer>();
                r.mesh = box;
                return &r;
            };
            floor = put("lantai", {2, 0.1f, 1});
            shelf = put("rak", {0.3f, 0.3f, 0.3f});
        });
    }
    // The layout with each renderer's own size, or `shelf_size` for the shelf.
    std::string layout(const std::string& shelf_size = "") const {
        const LightmapUnwrap a = unwrap_for_lightmap(*floor, 10, 1), b = unwrap_for_lightmap(*shelf, 10, 1);
        return "texels_per_metre 10\ngutter 1\nmap 0 128 128 dc.png dd.png bc.png bd.png\n"
               "renderer lantai 0 0 0 " + std::to_string(a.width) + " " + std::to_string(a.height) +
               "\nrenderer rak 0 64 32 " +
               (shelf_size.empty() ? std::to_string(b.width) + " " + std::to_string(b.height) : shelf_size) + "\n";
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir.file(name)) << text; }
    void write_maps(int size = 128) const {
        for (const char* n : {"dc.png", "dd.png", "bc.png", "bd.png"}) {
            const std::vector<std::uint8_t> px(size_t(size) * size_t(size) * 4, 128);
            ASSERT_TRUE(write_png(dir.file(n), size, size, px));
        }
    }
    // One probe of each set: the dark one grey, the bright one brighter.
    void write_probes(const std::string& dark = "") const {
        auto grid = [](float v) {
            LightProbeGrid g;
            g.nx = g.ny = g.nz = 1;
            g.probes.resize(1);
            g.probes[0].fill(Vec3(v));
            return format_light_probes(g);
        };
        write("dark_probes.txt", dark.empty() ? grid(0.1f) : dark);
        write("bright_probes.txt", grid(0.4f));
    }
    bool load(RoomLightmaps& maps, std::string& error) const {
        return load_room_lightmaps(dir.file("layout.txt"), {floor, shelf}, maps, error);
    }
    void expect_untouched() const {
        for (const MeshRenderer* r : {floor, shelf}) {
            EXPECT_EQ(r->lightmap_index, -1) << r->game_object().name();
            EXPECT_EQ(r->mesh, box) << r->game_object().name();
        }
    }
};

TEST(RoomLightmaps, EachRendererGetsItsChartsAndItsPlaceInTheMap) {
    LoadFixture l;
    l.write("layout.txt", l.layout());
    l.write_maps();
    l.write_probes();
    RoomLightmaps maps;
    std::string error;
    ASSERT_TRUE(l.load(maps, error)) << error;
    ASSERT_EQ(maps.dark_color.size(), 1u);
    ASSERT_TRUE(maps.dark_probes && maps.bright_probes);
    EXPECT_NEAR(maps.dark_probes->probes.at(0)[3].x, 0.1f, 1e-4f);
    EXPECT_NEAR(maps.bright_probes->probes.at(0)[3].x, 0.4f, 1e-4f);
    EXPECT_EQ(maps.bright_dir[0]->name, "bd.png");
    EXPECT_TRUE(maps.stale.empty());
    EXPECT_EQ(l.shelf->lightmap_index, 0);
    EXPECT_NE(l.shelf->mesh, l.box);  // its own unwrapped copy
    const LightmapUnwrap u = unwrap_for_lightmap(*l.shelf, 10, 1);
    EXPECT_FLOAT_EQ(l.shelf->lightmap_scale_offset.x, float(u.width) / 128);
    EXPECT_FLOAT_EQ(l.shelf->lightmap_scale_offset.y, float(u.height) / 128);
    EXPECT_FLOAT_EQ(l.shelf->lightmap_scale_offset.z, 64.0f / 128);
    EXPECT_FLOAT_EQ(l.shelf->lightmap_scale_offset.w, 32.0f / 128);
    EXPECT_EQ(l.floor->lightmap_index, 0);
    EXPECT_FLOAT_EQ(l.floor->lightmap_scale_offset.z, 0);
}

TEST(RoomLightmaps, MissingOrGarbledFilesAreNamedAndLeaveTheLiveLights) {
    struct Case {
        const char* what;
        bool layout, maps, probes;
        std::string text;
        int map_size;
        std::string error;
        std::string probe_text = "";
    };
    const LoadFixture probe;
    const Case cases[] = {
        {"no layout", false, true, true, "", 128, "cannot read "},
        {"garbled layout", true, true, true, "texels_per_metre 10\nmap 0 128 128 dc.png\n", 128, "layout.txt, line 2: map wants"},
        {"no maps", true, false, true, probe.layout(), 128, "dc.png"},
        {"maps of another size", true, true, true, probe.layout(), 64, "dc.png is 64x64, the layout says 128x128"},
        {"no probes", true, true, false, probe.layout(), 128, "dark_probes.txt"},
        {"garbled probes", true, true, true, probe.layout(), 128, "dark_probes.txt, line 1: grid wants", "grid 0 0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFixture l;
        if (c.layout) l.write("layout.txt", c.text.empty() ? l.layout() : c.text);
        if (c.maps) l.write_maps(c.map_size);
        if (c.probes) l.write_probes(c.probe_text);
        RoomLightmaps maps;
        std::string error;
        EXPECT_FALSE(l.load(maps, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        l.expect_untouched();
    }
}

TEST(RoomLightmaps, ARendererTheLayoutDoesNotFitKeepsTheLiveLights) {
    LoadFixture l;
    l.write("layout.txt", l.layout("5 5"));  // baked for a shelf of another size
    l.write_maps();
    l.write_probes();
    RoomLightmaps maps;
    std::string error;
    ASSERT_TRUE(l.load(maps, error)) << error;
    EXPECT_EQ(maps.stale, std::vector<std::string>{"rak"});
    EXPECT_EQ(l.shelf->lightmap_index, -1);
    EXPECT_EQ(l.shelf->mesh, l.box);
    EXPECT_EQ(l.floor->lightmap_index, 0);
}

struct GameRoom : kamar::testing::SceneFixture {
    GameRoom() {
        saved::create_defaults(store);
        register_scenes(engine);
        engine.load_scene_now("scene_game_utama");
        engine.step();
    }
    Scene& scene() { return *engine.scene(); }
    std::vector<std::string> map_names() {
        std::vector<std::string> out;
        for (const LightmapData& d : RenderSettings::of(scene()).lightmaps())
            out.push_back(d.lightmap_color->name + "/" + d.lightmap_dir->name);
        return out;
    }
};

// "dark" or "bright" if every map of the scene's light maps belongs to that set, else "mixed".
std::string set_of(const std::vector<std::string>& names) {
    std::string set;
    for (const std::string& n : names) {
        const std::string here = n.rfind("dark_", 0) == 0 ? "dark" : n.rfind("bright_", 0) == 0 ? "bright" : "other";
        if (!set.empty() && set != here) return "mixed";
        set = here;
    }
    return set;
}

TEST(GameRoomLightmaps, EveryStillRendererIsBakedAndTheDarkSetIsOnUntilTheLampIsLit) {
    GameRoom g;
    sc_matiin_lampu_baked& lampu = *g.scene().find_any("sc_matiin_lampu_baked")->get<sc_matiin_lampu_baked>();
    ASSERT_FALSE(lampu.darkLightmap.empty());
    ASSERT_EQ(lampu.brightLightmap.size(), lampu.darkLightmap.size());
    const std::vector<std::string> names = g.map_names();
    ASSERT_EQ(names.size(), lampu.darkLightmap.size());
    EXPECT_EQ(set_of(names), "dark");
    EXPECT_EQ(names[0], "dark_0_color.png/dark_0_dir.png");
    // The room's still things carry a place in one of the maps; Daddy, the door and the toys,
    // lit by the probes, do not.
    int baked = 0;
    for (MeshRenderer* r : g.scene().components_of<MeshRenderer>()) {
        const std::string& name = r->game_object().name();
        const Vec4 st = r->lightmap_scale_offset;
        if (r->lightmap_index < 0) continue;
        ++baked;
        EXPECT_LT(r->lightmap_index, int(names.size())) << name;
        EXPECT_TRUE(st.x > 0 && st.y > 0 && st.z >= 0 && st.w >= 0 && st.x + st.z <= 1 && st.y + st.w <= 1) << name;
    }
    // The models' still pieces too (the bed's cloth and frame, the wardrobe, the lamp's foot,
    // the curtain's rod), on the layouts they come with.
    for (const char* still : {"lantai", "langit_langit", "dinding_selatan", "dinding_utara_atas", "meja_kecil", "rak_buku",
                              "karpet", "gambar_2_kertas", "kusen_pintu_atas", "rangka_kasur", "seprai", "selimut",
                              "bantal", "lemari", "kaki_lampu", "rel_tirai", "lantai_lorong", "dinding_lorong_barat",
                              "lis_lorong_barat", "foto_lorong"}) {
        const MeshRenderer* r = nullptr;
        for (const MeshRenderer* m : g.scene().components_of<MeshRenderer>())
            if (m->game_object().name() == still) r = m;
        ASSERT_TRUE(r) << still;
        EXPECT_GE(r->lightmap_index, 0) << still;
    }
    // The bomb light is in the maps as a set of its own: each entry carries it, and the live
    // light lights only what the maps do not hold.
    const RenderSettings& settings = RenderSettings::of(g.scene());
    ASSERT_EQ(settings.flash_maps().size(), names.size());
    for (int i = 0; i < int(names.size()); ++i) EXPECT_TRUE(settings.flash_map(i)) << i;
    const Light* bomb = g.scene().find_any("cahaya_bom")->get<Light>();
    EXPECT_TRUE(bomb->moving_only);
    EXPECT_GE(baked, 15);
    const Transform& daddy = g.scene().find_any("ayah")->transform();
    int daddys = 0;
    for (MeshRenderer* r : g.scene().components_of<MeshRenderer>())
        for (const Transform* t = &r->transform(); t; t = t->parent())
            if (t == &daddy) {
                ++daddys;
                EXPECT_EQ(r->lightmap_index, -1) << r->game_object().name();
                break;
            }
    EXPECT_GT(daddys, 0);
    // What moves, the toys and the rounded cloth of the models (lit live, as Daddy is).
    for (const char* moving : {"daun_pintu", "Cube_pemuncul_cahaya_1", "boneka_beruang_badan", "boneka_kelinci_wajah",
                               "Cube_pemuncul_ayah", "mesh_lampu"}) {
        const GameObject* o = g.scene().find_any(moving);
        ASSERT_TRUE(o && o->get<MeshRenderer>()) << moving;
        EXPECT_EQ(o->get<MeshRenderer>()->lightmap_index, -1) << moving;
    }
    // What moves takes the dark set's probes, baked over the whole room and the doorway.
    const LightProbeGrid* dark_probes = lampu.darkProbes.get();
    ASSERT_TRUE(dark_probes && !dark_probes->empty());
    EXPECT_EQ(RenderSettings::of(g.scene()).light_probes().get(), dark_probes);
    EXPECT_LE(dark_probes->origin.x, -room::kWidth / 2 - 0.3f);  // Daddy in the doorway
    EXPECT_GE(dark_probes->position(dark_probes->nx - 1, 0, 0).x, room::kWidth / 2 - 0.3f);
    EXPECT_GE(dark_probes->position(0, 0, dark_probes->nz - 1).z, room::kDepth / 2 - 0.3f);
    EXPECT_GE(dark_probes->position(0, dark_probes->ny - 1, 0).y, 1.9f);  // up to Daddy's head

    // Daddy's lamp sequence lights the lamp: the bright set, all of it at once.
    sc_gerakan_ayah& ayah = *g.scene().find_any("ayah")->get<sc_gerakan_ayah>();
    g.scene().scheduler().start(ayah.proses_menyalakan_lampu());
    g.engine.step();
    EXPECT_EQ(set_of(g.map_names()), "dark");
    for (int i = 0; i < 120 && set_of(g.map_names()) == "dark"; ++i) g.engine.step();
    EXPECT_EQ(set_of(g.map_names()), "bright");
    EXPECT_EQ(g.map_names().size(), names.size());
    EXPECT_TRUE(lampu.penyinar_ayah->active_self());
    // The probes switch with the maps, and by the lamp the bright ones hold its warm light.
    ASSERT_TRUE(lampu.brightProbes);
    EXPECT_EQ(RenderSettings::of(g.scene()).light_probes(), lampu.brightProbes);
    const Vec3 by_the_lamp = g.scene().find_any("lok_1")->transform().position() + Vec3(0, 1, 0);
    const Vec3 dark = probe_light(dark_probes->sample(by_the_lamp), {1, 0, 0});
    const Vec3 bright = probe_light(lampu.brightProbes->sample(by_the_lamp), {1, 0, 0});
    EXPECT_GT(bright.x, dark.x * 3) << "facing the lamp";
    EXPECT_GT(bright.x, bright.z) << "warm";
}

TEST(GameRoomLightmaps, TheHallwaysLampLightsItWarmAndTheShutDoorKeepsItOutOfTheRoom) {
    GameRoom g;
    const LightProbeGrid& dark = *RenderSettings::of(g.scene()).light_probes();
    auto seen = [&](Vec3 at) {
        Vec3 sum(0);
        for (Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
            sum += probe_light(dark.sample(at), side);
        return sum;
    };
    const float hall_x = -room::kWidth / 2 - 0.75f;
    const Vec3 across_the_door{hall_x, 1.2f, 1.6f}, down_the_hall{hall_x, 1.2f, 0.0f};
    const Vec3 in_the_room{-1.2f, 1.2f, -1.2f}, by_the_door{-room::kWidth / 2 + 0.45f, 0.6f, 0.6f};
    for (Vec3 hall : {across_the_door, down_the_hall}) {
        const Vec3 h = seen(hall);
        EXPECT_GT(h.x, 1.4f * h.z) << "warm, at z " << hall.z;
        EXPECT_GT(h.x, 2.0f * seen(in_the_room).x) << "brighter than the moonlit room, at z " << hall.z;
    }
    // The shut door held the hallway's light back when it was baked: by the door inside, the
    // room's light is the moon's.
    const Vec3 inside = seen(by_the_door);
    EXPECT_LT(inside.x, inside.z);
}

// At a bomb's flash the committed bomb set, as strong as the game shows it at the flash's top,
// is at least about as strong as the lamp's light on the walls that face the window and across from it, so that the
// lilac paint there reads as lit by fire (an orange) and not as a pink lamp-lit wall.
TEST(GameRoomLightmaps, AtAFlashsTopTheFireIsAsStrongAsTheLampOnTheWallsAndReadsOrange) {
    GameRoom g;
    LightmapLayout layout;
    std::string error;
    std::ifstream in(Assets::path("lightmaps/layout.txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(parse_lightmap_layout(text, layout, error)) << error;
    const float gain = g.scene().find_any("cahaya_bom")->get<BombFlash>()->maps_gain;
    const auto mean_over = [&](const std::string& file, const TexelRect& r, const std::vector<std::uint8_t>* lit) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(read_png(Assets::path("lightmaps/" + file), w, h, px)) << file;
        Vec3 sum(0);
        int n = 0;
        for (int y = r.y; y < r.y + r.h && y < h; ++y)
            for (int x = r.x; x < r.x + r.w && x < w; ++x) {
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                if (lit && (*lit)[i] + (*lit)[i + 1] + (*lit)[i + 2] < 6) continue;  // no texel of the wall's
                sum += Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
                ++n;
            }
        return std::make_pair(n ? sum / float(n) : sum, px);
    };
    const auto luminance = [](Vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; };
    for (const char* wall : {"dinding_timur", "dinding_selatan", "dinding_barat_selatan"}) {
        SCOPED_TRACE(wall);
        const LightmapLayout::Place* place = nullptr;
        for (const auto& p : layout.places)
            if (p.renderer == wall) place = &p;
        ASSERT_TRUE(place);
        const LightmapLayout::Map& map = layout.maps[size_t(place->map)];
        ASSERT_FALSE(map.flash_color.empty());
        const auto [lamp_light, lamp_px] = mean_over(map.bright_color, place->rect, nullptr);
        const Vec3 lamp = mean_over(map.bright_color, place->rect, &lamp_px).first;
        const Vec3 fire = mean_over(map.flash_color, place->rect, &lamp_px).first * gain;
        EXPECT_GT(luminance(fire), 0.9f * luminance(lamp)) << "the fire as strong as the lamp at least";
        // The paint: the material's colour times its paper's mean colour.
        const Material& m = *g.scene().find_any(wall)->get<MeshRenderer>()->material();
        Vec3 paint(m.color.r, m.color.g, m.color.b);
        if (m.texture) {
            int w = 0, h = 0;
            std::vector<std::uint8_t> px;
            ASSERT_TRUE(read_png(m.texture->name, w, h, px)) << m.texture->name;
            Vec3 sum(0);
            for (size_t i = 0; i + 3 < px.size(); i += 4) sum += Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
            paint *= sum / float(px.size() / 4);
        }
        // Through the picture's exposure and its lift of dark tones, which pales the weaker
        // channels (the game's tone curve, without its roll-off at the top).
        const RenderSettings& look = RenderSettings::of(g.scene());
        const Vec3 lit = paint * (lamp + fire) * look.exposure;
        const Vec3 seen = lit * (1 + look.shadow_lift) / (Vec3(1) + look.shadow_lift * lit);
        // Its hue: 0 red (and pink, a little under 360), 30 orange, 60 yellow.
        const float top = std::max(seen.x, std::max(seen.y, seen.z)), low = std::min(seen.x, std::min(seen.y, seen.z));
        ASSERT_EQ(top, seen.x) << "red leads";
        const float hue = 60 * (seen.y - seen.z) / (top - low);
        EXPECT_GT(hue, 15) << "orange, not pink";
        EXPECT_LT(hue, 45) << "orange, not yellow";
    }
}

}  // namespace
