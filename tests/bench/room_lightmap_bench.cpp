// The game's own bedroom at 1280×720, the lamp lit: with its baked light maps (the still room
// takes no live light), and lit only by the live lights with its shared meshes as it was before
// it had maps; each against an empty frame (clear and swap) on the same window. Counters: room_ms and empty_ms
// are medians, ratio = room / empty, draw_calls of the room's frame.
// Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=GameRoom
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

void BM_GameRoomLampLit(benchmark::State& state) {
    const bool baked = state.range(0) == 0;
    auto window = bench::open_window(state);
    if (!window) return;
    SavedStore store;
    saved::create_defaults(store);
    Engine room_engine(*window, store);
    register_scenes(room_engine);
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
    state.SetLabel(baked ? "baked light maps" : "live lights only");
    bench::room_against_empty(state, *window, room);
}
BENCHMARK(BM_GameRoomLampLit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
