// What the player's physics costs a frame in a furnished room: the view ray, the ground
// sphere, one mover step, and the trigger pass; and what bringing the world up to date costs
// while nothing in the room moves (every query does it first, several times a frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

using namespace kamar;

namespace {

// Builds a headless room of box colliders and runs the player's physics on it without stepping the
// engine. Loading the scene fills the room through a callback, and the mover is looked up
// afterwards. One benchmark then queries and moves each iteration, while the other syncs an
// unchanged world; both take the prop count as their argument.
struct Room {
    explicit Room(int props) : engine(backend, store), physics(engine) {
        engine.add_scene("room", [props](Scene& s) {
            GameObject& floor = s.create("floor");
            floor.transform().set_position(Vec3(0, -0.5f, 0));
            floor.add<BoxCollider>().size = Vec3(20, 1, 20);
            for (int i = 0; i < props; ++i) {
                GameObject& o = s.create("prop");
                // Ten to a row, 1.5 apart: prop 23 lands at x = -2.5, z = -4. Ten props fill just
                // the row at z = -7.
                o.transform().set_position(Vec3(float(i % 10) * 1.5f - 7, 0.5f, float(i / 10) * 1.5f - 7));
                o.add<BoxCollider>().size = Vec3(0.5f);
                o.set_tag("komentar");
            }
            for (int i = 0; i < 4; ++i) {
                GameObject& t = s.create("lok");
                t.transform().set_position(Vec3(float(i) * 3 - 4, 1, 8));
                auto& c = t.add<BoxCollider>();
                c.is_trigger = true;
            }
            GameObject& player = s.create("player");
            player.set_layer(8);
            player.transform().set_position(Vec3(0, 0.01f, 0));
            player.add<CharacterController>();
        });
        engine.load_scene_now("room");
        mover = engine.scene()->find("player")->get<CharacterController>();
    }
    // Members initialise in declaration order, so backend and store must stay above the engine
    // built from them, and engine above physics.
    HeadlessBackend backend;
    SavedStore store;
    Engine engine;
    PhysicsSystem physics;
    CharacterController* mover = nullptr;
};

void BM_PlayerFrame(benchmark::State& state) {
    Room room(int(state.range(0)));
    Scene& s = *room.engine.scene();
    PhysicsWorld& world = room.physics.world(s);
    float turn = 0;
    for (auto _ : state) {
        world.update_triggers();
        RaycastHit hit;
        turn += 0.01f;
        // The ray drops about 1 over its reach of 10, ending near 0.4: under the props' tops at
        // 0.75, above the floor at 0.
        benchmark::DoNotOptimize(physics::raycast(s, Vec3(0, 1.4f, 0), Vec3(std::sin(turn), -0.1f, std::cos(turn)), hit, 10));
        // Layer 0 alone, so the player's own layer 8 is left out.
        benchmark::DoNotOptimize(physics::check_sphere(s, room.mover->transform().position() + Vec3(0, 0.14f, 0), 0.5f,
                                                       layer_bit(0)));
        // The heading turns 0.01 a pass, so an unobstructed mover circles with radius 5 while
        // being pushed down.
        room.mover->move(Vec3(std::sin(turn) * 0.05f, -0.03f, std::cos(turn) * 0.05f));
    }
}
BENCHMARK(BM_PlayerFrame)->Arg(10)->Arg(100);

void BM_StillRoomSync(benchmark::State& state) {
    Room room(int(state.range(0)));
    Scene& s = *room.engine.scene();
    PhysicsWorld& world = room.physics.world(s);
    // Untimed, so the first sync after loading stays out of the result.
    world.sync();
    for (auto _ : state) world.sync();
}
BENCHMARK(BM_StillRoomSync)->Arg(40)->Arg(400);

}  // namespace
