// What asking an object where it is in the world costs: the end of a chain of parents, as a
// rig's camera or a hand is, when nothing above it moved and when its root moves every time.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"

namespace kamar {
namespace {

struct Chain {
    HeadlessBackend backend{60};
    SavedStore store;
    Engine engine{backend, store};
    std::vector<GameObject*> links;

    explicit Chain(int depth) {
        engine.add_scene("t", [&](Scene& s) {
            GameObject* parent = nullptr;
            for (int i = 0; i < depth; ++i) {
                GameObject& o = s.create("link", parent);
                o.transform().set_local_position({0, 0.5f, 0.1f});
                o.transform().set_local_euler_angles({5, 10, 0});
                links.push_back(&o);
                parent = &o;
            }
        });
        engine.load_scene_now("t");
    }
};

void BM_WorldPoseOfAStillChain(benchmark::State& state) {
    Chain chain(int(state.range(0)));
    Transform& end = chain.links.back()->transform();
    for (auto _ : state) {
        benchmark::DoNotOptimize(end.position());
        benchmark::DoNotOptimize(end.rotation());
    }
}
BENCHMARK(BM_WorldPoseOfAStillChain)->Arg(1)->Arg(8)->Arg(32);

void BM_WorldPoseOfAChainWhoseRootMoves(benchmark::State& state) {
    Chain chain(int(state.range(0)));
    Transform& root = chain.links.front()->transform();
    Transform& end = chain.links.back()->transform();
    float x = 0;
    for (auto _ : state) {
        root.set_local_position({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(end.position());
        benchmark::DoNotOptimize(end.rotation());
    }
}
BENCHMARK(BM_WorldPoseOfAChainWhoseRootMoves)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
}  // namespace kamar
