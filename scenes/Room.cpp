// The bedroom. x runs from the door wall (west, -x) to the bed wall (east, +x), z from the
// drawings' wall (south, -z) to the window (north, +z); the floor is y = 0.
#include "scenes/Room.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/Assets.h"
#include "platform/Engine.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/Layers.h"
#include "platform/render/Gltf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Lighting.h"
#include "scenes/AnimationSteps.h"
#include "scenes/HallSpill.h"
#include "scenes/RoomLightmaps.h"
#include "scenes/RoomLights.h"
#include "scenes/Plush.h"
#include "scenes/Props.h"
#include "scenes/SceneContent.h"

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
// A bomb's fire, a deep orange that the lamp's yellow does not drown: its light through the
// window and the baked bomb set take it. The picture's lift of dark tones (see kShadowLift)
// pales a colour's weaker channels, so it is redder here than it shows; on the lilac walls,
// whose blue is their strongest channel, a redder fire would read pink.
const Color kFire{1.0f, 0.56f, 0.08f, 1};
const Color kShade{0.93f, 0.84f, 0.64f, 1};
const Color kPaper{0.97f, 0.95f, 0.90f, 1};
// The ambient of a room lit only live, and what is left of it over the light maps once baked.
const Color kLiveAmbient{0.10f, 0.09f, 0.14f, 1};
const Color kOverTheMaps{0.05f, 0.045f, 0.07f, 1};
// The night's exposure (see RenderSettings): the dark room reads as a room at night, the lamp's
// as a warm one, and no side of anyone goes black.
constexpr float kExposure = 1.3f;
constexpr float kShadowLift = 1.0f;
constexpr float kRollOff = 0.2f;

// Solid where the player walks, seen by nothing: no picture, no ray.
void unseen_wall(Scene& s, const char* name, Vec3 at, Vec3 size) {
    GameObject& o = make_point(s, name, nullptr, at);
    o.add<BoxCollider>().size = size;
    o.set_layer(kIgnoreRaycastLayer);
}

using namespace room;

// A model of the room (assets/models/NAME.glb), read once; a missing one is said once and its
// place stays empty.
const GltfModel* room_model(Scene& s, const char* name) {
    std::string error;
    auto model = GltfModel::shared(std::string("models/") + name + ".glb", error, picture_read(s));
    static std::vector<std::string> told;
    if (!model && std::find(told.begin(), told.end(), name) == told.end()) {
        told.push_back(name);
        s.engine().warn(error + "; the room goes without it");
    }
    return model.get();
}

// The whole model under a new point; returns the point (nullptr without the model).
GameObject* place_model(Scene& s, const char* model, const char* name, GameObject* parent, Vec3 at, float yaw = 0) {
    const GltfModel* m = room_model(s, model);
    if (!m) return nullptr;
    GameObject& o = make_point(s, name, parent, at);
    o.transform().set_local_euler_angles({0, yaw, 0});
    m->instantiate(s, &o);
    // The light-map layout knows each drawn part by its name: a node that only carries its named
    // parent's mesh goes by the parent's, and a mesh's second and later parts (one a material)
    // by its name and their number.
    std::map<std::string, int> seen;
    for (MeshRenderer* r : s.components_of<MeshRenderer>()) {
        GameObject& part = r->game_object();
        if (!part.transform().is_child_of(o.transform()) || &part == &o) continue;
        if (part.name().empty() && part.transform().parent())
            part.set_name(part.transform().parent()->game_object().name());
        if (const int n = seen[part.name()]++) part.set_name(part.name() + "_" + std::to_string(n + 1));
    }
    return &o;
}

