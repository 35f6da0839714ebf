#pragma once
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace kamar {

class Collider;

// Physics in the frame: one collision world for the loaded scene, brought up to date and its
// triggers reported before the behaviours' update (step 4), dropped when the scene goes.
// Making one adds it to the engine (it must not outlive the engine); there is at most one per
// engine, a newer one replaces an older.
class PhysicsSystem final : public FrameSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Project-wide: whether ray casts hit trigger volumes unless a caller says otherwise.
    bool queries_hit_triggers = true;

    // The system of an engine, if it has one.
    static PhysicsSystem* of(const Engine& engine);
    // The world of a scene, made when first asked for.
    PhysicsWorld& world(Scene& scene);

    void before_update(Scene& scene, const Time& time) override;
    void scene_unloading(Scene& scene) override;

private:
    Engine& engine_;
    Scene* scene_ = nullptr;
    std::unique_ptr<PhysicsWorld> world_;
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

// The queries behaviours make. Without a physics system in the engine nothing is ever hit.
namespace physics {
PhysicsWorld* world_of(Scene& scene);
bool raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance,
             LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// Whether any collider on `mask` overlaps the sphere; trigger volumes never count.
bool check_sphere(Scene& scene, Vec3 center, float radius, LayerMask mask);
// The same, leaving out the colliders of one object (a body asking whether it stands on
// something must not find itself).
bool check_sphere(Scene& scene, Vec3 center, float radius, LayerMask mask, const GameObject& leave_out);
}  // namespace physics

}  // namespace kamar
