// The bedroom. x runs from the door wall (west, -x) to the bed wall (east, +x), z from the
// drawings' wall (south, -z) to the window (north, +z); the floor is y = 0.
#include "scenes/room.h"

#include "platform/Assets.h"
#include "platform/Engine.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Lighting.h"
#include "scenes/AnimationSteps.h"
#include "scenes/RoomLights.h"
#include "scenes/plush.h"
#include "scenes/props.h"
#include "scenes/scene_content.h"

namespace kamar {

namespace {

const Color kWall{0.42f, 0.36f, 0.52f, 1};      // lilac paint
const Color kFloor{0.46f, 0.31f, 0.20f, 1};     // warm wood
const Color kCeiling{0.50f, 0.46f, 0.55f, 1};
const Color kWood{0.55f, 0.38f, 0.24f, 1};
const Color kSheet{0.86f, 0.78f, 0.62f, 1};
const Color kBlanket{0.78f, 0.42f, 0.48f, 1};   // pink quilt
const Color kCurtain{0.30f, 0.40f, 0.66f, 1};   // blue with the night behind it
const Color kNight{0.05f, 0.06f, 0.14f, 1};
const Color kShade{0.93f, 0.84f, 0.64f, 1};
const Color kPaper{0.97f, 0.95f, 0.90f, 1};
// The ambient of a room lit only live, and what is left of it over the light maps once baked.
const Color kLiveAmbient{0.10f, 0.09f, 0.14f, 1};
const Color kOverTheMaps{0.05f, 0.045f, 0.07f, 1};
// The night's exposure (see RenderSettings): the dark room reads as a room at night, the lamp's
// as a warm one, and no side of anyone goes black.
constexpr float kExposure = 1.5f;
constexpr float kShadowLift = 0.25f;
constexpr float kRollOff = 0.2f;

using namespace room;

// A keepsake: the object the ray hits (its collider spans the whole toy), with its parts below.
GameObject& keepsake(Scene& s, std::string name, Vec3 at, Vec3 extent, Vec3 center = Vec3(0)) {
    GameObject& o = make_point(s, std::move(name), nullptr, at);
    BoxCollider& box = o.add<BoxCollider>();
    box.size = extent;
    box.center = center;
    return o;
}

// A stuffed toy where the girl left it, turned by `yaw` from looking south (-z).
GameObject& plush(Scene& s, SceneContent& c, std::string name, Vec3 at, float yaw, Plush kind) {
    GameObject& toy = keepsake(s, std::move(name), at, {0.4f, 0.5f, 0.34f}, {0, 0.25f, 0});
    toy.transform().set_local_euler_angles({0, yaw, 0});
    build_plush(s, c, toy, kind);
    return toy;
}

// A drawing pinned to the south wall, facing the room.
GameObject& drawing(Scene& s, SceneContent& c, std::string name, float x, float y, float tilt) {
    GameObject& o = keepsake(s, name, {x, y, -kDepth / 2 + 0.02f}, {0.62f, 0.62f, 0.04f});
    o.transform().set_local_euler_angles({0, 0, tilt});
    GameObject& paper = make_part(s, c, name + "_kertas", &o, {0, 0, 0}, {0.6f, 0.6f, 0.01f}, kPaper);
    paper.get<MeshRenderer>()->set_materials({c.textured(name)});
    return o;
}

}  // namespace

Room build_room(Scene& s, SceneContent& c) {
    Room r;
    const size_t renderers_before = s.components_of<MeshRenderer>().size();
    GameObject& kamar = s.create("kamar");

    // --- the shell ---
    make_box(s, c, "lantai", &kamar, {0, -0.05f, 0}, {kWidth, 0.1f, kDepth}, kFloor);
    make_box(s, c, "langit_langit", &kamar, {0, kHeight + 0.05f, 0}, {kWidth, 0.1f, kDepth}, kCeiling);
    make_box(s, c, "dinding_selatan", &kamar, {0, kHeight / 2, -kDepth / 2 - 0.05f}, {kWidth, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_timur", &kamar, {kWidth / 2 + 0.05f, kHeight / 2, 0}, {0.1f, kHeight, kDepth}, kWall);
    // The north wall, around the window (1.2 wide, from 0.9 to 2.1 high, centred at x = 0.6).
    const float win_x = 0.6f, win_w = 1.2f, win_lo = 0.9f, win_hi = 2.1f, north = kDepth / 2 + 0.05f;
    const float left_w = win_x - win_w / 2 + kWidth / 2, right_w = kWidth / 2 - (win_x + win_w / 2);
    make_box(s, c, "dinding_utara_kiri", &kamar, {-kWidth / 2 + left_w / 2, kHeight / 2, north},
             {left_w, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_kanan", &kamar, {kWidth / 2 - right_w / 2, kHeight / 2, north},
             {right_w, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_bawah", &kamar, {win_x, win_lo / 2, north}, {win_w, win_lo, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_atas", &kamar, {win_x, (win_hi + kHeight) / 2, north},
             {win_w, kHeight - win_hi, 0.1f}, kWall);
    make_part(s, c, "langit_malam", &kamar, {win_x, (win_lo + win_hi) / 2, north + 0.6f}, {win_w + 1, 2, 0.02f},
              kNight);
    // The west wall, around the door (0.9 wide, 2.05 high, centred at z = 1.2).
    const float door_z = 1.2f, door_w = 0.9f, door_h = 2.05f, west = -kWidth / 2 - 0.05f;
    const float south_w = door_z - door_w / 2 + kDepth / 2, north_w = kDepth / 2 - (door_z + door_w / 2);
    make_box(s, c, "dinding_barat_selatan", &kamar, {west, kHeight / 2, -kDepth / 2 + south_w / 2},
             {0.1f, kHeight, south_w}, kWall);
    make_box(s, c, "dinding_barat_utara", &kamar, {west, kHeight / 2, kDepth / 2 - north_w / 2},
             {0.1f, kHeight, north_w}, kWall);
    make_box(s, c, "dinding_barat_atas", &kamar, {west, (door_h + kHeight) / 2, door_z},
             {0.1f, kHeight - door_h, door_w}, kWall);
    make_box(s, c, "lantai_lorong", &kamar, {west - 1.0f, -0.05f, door_z}, {2, 0.1f, 2}, kFloor);

    // --- the window: the curtain is what the story's trigger is ---
    r.Cube_pemuncul_ayah = &make_box(s, c, "Cube_pemuncul_ayah", nullptr, {win_x, (win_lo + win_hi) / 2, kDepth / 2 - 0.08f},
                                     {win_w + 0.3f, win_hi - win_lo + 0.3f, 0.06f}, kCurtain);
    make_part(s, c, "rel_tirai", &kamar, {win_x, win_hi + 0.2f, kDepth / 2 - 0.08f}, {win_w + 0.5f, 0.04f, 0.04f},
              kWood);
    // The fire, between the window and the night sky, so that nothing hides it.
    r.Cube_pemuncul_cahaya_1 = &make_part(s, c, "Cube_pemuncul_cahaya_1", nullptr,
                                          {win_x, 1.6f, north + 0.35f}, {win_w + 0.6f, 1.6f, 0.02f}, {1.0f, 0.62f, 0.25f, 1});
    r.Cube_pemuncul_cahaya_1->get<MeshRenderer>()->material()->shader = "Unlit";
    r.anim_cc_cahaya = &s.create("anim_cc_cahaya", r.Cube_pemuncul_cahaya_1).add<Animator>();
    // Its light reaches in through the window; the room is the only thing it lights.
    GameObject& glow = make_point(s, "cahaya_bom", &kamar, {win_x, 1.6f, kDepth / 2 + 0.8f});
    Light& bomb = glow.add<Light>();
    bomb.color = {1.0f, 0.58f, 0.25f, 1};
    bomb.range = 9;
    bomb.intensity = 0;
    BombFlash& flash = glow.add<BombFlash>();
    flash.animator = r.anim_cc_cahaya;
    flash.light = &bomb;
    flash.fire = r.Cube_pemuncul_cahaya_1;
    flash.curtain = r.Cube_pemuncul_ayah->get<MeshRenderer>()->material();

    // The night: a little cold light through the curtain, and the dark room's ambient.
    GameObject& moon = make_point(s, "cahaya_bulan", &kamar, {win_x, 1.8f, kDepth / 2 - 0.4f});
    Light& moonlight = moon.add<Light>();
    moonlight.color = {0.45f, 0.55f, 0.95f, 1};
    moonlight.intensity = 0.5f;
    moonlight.range = 6;
    moonlight.baked = true;
    r.cahaya_bulan = &moonlight;
    RenderSettings::of(s).ambient = kLiveAmbient;
    // Seen by eyes used to the dark: the picture a little over its light, the shadows opened.
    RenderSettings::of(s).exposure = kExposure;
    RenderSettings::of(s).shadow_lift = kShadowLift;
    RenderSettings::of(s).roll_off = kRollOff;

    // --- the door, on its hinge at the north edge of the doorway: it opens into the room
    // towards the north wall, out of the way of the girl's view of the doorway ---
    r.pintu = &make_point(s, "pintu", nullptr, {-kWidth / 2, 0, door_z + door_w / 2});
    make_box(s, c, "daun_pintu", r.pintu, {0, door_h / 2, -door_w / 2}, {0.05f, door_h, door_w}, kWood);
    make_part(s, c, "gagang_pintu", r.pintu, {0.05f, 1.0f, -door_w + 0.1f}, {0.04f, 0.04f, 0.08f}, {0.8f, 0.7f, 0.3f, 1});
    r.anim_cc_pintu = &r.pintu->add<Animator>();
    AnimationSteps& door = r.pintu->add<AnimationSteps>();
    door.animator = r.anim_cc_pintu;
    door.steps[0] = {0.4f, {0, 0, 0}};
    door.steps[1] = {1.2f, {0, -35, 0}};   // ajar: Daddy looks in
    door.steps[2] = {1.5f, {0, -100, 0}};  // open: he comes in

    // --- the bed along the east wall ---
    GameObject& bed = make_point(s, "kasur", nullptr, {kWidth / 2 - 0.55f, 0, -1.0f});
    // Solid up to the mattress, so that the toy lying on it can be looked at.
    bed.add<BoxCollider>().size = {1.0f, 0.5f, 2.1f};
    bed.get<BoxCollider>()->center = {0, 0.25f, 0};
    make_part(s, c, "rangka_kasur", &bed, {0, 0.18f, 0}, {1.0f, 0.3f, 2.1f}, kWood);
    make_part(s, c, "seprai", &bed, {0, 0.4f, 0}, {0.94f, 0.16f, 2.0f}, kSheet);
    make_part(s, c, "selimut", &bed, {0, 0.5f, 0.25f}, {0.98f, 0.08f, 1.3f}, kBlanket);
    make_part(s, c, "bantal", &bed, {0, 0.55f, -0.75f}, {0.6f, 0.12f, 0.35f}, {0.95f, 0.93f, 0.88f, 1});
    make_part(s, c, "kepala_kasur", &bed, {0, 0.5f, -1.03f}, {1.0f, 1.0f, 0.06f}, kWood);

    // --- the bedside table and its lamp, north of the bed ---
    make_box(s, c, "meja_kecil", nullptr, {kWidth / 2 - 0.35f, 0.3f, 0.35f}, {0.5f, 0.6f, 0.45f}, kWood);
    r.lampu_kamar = &make_point(s, "lampu_kamar", nullptr, {kWidth / 2 - 0.35f, 0.6f, 0.35f});
    make_part(s, c, "kaki_lampu", r.lampu_kamar, {0, 0.15f, 0}, {0.05f, 0.3f, 0.05f}, kWood);
    GameObject& shade = make_part(s, c, "mesh_lampu", r.lampu_kamar, {0, 0.36f, 0}, {0.26f, 0.2f, 0.26f}, kShade);
    r.mesh_lampu = shade.get<MeshRenderer>();
    GameObject& warm = make_point(s, "cahaya_lampu", r.lampu_kamar, {0, 0.45f, 0});
    Light& lamp = warm.add<Light>();
    lamp.color = {1.0f, 0.78f, 0.48f, 1};
    lamp.range = 7;
    lamp.intensity = 0;
    lamp.baked = true;
    r.cahaya_lampu = &lamp;
    LampLight& lamp_light = warm.add<LampLight>();
    lamp_light.shade = r.mesh_lampu;
    lamp_light.light = &lamp;

    // --- a small rug and a shelf, to give the floor and the south-east corner some life ---
    make_part(s, c, "karpet", &kamar, {-0.2f, 0.005f, 0.1f}, {1.8f, 0.01f, 1.3f}, {0.62f, 0.55f, 0.30f, 1});
    make_box(s, c, "rak_buku", nullptr, {-kWidth / 2 + 0.2f, 0.5f, -1.5f}, {0.35f, 1.0f, 0.9f}, kWood);

    // --- the keepsakes ---
    r.boneka_beruang = &plush(s, c, "boneka_beruang", {kWidth / 2 - 0.4f, 0.55f, -1.75f}, 60, Plush::Bear);
    r.boneka_kelinci = &plush(s, c, "boneka_kelinci", {-kWidth / 2 + 0.2f, 1.02f, -1.5f}, -90, Plush::Bunny);
    r.gambar_1 = &drawing(s, c, "gambar_1", -1.3f, 1.45f, 3);
    r.gambar_2 = &drawing(s, c, "gambar_2", -0.35f, 1.55f, -2);
    r.gambar_3 = &drawing(s, c, "gambar_3", 0.6f, 1.45f, 2);

    // --- where people stand ---
    r.player_start = {0.4f, 0.0f, -0.9f};
    r.in_the_doorway = {-kWidth / 2 - 0.3f, 0.0f, door_z - 0.15f};
    r.lok[0] = {kWidth / 2 - 0.95f, 0, 0.45f};  // by the lamp
    r.lok[1] = {-0.9f, 0, 0.9f};                // in the room, where he waits for the talk
    r.lok[2] = {0.0f, 0, 1.5f};                 // on the way to the window
    r.lok[3] = {0.55f, 0, 1.75f};               // under the window, where he sits
    r.sitting_looks_at = {0.4f, 0.6f, -0.9f};

    // What never moves is baked: all but the door, what is drawn unlit and the toys, whose
    // round shapes take the light probes as what moves does (they still shade the maps).
    const auto& renderers = s.components_of<MeshRenderer>();
    const Transform* unbaked[] = {&r.pintu->transform(), &r.boneka_beruang->transform(), &r.boneka_kelinci->transform()};
    for (size_t i = renderers_before; i < renderers.size(); ++i) {
        MeshRenderer* m = renderers[i];
        bool under = false;
        for (const Transform* t = &m->transform(); t; t = t->parent())
            for (const Transform* u : unbaked) under = under || t == u;
        if (!under && m->material() && m->material()->shader != "Unlit") r.baked_renderers.push_back(m);
    }
    return r;
}

RoomLightmaps use_baked_light(Scene& s, Room& room) {
    RoomLightmaps maps;
    const char* layout = "lightmaps/layout.txt";
    const std::string path = Assets::path(layout);
    std::string error;
    if (path.empty()) error = std::string(layout) + " is missing";
    if (error.empty() && !load_room_lightmaps(path, room.baked_renderers, maps, error)) maps = RoomLightmaps{};
    if (!error.empty()) {
        s.engine().warn("light maps: " + error + "; the room has live lights only");
        return maps;
    }
    for (const std::string& name : maps.stale)
        s.engine().warn("light maps: no fitting place for " + name + " (bake again); it has live lights");
    // The maps hold the room's ambient too, darker in the corners, and the probes what moves
    // gets; a little more over the maps keeps their darkest corners from black.
    RenderSettings::of(s).ambient = kOverTheMaps;
    std::vector<LightmapData> dark;
    for (size_t i = 0; i < maps.dark_dir.size(); ++i) dark.push_back({maps.dark_color[i], maps.dark_dir[i]});
    RenderSettings::of(s).set_lightmaps(std::move(dark));
    RenderSettings::of(s).set_light_probes(maps.dark_probes);
    // Each baked part has a mesh of its own now; merge the ones that draw alike. Not the lamp's
    // shade (its material is swapped) nor the curtain (the bomb light changes its glow).
    std::vector<MeshRenderer*> still;
    for (MeshRenderer* r : room.baked_renderers)
        if (r->lightmap_index >= 0 && r != room.mesh_lampu && &r->game_object() != room.Cube_pemuncul_ayah)
            still.push_back(r);
    batch_still_renderers(s, still);
    return maps;
}

}  // namespace kamar
