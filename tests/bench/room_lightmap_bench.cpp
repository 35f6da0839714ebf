// The game's own bedroom at 1280×720, the lamp lit: with its baked light maps (the still room
// takes no live light), and lit only by the live lights with its shared meshes as it was before
// it had maps; each against an empty frame (clear and swap) on the same window. Counters: room_ms and empty_ms
// are medians, ratio = room / empty, draw_calls of the room's frame.
// Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=GameRoom
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "frontend/saved_settings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SdlBackend.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "scenes/scene_content.h"
#include "scenes/scenes.h"
#include "staging/sc_matiin_lampu_baked.h"

using namespace kamar;

namespace {

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_GameRoomLampLit(benchmark::State& state) {
    const bool baked = state.range(0) == 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto backend = SdlBackend::create("bench", 1280, 720, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    SavedStore store;
    saved::create_defaults(store);
    Engine empty_engine(*backend, store), room_engine(*backend, store);
    empty_engine.add_scene("empty", [](Scene&) {});
    register_scenes(room_engine);
    empty_engine.load_scene_now("empty");
    room_engine.load_scene_now("scene_game_utama");
    room_engine.step();
    Scene& room = *room_engine.scene();
    // The room alone, the lamp and Daddy's light on.
    for (Canvas* c : room.components_of<Canvas>()) c->game_object().set_active(false);
    room.find_any("sc_matiin_lampu_baked")->get<sc_matiin_lampu_baked>()->menyalakan_lampu();
    room.find_any("cahaya_lampu")->get<Light>()->intensity = 1.6f;
    if (!baked) {
        // As the room was before its maps: every still part the one shared box, so parts that
        // differ only in colour are drawn together.
        for (MeshRenderer* r : room.components_of<MeshRenderer>())
            if (r->lightmap_index >= 0) r->lightmap_index = -1, r->mesh = content_of(room).unit_box();
        for (Light* l : room.components_of<Light>()) l->baked = false;
        RenderSettings::of(room).ambient = {0.10f, 0.09f, 0.14f, 1};
    }
    auto frame = [&](Engine& e) {
        const auto t0 = std::chrono::steady_clock::now();
        backend->render(*e.scene());
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < 5; ++i) frame(empty_engine), frame(room_engine);
    std::vector<double> empty_ms, room_ms;
    for (auto _ : state) {
        empty_ms.push_back(frame(empty_engine));
        room_ms.push_back(frame(room_engine));
    }
    state.SetLabel(baked ? "baked light maps" : "live lights only");
    state.counters["empty_ms"] = median_of(empty_ms);
    state.counters["room_ms"] = median_of(room_ms);
    state.counters["ratio"] = median_of(room_ms) / std::max(1e-9, median_of(empty_ms));
    state.counters["draw_calls"] = backend->renderer().stats().draw_calls;
}
BENCHMARK(BM_GameRoomLampLit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
