// The game's own bedroom at 1280×720, the lamp lit: with its baked light maps (the still room
// takes no live light), and lit only by the live lights with its shared meshes as it was before
// it had maps; each against an empty frame (clear and swap) on the same window. Counters: room_ms and empty_ms
// are medians, ratio = room / empty, draw_calls of the room's frame.
// Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=GameRoom
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SdlBackend.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneContent.h"
#include "scenes/Scenes.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "tests/bench/bench_window.h"

using namespace kamar;

namespace {

// The game's bedroom in the benchmark's window after its first frame; `lit`: the lamp and
// Daddy's light on, its UI hidden. No scene when the window did not open (the benchmark is then
// marked skipped).
struct GameRoom {
    GameRoom(benchmark::State& state, bool lit) : window(bench::open_window(state)) {
        if (!window) return;
        saved::create_defaults(store);
        engine = std::make_unique<Engine>(*window, store);
        register_scenes(*engine);
        engine->load_scene_now("scene_game_utama");
        engine->step();
        scene = engine->scene();
        if (!lit) return;
        for (Canvas* c : scene->components_of<Canvas>()) c->game_object().set_active(false);
        scene->find_any("sc_matiin_lampu_baked")->get<sc_matiin_lampu_baked>()->menyalakan_lampu();
        scene->find_any("cahaya_lampu")->get<Light>()->intensity = 1.6f;
    }
    std::unique_ptr<SdlBackend> window;
    SavedStore store;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

void BM_GameRoomLampLit(benchmark::State& state) {
    const bool baked = state.range(0) == 0;
    GameRoom game(state, true);
    if (!game.scene) return;
    Scene& room = *game.scene;
    if (!baked) {
        // As the room was before its maps: every still part the one shared box, so parts that
        // differ only in colour are drawn together.
        for (MeshRenderer* r : room.components_of<MeshRenderer>())
            if (r->lightmap_index >= 0) r->lightmap_index = -1, r->mesh = content_of(room).unit_box();
        for (Light* l : room.components_of<Light>()) l->baked = false;
        RenderSettings::of(room).ambient = {0.10f, 0.09f, 0.14f, 1};
    }
    state.SetLabel(baked ? "baked light maps" : "live lights only");
    bench::room_against_empty(state, *game.window, room);
}
BENCHMARK(BM_GameRoomLampLit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The lit room with its cameras drawn at the window's size, at 0.75 and at 0.5 of it (stretched
// over the window), and the empty frame, all in turns on the same window. Counters: empty_ms,
// scale_1_ms, scale_075_ms, scale_05_ms (medians) and each one's ratio to the empty frame.
void BM_GameRoomAtSmallerScales(benchmark::State& state) {
    GameRoom game(state, true);
    if (!game.scene) return;
    SdlBackend* window = game.window.get();
    Scene& room = *game.scene;
    bench::EmptyScene empty(*window);
    const float scales[] = {1.0f, 0.75f, 0.5f};
    const char* names[] = {"scale_1", "scale_075", "scale_05"};
    std::vector<double> empty_ms, room_ms[3];
    auto frame = [&](int i) {
        window->renderer().set_scale(scales[i]);
        return bench::timed_frame(*window, room);
    };
    auto empty_frame = [&] {
        window->renderer().set_scale(1);
        return bench::timed_frame(*window, empty.scene());
    };
    for (int i = 0; i < 5; ++i) frame(0), frame(1), frame(2), empty_frame();
    for (auto _ : state) {
        empty_ms.push_back(empty_frame());
        for (int i = 0; i < 3; ++i) room_ms[i].push_back(frame(i));
    }
    const double e = bench::percentile(empty_ms, 0.5);
    state.counters["empty_ms"] = e;
    for (int i = 0; i < 3; ++i) {
        const double r = bench::percentile(room_ms[i], 0.5);
        state.counters[std::string(names[i]) + "_ms"] = r;
        state.counters[std::string(names[i]) + "_ratio"] = r / std::max(1e-9, e);
    }
}
BENCHMARK(BM_GameRoomAtSmallerScales)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game under the closing messages' black panel, which hides the whole window: drawn as
// the window draws it (the cameras left out, the panel's colour the clear), and drawn whole,
// cameras, panel and all, as it was before; in turns with the empty frame. Counters: empty_ms,
// covered_ms, whole_ms (medians), covered_ratio and whole_ratio against the empty frame.
void BM_GameUnderItsClosingPanel(benchmark::State& state) {
    GameRoom game(state, false);
    if (!game.scene) return;
    SdlBackend* window = game.window.get();
    Scene& room = *game.scene;
    room.find_any("Panel_game_over_pesan")->set_active(true);
    bench::EmptyScene empty(*window);
    auto whole = [&] {
        const double t0 = bench::clock_ms();
        window->renderer().draw(room, window->width(), window->height(), 0);
        window->painter().draw(room, window->width(), window->height());
        SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
        glFinish();
        return bench::clock_ms() - t0;
    };
    for (int i = 0; i < 5; ++i) whole(), bench::timed_frame(*window, room), bench::timed_frame(*window, empty.scene());
    std::vector<double> empty_ms, covered_ms, whole_ms;
    for (auto _ : state) {
        empty_ms.push_back(bench::timed_frame(*window, empty.scene()));
        covered_ms.push_back(bench::timed_frame(*window, room));
        whole_ms.push_back(whole());
    }
    const double e = bench::percentile(empty_ms, 0.5), c = bench::percentile(covered_ms, 0.5),
                 w = bench::percentile(whole_ms, 0.5);
    state.counters["empty_ms"] = e;
    state.counters["covered_ms"] = c;
    state.counters["whole_ms"] = w;
    state.counters["covered_ratio"] = c / std::max(1e-9, e);
    state.counters["whole_ratio"] = w / std::max(1e-9, e);
}
BENCHMARK(BM_GameUnderItsClosingPanel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What each renderer of the lit room costs: the frame with it against the frame without it,
// in turns, for every renderer the camera draws. Written to KAMAR_BENCH_DRAWS (one line each:
// the object, its mesh's size, its material, whether it has a light map and a texture, and the
// median difference in ms), dearest first; counters: room_ms, the sum of the differences.
// Run: KAMAR_BENCH_DRAWS=/tmp/draws.txt SDL_VIDEODRIVER=offscreen build/tests/kamar_bench
//      --benchmark_filter=GameRoomEachRenderer
void BM_GameRoomEachRenderer(benchmark::State& state) {
    const char* path = std::getenv("KAMAR_BENCH_DRAWS");
    if (!path) {
        state.SkipWithError("KAMAR_BENCH_DRAWS names no file to write");
        return;
    }
    GameRoom game(state, true);
    if (!game.scene) return;
    SdlBackend* window = game.window.get();
    Scene& room = *game.scene;
    for (int i = 0; i < 5; ++i) bench::timed_frame(*window, room);
    struct Cost {
        MeshRenderer* renderer;
        double ms;
    };
    std::vector<Cost> costs;
    double whole = 0;
    for (auto _ : state) {
        costs.clear();
        std::vector<double> all;
        for (MeshRenderer* r : room.components_of<MeshRenderer>()) {
            if (!r->is_active_and_enabled()) continue;
            std::vector<double> with, without;
            for (int i = 0; i < 15; ++i) {
                with.push_back(bench::timed_frame(*window, room));
                r->set_enabled(false);
                without.push_back(bench::timed_frame(*window, room));
                r->set_enabled(true);
            }
            all.insert(all.end(), with.begin(), with.end());
            costs.push_back({r, bench::percentile(with, 0.5) - bench::percentile(without, 0.5)});
        }
        whole = bench::percentile(all, 0.5);
    }
    std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.ms > b.ms; });
    double sum = 0;
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "# whole frame %.3f ms\n", whole);
        for (const Cost& c : costs) {
            const Material* m = c.renderer->material();
            std::fprintf(f, "%-28s %6zu tris %-22s %s%s %s %.3f\n", c.renderer->game_object().name().c_str(),
                         c.renderer->mesh ? c.renderer->mesh->indices.size() / 3 : 0, m ? m->name.c_str() : "-",
                         c.renderer->lightmap_index >= 0 ? "mapped" : "live", m && m->texture ? "+texture" : "",
                         m ? m->shader.c_str() : "-", c.ms);
            sum += c.ms;
        }
        std::fclose(f);
    }
    state.counters["room_ms"] = whole;
    state.counters["renderers_ms"] = sum;
}
BENCHMARK(BM_GameRoomEachRenderer)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