// A box part drawn with a texture that repeats every `metres` over each face, as the face's own
// size in the world has it (a wall's paper, a floor's boards), instead of once a face.
void repeat_texture(GameObject& o, SceneContent& c, const char* texture, float metres) {
    MeshRenderer& r = *o.get<MeshRenderer>();
    const Vec3 size = o.transform().local_scale();
    auto mesh = std::make_shared<Mesh>(*Mesh::box());
    for (Vertex& v : mesh->vertices) {
        const Vec3 p = v.position * size / metres;
        const Vec3 n = glm::abs(v.normal);
        // Sides: along the wall and down it (pictures stand upright); top and bottom: x and z.
        if (n.y > 0.5f)
            v.uv = {p.x, p.z};
        else
            v.uv = {n.x > 0.5f ? p.z * v.normal.x : -p.x * v.normal.z, -p.y};
        v.uv2 = v.uv;
    }
    mesh->changed();
    r.mesh = mesh;
    r.set_materials({c.textured(texture)});
}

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

// The openings, where the walls leave room for them and what stands in them.
// The window in the north wall: 1.2 wide, from 0.9 to 2.1 high, centred at x = 0.6.
constexpr float kWinX = 0.6f, kWinW = 1.2f, kWinLo = 0.9f, kWinHi = 2.1f, kNorth = kDepth / 2 + 0.05f;
// The door in the west wall: 0.9 wide, 2.05 high, centred at z = 1.2.
constexpr float kDoorZ = 1.2f, kDoorW = 0.9f, kDoorH = 2.05f, kWest = -kWidth / 2 - 0.05f;
// The hallway behind it: 1.3 wide, from z = -1.6 to 4.2, its lamp north of the door.
constexpr float kHallW = 1.3f, kHallSouth = -1.6f, kHallNorth = 4.2f, kHallLampZ = 3.0f;

