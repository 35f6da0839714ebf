// Frame time of a furnished room against an empty frame (clear and swap) on the same 1280×720
// window. Read the counters: empty_ms and room_ms are medians, ratio = room / empty.
// Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench (or under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/bench/bench_window.h"

using namespace kamar;

namespace {

MeshRenderer& put(Scene& s, std::shared_ptr<Mesh> mesh, MaterialRef m, Vec3 at, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
    GameObject& o = s.create("prop");
    o.transform().set_position(at);
    o.transform().set_euler_angles(euler);
    o.transform().set_local_scale(scale);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.set_material(std::move(m));
    r.lightmap_index = 0;
    r.lightmap_scale_offset = Vec4(0.5f, 0.5f, 0.25f, 0.25f);
    return r;
}

std::shared_ptr<Texture> baked_map(bool direction) {
    auto t = Texture::solid({0, 0, 0, 1}, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float u = float(x) / 255.0f, v = float(y) / 255.0f;
            t->set_pixel(x, y, direction ? Color{0.5f, 0.8f, 0.4f, 0.7f} : Color{0.6f + 0.3f * u, 0.5f + 0.2f * v, 0.35f, 1});
        }
    return t;
}

// A child's bedroom: floor, walls and ceiling, a bed, a wardrobe, a desk with a chair, shelves
// with books and toys, a lamp, a window with curtains. About sixty renderers, nine materials.
void furnished_room(Scene& s) {
    GameObject& cam = s.create("cameranya");
    cam.add<Camera>().background = {0, 0, 0, 1};
    cam.transform().set_position({0, 1.5f, 0});
    cam.transform().set_euler_angles({10, 15, 0});
    RenderSettings::of(s).set_lightmaps({{baked_map(false), baked_map(true)}});
    GameObject& lamp_light = s.create("penyinar_ayah");
    lamp_light.transform().set_position({1, 2.2f, 1});
    lamp_light.add<Light>().range = 6;

    auto mat = [](const char* name, Color c) { return std::make_shared<Material>(name, c); };
    auto wall = mat("wall", {0.8f, 0.75f, 0.7f, 1}), floor = mat("floor", {0.5f, 0.35f, 0.2f, 1}),
         wood = mat("wood", {0.55f, 0.35f, 0.2f, 1}), sheet = mat("sheet", {0.85f, 0.85f, 0.95f, 1}),
         cloth = mat("curtain", {0.6f, 0.2f, 0.25f, 1}), book_a = mat("book_a", {0.2f, 0.4f, 0.7f, 1}),
         book_b = mat("book_b", {0.8f, 0.6f, 0.1f, 1}), toy = mat("toy", {0.9f, 0.5f, 0.6f, 1}),
         lamp = mat("mat_lampu_nyala", {1, 0.95f, 0.8f, 1});
    lamp->emission = {0.8f, 0.7f, 0.4f, 1};
    auto box = Mesh::box(), cyl = Mesh::cylinder(0.5f, 1, 16), ball = Mesh::sphere(0.5f, 16, 8),
         plane = Mesh::plane({1, 1});

    put(s, plane, floor, {0, 0, 2}, {0, 0, 0}, {5, 1, 5});
    put(s, plane, wall, {0, 2.8f, 2}, {180, 0, 0}, {5, 1, 5});
    put(s, box, wall, {0, 1.4f, 4.5f}, {0, 0, 0}, {5, 2.8f, 0.1f});
    put(s, box, wall, {-2.5f, 1.4f, 2}, {0, 0, 0}, {0.1f, 2.8f, 5});
    put(s, box, wall, {2.5f, 1.4f, 2}, {0, 0, 0}, {0.1f, 2.8f, 5});
    put(s, box, wall, {0, 1.4f, -0.5f}, {0, 0, 0}, {5, 2.8f, 0.1f});
    // Bed: frame, mattress, pillow, four legs.
    put(s, box, wood, {-1.5f, 0.3f, 3}, {0, 0, 0}, {1.2f, 0.2f, 2});
    put(s, box, sheet, {-1.5f, 0.5f, 3}, {0, 0, 0}, {1.1f, 0.2f, 1.9f});
    put(s, box, sheet, {-1.5f, 0.65f, 3.7f}, {0, 0, 0}, {0.6f, 0.12f, 0.3f});
    for (float x : {-2.0f, -1.0f})
        for (float z : {2.1f, 3.9f}) put(s, cyl, wood, {x, 0.1f, z}, {0, 0, 0}, {0.08f, 0.2f, 0.08f});
    // Wardrobe with two doors and handles.
    put(s, box, wood, {2, 1, 3.8f}, {0, 0, 0}, {0.8f, 2, 0.6f});
    for (float x : {1.8f, 2.2f}) put(s, cyl, book_b, {x, 1, 3.48f}, {90, 0, 0}, {0.04f, 0.02f, 0.04f});
    // Desk with four legs, a chair with four legs and a back.
    put(s, box, wood, {1.6f, 0.75f, 1.5f}, {0, 0, 0}, {1.2f, 0.05f, 0.6f});
    for (float x : {1.05f, 2.15f})
        for (float z : {1.25f, 1.75f}) put(s, box, wood, {x, 0.37f, z}, {0, 0, 0}, {0.05f, 0.75f, 0.05f});
    put(s, box, wood, {1.6f, 0.45f, 0.9f}, {0, 0, 0}, {0.45f, 0.05f, 0.45f});
    put(s, box, wood, {1.6f, 0.7f, 0.7f}, {0, 0, 0}, {0.45f, 0.5f, 0.05f});
    for (float x : {1.4f, 1.8f})
        for (float z : {0.7f, 1.1f}) put(s, box, wood, {x, 0.22f, z}, {0, 0, 0}, {0.04f, 0.45f, 0.04f});
    // Shelves with books.
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float y = 0.9f + 0.45f * float(shelf);
        put(s, box, wood, {-2.3f, y, 1.2f}, {0, 0, 0}, {0.3f, 0.04f, 1.2f});
        for (int b = 0; b < 6; ++b)
            put(s, box, b % 2 ? book_a : book_b, {-2.3f, y + 0.15f, 0.75f + 0.17f * float(b)}, {0, 0, 0},
                {0.2f, 0.26f, 0.08f});
    }
    // Toys, the lamp, the window and its curtains.
    for (int t = 0; t < 4; ++t) put(s, ball, toy, {-0.5f + 0.35f * float(t), 0.12f, 3.5f}, {0, 0, 0}, Vec3(0.22f));
    put(s, cyl, wood, {1.2f, 0.95f, 1.5f}, {0, 0, 0}, {0.12f, 0.35f, 0.12f});
    put(s, ball, lamp, {1.2f, 1.2f, 1.5f}, {0, 0, 0}, Vec3(0.3f));
    put(s, box, mat("window", {0.1f, 0.12f, 0.2f, 1}), {0, 1.6f, 4.44f}, {0, 0, 0}, {1.4f, 1, 0.02f});
    for (float x : {-0.85f, 0.85f}) put(s, box, cloth, {x, 1.5f, 4.38f}, {0, 0, 0}, {0.5f, 1.6f, 0.05f});
}

void BM_RoomAgainstEmptyFrame(benchmark::State& state) {
    auto window = bench::open_window(state);
    if (!window) return;
    SavedStore store;
    Engine room_engine(*window, store);
    room_engine.add_scene("room", furnished_room);
    room_engine.load_scene_now("room");
    if (const char* shot = std::getenv("KAMAR_BENCH_SHOT")) {
        // To look at the room: the frame as it is drawn.
        window->add_screenshot(0, shot);
        bench::timed_frame(*window, *room_engine.scene());
    }
    bench::room_against_empty(state, *window, *room_engine.scene());
}
BENCHMARK(BM_RoomAgainstEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
