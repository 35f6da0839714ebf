// What the animation pass costs a frame: a scene of plain props with a few animated rigs, each
// with a walking clip on a handful of bones and a head aim.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"

using namespace kamar;

namespace {

// Times the animation system's late-update pass alone, on a scene built once before the timed
// loop. Each rig pairs a clip that swings five bones with a head aim, and all rigs aim at one
// shared target. The clip ends on the pose it starts from, so it can repeat without a jump.
std::shared_ptr<AnimationClip> walk_clip() {
    auto clip = std::make_shared<AnimationClip>("walk", true);
    for (const char* bone : {"hips", "hips/spine", "hips/leg_l", "hips/leg_r", "hips/spine/head"})
        clip->key(bone, 0, Vec3(0), Vec3(-20, 0, 0)).key(bone, 0.5f, Vec3(0), Vec3(20, 0, 0)).key(bone, 1, Vec3(0), Vec3(-20, 0, 0));
    return clip;
}

void BM_AnimationFrame(benchmark::State& state) {
    HeadlessBackend backend;
    SavedStore store;
    Engine engine(backend, store);
    AnimationSystem animation(engine);
    const int props = int(state.range(0)), rigs = int(state.range(1));
    engine.add_scene("room", [&](Scene& s) {
        for (int i = 0; i < props; ++i) s.create("prop");
        GameObject& target = s.create("target");
        target.transform().set_position({2, 1.6f, 3});
        for (int i = 0; i < rigs; ++i) {
            GameObject& body = s.create("rig" + std::to_string(i));
            // These names and parents must spell the paths the clip keys, such as hips/spine/head
            // under the rig's body.
            GameObject& hips = s.create("hips", &body);
            GameObject& spine = s.create("spine", &hips);
            s.create("leg_l", &hips);
            s.create("leg_r", &hips);
            GameObject& head = s.create("head", &spine);
            auto& anim = body.add<Animator>();
            // Each rig gets a clip of its own, so 40 rigs hold 40 clips.
            anim.add_state({"walk", {}, walk_clip(), 0.25f});
            anim.add_head_aim(&head.transform(), &target.transform()).set_weight(1);
        }
    });
    engine.load_scene_now("room");
    Scene& scene = *engine.scene();
    Time t;
    t.delta_time = 1.0f / 60;
    for (auto _ : state) {
        // The same 1/60 s step is passed each time; the engine itself is not stepped.
        animation.after_late_update(scene, t);
        benchmark::ClobberMemory();
    }
}
// Props, then rigs: against the first case, the second has ten times the props and the third ten
// times the rigs, which separates their costs.
BENCHMARK(BM_AnimationFrame)->Args({200, 4})->Args({2000, 4})->Args({200, 40});

}  // namespace