// Floor, ceiling and the papered walls round the window and the door, and the night sky.
void build_shell(Scene& s, SceneContent& c, GameObject& kamar) {
    make_box(s, c, "lantai", &kamar, {0, -0.05f, 0}, {kWidth, 0.1f, kDepth}, kFloor);
    make_box(s, c, "langit_langit", &kamar, {0, kHeight + 0.05f, 0}, {kWidth, 0.1f, kDepth}, kCeiling);
    make_box(s, c, "dinding_selatan", &kamar, {0, kHeight / 2, -kDepth / 2 - 0.05f}, {kWidth, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_timur", &kamar, {kWidth / 2 + 0.05f, kHeight / 2, 0}, {0.1f, kHeight, kDepth}, kWall);
    // The north wall, around the window.
    const float left_w = kWinX - kWinW / 2 + kWidth / 2, right_w = kWidth / 2 - (kWinX + kWinW / 2);
    make_box(s, c, "dinding_utara_kiri", &kamar, {-kWidth / 2 + left_w / 2, kHeight / 2, kNorth},
             {left_w, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_kanan", &kamar, {kWidth / 2 - right_w / 2, kHeight / 2, kNorth},
             {right_w, kHeight, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_bawah", &kamar, {kWinX, kWinLo / 2, kNorth}, {kWinW, kWinLo, 0.1f}, kWall);
    make_box(s, c, "dinding_utara_atas", &kamar, {kWinX, (kWinHi + kHeight) / 2, kNorth},
             {kWinW, kHeight - kWinHi, 0.1f}, kWall);
    make_part(s, c, "langit_malam", &kamar, {kWinX, (kWinLo + kWinHi) / 2, kNorth + 0.6f}, {kWinW + 1, 2, 0.02f},
              kNight);
    // The west wall, around the door.
    const float south_w = kDoorZ - kDoorW / 2 + kDepth / 2, north_w = kDepth / 2 - (kDoorZ + kDoorW / 2);
    make_box(s, c, "dinding_barat_selatan", &kamar, {kWest, kHeight / 2, -kDepth / 2 + south_w / 2},
             {0.1f, kHeight, south_w}, kWall);
    make_box(s, c, "dinding_barat_utara", &kamar, {kWest, kHeight / 2, kDepth / 2 - north_w / 2},
             {0.1f, kHeight, north_w}, kWall);
    make_box(s, c, "dinding_barat_atas", &kamar, {kWest, (kDoorH + kHeight) / 2, kDoorZ},
             {0.1f, kHeight - kDoorH, kDoorW}, kWall);
    for (const char* wall : {"dinding_selatan", "dinding_timur", "dinding_utara_kiri", "dinding_utara_kanan",
                             "dinding_utara_bawah", "dinding_utara_atas", "dinding_barat_selatan", "dinding_barat_utara",
                             "dinding_barat_atas"})
        repeat_texture(*s.find_any(wall), c, "tapet", 0.9f);
    repeat_texture(*s.find_any("lantai"), c, "lantai_kayu", 1.2f);
}

// The hallway behind the door, running north and south: its floor, far wall, ends and ceiling,
// papered in another colour above a wooden dado, a picture across from the door and a ceiling
// lamp towards its north end, out of sight of the bed, whose faint warm light is baked into it.
// Sets the room's hallway lamp.
void build_hallway(Scene& s, SceneContent& c, GameObject& kamar, Room& r) {
    const float in = kWest - 0.05f, out = in - kHallW, mid = (in + out) / 2;
    const float length = kHallNorth - kHallSouth, along = (kHallNorth + kHallSouth) / 2;
    const Color kHallWall{0.72f, 0.62f, 0.50f, 1};  // warm ochre paper
    make_box(s, c, "lantai_lorong", &kamar, {mid, -0.05f, along}, {kHallW, 0.1f, length}, kFloor);
    make_box(s, c, "langit_lorong", &kamar, {mid, kHeight + 0.05f, along}, {kHallW, 0.1f, length}, kCeiling);
    make_box(s, c, "dinding_lorong_barat", &kamar, {out - 0.05f, kHeight / 2, along}, {0.1f, kHeight, length}, kHallWall);
    make_box(s, c, "dinding_lorong_selatan", &kamar, {mid, kHeight / 2, kHallSouth - 0.05f}, {kHallW, kHeight, 0.1f},
             kHallWall);
    make_box(s, c, "dinding_lorong_utara", &kamar, {mid, kHeight / 2, kHallNorth + 0.05f}, {kHallW, kHeight, 0.1f},
             kHallWall);
    // Beyond the room's north wall the hallway has a wall of its own on the east.
    const float past = kHallNorth - kDepth / 2;
    make_box(s, c, "dinding_lorong_timur", &kamar, {in + 0.05f, kHeight / 2, kDepth / 2 + past / 2},
             {0.1f, kHeight, past}, kHallWall);
    repeat_texture(*s.find_any("lantai_lorong"), c, "lantai_kayu", 1.2f);
    for (const char* wall : {"dinding_lorong_barat", "dinding_lorong_selatan", "dinding_lorong_utara", "dinding_lorong_timur"}) {
        GameObject& w = *s.find_any(wall);
        repeat_texture(w, c, "tapet", 0.9f);
        w.get<MeshRenderer>()->material()->color = kHallWall;
    }
    // The dado along the far wall and along the bedroom's side of it, round the doorway.
    const float dado = 0.9f;
    auto panel = [&](const char* name, float x, float z0, float z1) {
        repeat_texture(make_part(s, c, name, &kamar, {x, dado / 2, (z0 + z1) / 2}, {0.02f, dado, z1 - z0}, kWood), c,
                       "kayu", 0.6f);
    };
    panel("lis_lorong_barat", out + 0.01f, kHallSouth, kHallNorth);
    panel("lis_lorong_timur_selatan", in - 0.01f, kHallSouth, kDoorZ - kDoorW / 2);
    panel("lis_lorong_timur_utara", in - 0.01f, kDoorZ + kDoorW / 2, kHallNorth);
    // The frame round the doorway on the hallway's side.
    const Color kFrame{0.4f, 0.27f, 0.17f, 1};
    for (float side : {-1.0f, 1.0f})
        make_part(s, c, side < 0 ? "kusen_lorong_selatan" : "kusen_lorong_utara", &kamar,
                  {in - 0.02f, kDoorH / 2, kDoorZ + side * (kDoorW / 2 + 0.04f)}, {0.04f, kDoorH, 0.08f}, kFrame);
    make_part(s, c, "kusen_lorong_atas", &kamar, {in - 0.02f, kDoorH + 0.04f, kDoorZ}, {0.04f, 0.08f, kDoorW + 0.16f},
              kFrame);
    // A family picture across from the door, a little north of it, in a dark frame.
    const Vec3 picture{out + 0.02f, 1.5f, kDoorZ + 0.75f};
    make_part(s, c, "bingkai_foto_lorong", &kamar, picture, {0.03f, 0.5f, 0.62f}, {0.22f, 0.14f, 0.09f, 1});
    GameObject& photo = make_part(s, c, "foto_lorong", &kamar, picture + Vec3(0.02f, 0, 0), {0.02f, 0.4f, 0.52f}, kPaper);
    photo.get<MeshRenderer>()->set_materials({c.textured("mat_foto_01")});
    // The lamp: a round shade on the ceiling, drawn glowing; its light is baked.
    r.hall_lamp = {mid, kHeight - 0.25f, kHallLampZ};
    r.hall_lamp_color = {1.0f, 0.74f, 0.42f, 1};
    r.hall_lamp_power = 3.5f;
    GameObject& shade = make_part(s, c, "lampu_lorong", &kamar, {mid, kHeight - 0.04f, kHallLampZ}, {0.26f, 0.08f, 0.26f},
                                  {1.0f, 0.86f, 0.62f, 1});
    shade.get<MeshRenderer>()->material()->shader = "Unlit";
}

// The doorway's frame and what keeps the girl in.
void build_doorway(Scene& s, SceneContent& c, GameObject& kamar) {
    // The frame round the doorway, a little proud of the wall.
    const Color kFrame{0.4f, 0.27f, 0.17f, 1};
    for (float side : {-1.0f, 1.0f})
        make_part(s, c, side < 0 ? "kusen_pintu_selatan" : "kusen_pintu_utara", &kamar,
                                  {-kWidth / 2 + 0.01f, kDoorH / 2, kDoorZ + side * (kDoorW / 2 + 0.04f)},
                                  {0.05f, kDoorH, 0.08f}, kFrame);
    make_part(s, c, "kusen_pintu_atas", &kamar, {-kWidth / 2 + 0.01f, kDoorH + 0.04f, kDoorZ},
                              {0.05f, 0.08f, kDoorW + 0.16f}, kFrame);
    // The girl stays in her room: the open doorway holds her back (Daddy walks through, the
    // ray looks through).
    unseen_wall(s, "batas_pintu", {kWest, kDoorH / 2, kDoorZ}, {0.1f, kDoorH, kDoorW});
}

// The window: the curtain (the story's trigger), its frame, the fire outside and the bomb
// light it throws in. Sets the room's curtain, fire, fire animator and bomb light.
void build_window(Scene& s, SceneContent& c, GameObject& kamar, Room& r) {
    r.Cube_pemuncul_ayah = &make_box(s, c, "Cube_pemuncul_ayah", nullptr, {kWinX, (kWinLo + kWinHi) / 2, kDepth / 2 - 0.08f},
                                     {kWinW + 0.3f, kWinHi - kWinLo + 0.3f, 0.06f}, kCurtain);
    // Its folds and rod from the curtain's model, in the trigger box's own (scaled) frame, so
    // the box keeps its collider and its material (which the bomb light makes glow).
    if (const GltfModel* m = room_model(s, "tirai")) {
        const Vec3 box = r.Cube_pemuncul_ayah->transform().local_scale();
        const Mat4 into_box = glm::scale(Mat4(1), 1.0f / box);
        MaterialRef cloth;
        if (auto folds = m->placed_mesh("tirai", &cloth)) {
            MeshRenderer& curtain = *r.Cube_pemuncul_ayah->get<MeshRenderer>();
            curtain.mesh = MeshBuilder().add(*folds, into_box).build("tirai");
            Material& mat = *curtain.material();
            mat.texture = cloth ? cloth->texture : nullptr;
            mat.color = {0.85f, 0.85f, 0.9f, 1};
        }
        if (auto rod = m->placed_mesh("rel_tirai"))
            make_shape(s, "rel_tirai", &kamar, r.Cube_pemuncul_ayah->transform().local_position(), rod,
                       c.material("mat_rel_tirai", kWood));
    }
    // The window's frame, round the curtain.
    for (float side : {-1.0f, 1.0f})
        make_part(s, c, side < 0 ? "kusen_jendela_kiri" : "kusen_jendela_kanan", &kamar,
                                  {kWinX + side * (kWinW / 2 + 0.24f), (kWinLo + kWinHi) / 2, kNorth - 0.06f},
                                  {0.08f, kWinHi - kWinLo + 0.5f, 0.03f}, kWood);
    // The fire, between the window and the night sky, so that nothing hides it.
    r.Cube_pemuncul_cahaya_1 = &make_part(s, c, "Cube_pemuncul_cahaya_1", nullptr,
                                          {kWinX, 1.6f, kNorth + 0.35f}, {kWinW + 0.6f, 1.6f, 0.02f}, kFire);
    r.Cube_pemuncul_cahaya_1->get<MeshRenderer>()->material()->shader = "Unlit";
    r.anim_cc_cahaya = &s.create("anim_cc_cahaya", r.Cube_pemuncul_cahaya_1).add<Animator>();
    // Its light comes in through the window; the room is the only thing it lights. The maps
    // hold what it lights of the still room, so live it lights what moves and the curtain: it
    // stands a little inside, above the curtain's middle, so that the cloth it shines through
    // shows its folds in the fire's light, each turned more or less towards it.
    GameObject& glow = make_point(s, "cahaya_bom", &kamar, {kWinX, 1.9f, kDepth / 2 - 0.4f});
    Light& bomb = glow.add<Light>();
    r.cahaya_bom = &bomb;
    bomb.color = kFire;
    bomb.range = 9;
    bomb.intensity = 0;
    BombFlash& flash = glow.add<BombFlash>();
    flash.animator = r.anim_cc_cahaya;
    flash.light = &bomb;
    flash.fire = r.Cube_pemuncul_cahaya_1;
    flash.fire_color = kFire;
    // The blue cloth gives way to the fire behind it: it takes the fire's orange, lit in its
    // folds by the light above, over a glow of the same orange that keeps their shadowed sides
    // from going dark.
    flash.curtain_tint = {1.0f, 0.45f, 0.12f, 1};
    flash.curtain_glow = {0.65f, 0.19f, 0.025f, 1};
    // The baked bomb set at the flash's top, stronger than the lamp's light on the walls, so
    // that the fire reads as fire on them and not as a pink lamp.
    flash.maps_gain = 2.0f;
    flash.curtain = r.Cube_pemuncul_ayah->get<MeshRenderer>()->material();
    flash.curtain_rest = {0.035f, 0.045f, 0.09f, 1};  // the night sky through the cloth
}

// The night: a little cold light through the curtain, and the dark room's ambient and exposure.
// Sets the room's moonlight.
void build_night(Scene& s, GameObject& kamar, Room& r) {
    GameObject& moon = make_point(s, "cahaya_bulan", &kamar, {kWinX, 1.8f, kDepth / 2 - 0.4f});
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
}

// The door, on its hinge at the north edge of the doorway: it opens into the room towards the
// north wall, out of the way of the girl's view of the doorway. Sets the room's door and its
// animator.
void build_door(Scene& s, SceneContent& c, Room& r) {
    r.pintu = &make_point(s, "pintu", nullptr, {-kWidth / 2, 0, kDoorZ + kDoorW / 2});
    repeat_texture(make_box(s, c, "daun_pintu", r.pintu, {0, kDoorH / 2, -kDoorW / 2}, {0.05f, kDoorH, kDoorW}, kWood), c,
                   "kayu", 0.6f);
    make_part(s, c, "gagang_pintu", r.pintu, {0.05f, 1.0f, -kDoorW + 0.1f}, {0.04f, 0.04f, 0.08f}, {0.8f, 0.7f, 0.3f, 1});
    r.anim_cc_pintu = &r.pintu->add<Animator>();
    AnimationSteps& door = r.pintu->add<AnimationSteps>();
    door.animator = r.anim_cc_pintu;
    door.steps[0] = {0.4f, {0, 0, 0}};
    door.steps[1] = {1.2f, {0, -35, 0}};   // ajar: Daddy looks in
    door.steps[2] = {1.5f, {0, -100, 0}};  // open: he comes in
}

// The hallway's light on the floor inside the open door, under the door's hinge's control.
void build_spill(Scene& s, SceneContent& c, GameObject& kamar, Room& r) {
    const Vec2 lo{-kWidth / 2, -kDepth / 2}, hi{-0.4f, kDoorZ + kDoorW / 2};
    HallSpill::Light l;
    l.lamp = r.hall_lamp;
    l.power = r.hall_lamp_power;
    l.wall_x = kWest;
    l.z0 = kDoorZ - kDoorW / 2;
    l.z1 = kDoorZ + kDoorW / 2;
    l.top = kDoorH;
    // The floor shows its light as the light maps do, times the night's exposure.
    constexpr float kGain = 1.3f * 1.6f;
    GameObject& spill = make_part(s, c, "cahaya_lorong_di_lantai", &kamar, {(lo.x + hi.x) / 2, 0.004f, (lo.y + hi.y) / 2},
                                  {hi.x - lo.x, 0.002f, hi.y - lo.y}, r.hall_lamp_color);
    MeshRenderer& patch = *spill.get<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>(*Mesh::box());
    for (Vertex& v : mesh->vertices) v.uv = {v.position.x + 0.5f, v.position.z + 0.5f};
    mesh->changed();
    patch.mesh = mesh;
    Material& m = *patch.material();
    m.shader = "Unlit";
    m.texture = HallSpill::spill_picture(l, lo, hi, 64, 128, kGain);
    m.color = {kFloor.r * r.hall_lamp_color.r, kFloor.g * r.hall_lamp_color.g, kFloor.b * r.hall_lamp_color.b, 0};
    HallSpill& follow = spill.add<HallSpill>();
    follow.door = &r.pintu->transform();
    follow.patch = &patch;
}

// The bed along the east wall.
void build_bed(Scene& s, SceneContent& c) {
    GameObject& bed = make_point(s, "kasur", nullptr, {kWidth / 2 - 0.55f, 0, -1.0f});
    // Solid up to the mattress, so that the toy lying on it can be looked at.
    bed.add<BoxCollider>().size = {1.0f, 0.5f, 2.1f};
    bed.get<BoxCollider>()->center = {0, 0.25f, 0};
    // Its frame, sheet, draped quilt and pillow from the bed's model (the headboard at -z).
    GameObject* bed_model = place_model(s, "kasur", "model_kasur", &bed, {0, 0, 0});
    if (!bed_model) {
        make_part(s, c, "rangka_kasur", &bed, {0, 0.18f, 0}, {1.0f, 0.3f, 2.1f}, kWood);
        make_part(s, c, "seprai", &bed, {0, 0.4f, 0}, {0.94f, 0.16f, 2.0f}, kSheet);
        make_part(s, c, "selimut", &bed, {0, 0.5f, 0.25f}, {0.98f, 0.08f, 1.3f}, kBlanket);
    }
    // The gap between the bed's head and the wall is narrower than the girl: filled, so that
    // nothing pushes her in and holds her up there.
    const float bed_head = -1.0f - 2.1f / 2, south_inner = -kDepth / 2;
    unseen_wall(s, "isi_celah_kasur", {kWidth / 2 - 0.55f, kHeight / 2, (bed_head + south_inner) / 2},
                {1.0f, kHeight, bed_head - south_inner});
}

// The bedside table and its lamp, north of the bed. Sets the room's lamp, its shade and its
// light.
void build_lamp(Scene& s, SceneContent& c, Room& r) {
    repeat_texture(make_box(s, c, "meja_kecil", nullptr, {kWidth / 2 - 0.35f, 0.3f, 0.35f}, {0.5f, 0.6f, 0.45f}, kWood), c,
                   "kayu", 0.5f);
    r.lampu_kamar = &make_point(s, "lampu_kamar", nullptr, {kWidth / 2 - 0.35f, 0.6f, 0.35f});
    GameObject& shade = make_part(s, c, "mesh_lampu", r.lampu_kamar, {0, 0.36f, 0}, {0.26f, 0.2f, 0.26f}, kShade);
    r.mesh_lampu = shade.get<MeshRenderer>();
    // The turned foot and the linen shade from the lamp's model; the shade keeps its renderer,
    // whose first slot the story swaps lit and unlit.
    if (const GltfModel* m = room_model(s, "lampu")) {
        if (auto foot = m->placed_mesh("kaki_lampu")) make_shape(s, "kaki_lampu", r.lampu_kamar, {}, foot, c.material("mat_kaki_lampu", kWood));
        if (auto cone = m->placed_mesh("mesh_lampu")) {
            shade.transform().set_local_position({});
            shade.transform().set_local_scale(Vec3(1));
            r.mesh_lampu->mesh = cone;
        }
    } else {
        make_part(s, c, "kaki_lampu", r.lampu_kamar, {0, 0.15f, 0}, {0.05f, 0.3f, 0.05f}, kWood);
    }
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
}

// A small rug and a shelf, to give the floor and the south-east corner some life, and the
// wardrobe.
void build_furniture(Scene& s, SceneContent& c, GameObject& kamar) {
    GameObject& rug = make_part(s, c, "karpet", &kamar, {-0.2f, 0.005f, 0.1f}, {1.8f, 0.01f, 1.3f}, {0.62f, 0.55f, 0.30f, 1});
    rug.get<MeshRenderer>()->set_materials({c.textured("karpet")});
    repeat_texture(make_box(s, c, "rak_buku", nullptr, {-kWidth / 2 + 0.2f, 0.5f, -1.5f}, {0.35f, 1.0f, 0.9f}, kWood), c,
                   "kayu", 0.5f);
    // A wardrobe against the north wall, between the window and the east wall, its doors to the room.
    if (GameObject* wardrobe = place_model(s, "lemari", "lemari", nullptr, {kWidth / 2 - 0.58f, 0, kDepth / 2 - 0.31f}, 180)) {
        BoxCollider& solid = wardrobe->add<BoxCollider>();
        solid.size = {1.05f, 1.9f, 0.6f};
        solid.center = {0, 0.95f, 0};
    }
}

// The two stuffed toys and the three drawings the girl can look at. Sets the room's keepsakes.
void build_keepsakes(Scene& s, SceneContent& c, Room& r) {
    r.boneka_beruang = &plush(s, c, "boneka_beruang", {kWidth / 2 - 0.4f, 0.55f, -1.75f}, 120, Plush::Bear);
    r.boneka_kelinci = &plush(s, c, "boneka_kelinci", {-kWidth / 2 + 0.2f, 1.02f, -1.5f}, -90, Plush::Bunny);
    r.gambar_1 = &drawing(s, c, "gambar_1", -1.3f, 1.45f, 3);
    r.gambar_2 = &drawing(s, c, "gambar_2", -0.35f, 1.55f, -2);
    r.gambar_3 = &drawing(s, c, "gambar_3", 0.6f, 1.45f, 2);
}

// Where people stand: the girl's start, the doorway and Daddy's walking points.
void mark_standing_places(Room& r) {
    r.player_start = {0.4f, 0.0f, -0.9f};
    r.in_the_doorway = {-kWidth / 2 - 0.3f, 0.0f, kDoorZ - 0.15f};
    r.lok[0] = {kWidth / 2 - 0.95f, 0, 0.45f};  // by the lamp
    r.lok[1] = {-0.9f, 0, 0.9f};                // in the room, where he waits for the talk
    // He passes the third on his way to the fourth and walks towards the fourth from the
    // north-west, clear of the first's volume (which would stop him by the lamp again); he
    // stops as he touches the fourth's volume, half a metre short of its middle, beside the
    // bed, and sits down backwards onto its edge there, facing the girl.
    r.lok[2] = {0.5f, 0, 0.5f};                      // on the rug, on his way
    r.lok[3] = {kWidth / 2 - 0.9f, 0, -1.086f};      // beyond the bed's side: he stops short of it
    r.sitting_looks_at = {0.4f, 0.6f, -0.9f};
}

// What never moves is baked: all the room's renderers from `first` on but the door, what is
// drawn unlit, the toys (whose round shapes take the light probes as what moves does), the
// lamp's shade (lit and unlit in turn) and the curtain's folds (the bomb light makes them
// glow), which are lit live as Daddy is. The models' rounded pieces come with light-map
// layouts of their own; boxes get theirs from the unwrap.
std::vector<MeshRenderer*> still_renderers(Scene& s, SceneContent& c, const Room& r, size_t first) {
    std::vector<MeshRenderer*> still;
    const auto& renderers = s.components_of<MeshRenderer>();
    auto from_model = [&](const MeshRenderer* m) {
        if (m == r.mesh_lampu || &m->game_object() == r.Cube_pemuncul_ayah) return m->mesh != c.unit_box();
        return !m->mesh || (m->mesh->name != "box" && !m->mesh->lightmap_uv);
    };
    const Transform* unbaked[] = {&r.pintu->transform(), &r.boneka_beruang->transform(), &r.boneka_kelinci->transform()};
    for (size_t i = first; i < renderers.size(); ++i) {
        MeshRenderer* m = renderers[i];
        bool under = false;
        for (const Transform* t = &m->transform(); t; t = t->parent())
            for (const Transform* u : unbaked) under = under || t == u;
        if (!under && m->material() && m->material()->shader != "Unlit" && !from_model(m)) still.push_back(m);
    }
    return still;
}

}  // namespace

Room build_room(Scene& s, SceneContent& c) {
    Room r;
    const size_t renderers_before = s.components_of<MeshRenderer>().size();
    GameObject& kamar = s.create("kamar");
    build_shell(s, c, kamar);
    build_hallway(s, c, kamar, r);
    build_doorway(s, c, kamar);
    build_window(s, c, kamar, r);
    build_night(s, kamar, r);
    build_door(s, c, r);
    build_spill(s, c, kamar, r);
    build_bed(s, c);
    build_lamp(s, c, r);
    build_furniture(s, c, kamar);
    build_keepsakes(s, c, r);
    mark_standing_places(r);
    r.baked_renderers = still_renderers(s, c, r, renderers_before);
    return r;
}

RoomLightmaps use_baked_light(Scene& s, Room& room) {
    RoomLightmaps maps;
    const char* layout = "lightmaps/layout.txt";
    const std::string path = Assets::path(layout);
    std::string error;
    if (path.empty()) error = std::string(layout) + " is missing";
    if (error.empty() && !load_room_lightmaps(path, room.baked_renderers, maps, error,
                                              s.engine().headless() ? Texture::Read::size_only : Texture::Read::pixels)) maps = RoomLightmaps{};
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
    for (size_t i = 0; i < maps.dark_dir.size(); ++i)
        dark.push_back({maps.dark_color[i], maps.dark_dir[i]});
    RenderSettings::of(s).set_flash_maps(maps.flash_color);
    // With the bomb light in the maps, it lights live only what they do not hold.
    if (std::any_of(maps.flash_color.begin(), maps.flash_color.end(), [](const auto& t) { return bool(t); }))
        room.cahaya_bom->moving_only = true;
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
