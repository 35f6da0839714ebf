/*
 * Ties a collision world to the engine's frame and answers scene queries through it. A registry
 * shared by all engines maps each one to its current system; the free functions look the system up
 * there, and its world is built on first use. Each frame the trigger pass runs on that world,
 * until its scene unloads.
 */
#include "platform/physics/PhysicsSystem.h"

#include <map>

#include "platform/Scene.h"
#include "platform/physics/Collider.h"

namespace kamar {

namespace {
std::map<const Engine*, PhysicsSystem*>& systems() {
    static std::map<const Engine*, PhysicsSystem*> all;
    return all;
}
}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    PhysicsSystem*& slot = systems()[&engine];
    // The older system leaves the frame but is not destroyed here, so two never run trigger passes
    // for one engine.
    if (slot) engine.remove_system(*slot);
    slot = this;
    engine.add_system(*this);
}

PhysicsSystem::~PhysicsSystem() {
    // Leaving the engine's frame is the base class's job (it knows whether the engine is still there).
    auto it = systems().find(&engine_);
    // A replaced system may be destroyed after its successor registered; the slot is then the
    // successor's and must stay.
    if (it != systems().end() && it->second == this) systems().erase(it);
}

PhysicsSystem* PhysicsSystem::of(const Engine& engine) {
    auto it = systems().find(&engine);
    return it == systems().end() ? nullptr : it->second;
}

PhysicsWorld& PhysicsSystem::world(Scene& scene) {
    // Only one world is kept: asking for another scene destroys the previous world, so references
    // to it must not be held across such a call.
    if (!world_ || scene_ != &scene) {
        world_ = std::make_unique<PhysicsWorld>(scene);
        scene_ = &scene;
    }
    return *world_;
}

void PhysicsSystem::before_update(Scene& scene, const Time&) {
    // A scene without colliders (the splash) goes without a world until it has one.
    if (!world_ && scene.components_of<Collider>().empty()) return;
    world(scene).update_triggers();
}

void PhysicsSystem::scene_unloading(Scene& scene) {
    if (scene_ == &scene) {
        world_.reset();
        scene_ = nullptr;
    }
}

namespace physics {

PhysicsWorld* world_of(Scene& scene) {
    PhysicsSystem* system = PhysicsSystem::of(scene.engine());
    return system ? &system->world(scene) : nullptr;
}

bool raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance, LayerMask mask,
             QueryTriggers triggers) {
    // Cleared before the system lookup, so a miss never leaves an earlier hit in the caller's
    // struct.
    hit = RaycastHit{};
    PhysicsSystem* system = PhysicsSystem::of(scene.engine());
    if (!system) return false;
    // An explicit Ignore or Collide wins; only UseGlobal reads the system's setting.
    const bool with_triggers =
        triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && system->queries_hit_triggers);
    return system->world(scene).raycast(origin, direction, max_distance, hit, mask, with_triggers);
}

bool check_sphere(Scene& scene, Vec3 center, float radius, LayerMask mask) {
    PhysicsWorld* world = world_of(scene);
    return world && world->any_in_sphere(center, radius, mask, false);
}

bool check_sphere(Scene& scene, Vec3 center, float radius, LayerMask mask, const GameObject& leave_out) {
    PhysicsWorld* world = world_of(scene);
    return world && world->any_in_sphere_but(center, radius, mask, false, leave_out);
}

}  // namespace physics

}  // namespace kamar
