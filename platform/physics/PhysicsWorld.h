#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Layers.h"

namespace kamar {

class Scene;
class GameObject;
class Collider;

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    const std::string& tag() const;
};

// The collision world of one scene, on Bullet's collision module (no dynamics: nothing moves
// unless the game moves it). Colliders are picked up as the scene gains them and follow their
// objects' transforms; every query first brings the world up to date, so a query right after a
// behaviour moved something sees the new place.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }

    // Takes in new colliders, follows transforms and sizes, adds and drops by active state.
    void sync();

    // First collider along the ray within max_distance, on a layer of `mask`. A collider the
    // origin lies inside is not hit (the player's own capsule around the camera).
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, LayerMask mask,
                 bool hit_triggers);
    // Colliders on `mask` that overlap the sphere.
    std::vector<Collider*> overlap_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers);
    // Whether anything is there, without making a list (the grounded check asks every frame).
    bool any_in_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers);
    // The same, leaving out the colliders of one object.
    bool any_in_sphere_but(Vec3 center, float radius, LayerMask mask, bool hit_triggers, const GameObject& leave_out);

    // --- for the character mover ---
    struct SweepHit {
        bool hit = false;
        float fraction = 1;  // of the way from `from` to `to`
        Vec3 normal{0};      // out of the obstacle
        Collider* collider = nullptr;
    };
    // Sweeps an upright capsule between two centre points against solid colliders other than
    // `self`, ignoring surfaces the motion leaves or slides along.
    SweepHit sweep_capsule(const Collider& self, float radius, float half_height, Vec3 from, Vec3 to);
    // How far to push an upright capsule at `center` so that it no longer sinks into solid
    // colliders other than `self` (zero when it is free).
    Vec3 penetration_push(const Collider& self, float radius, float half_height, Vec3 center);

    // Compares this frame's trigger overlaps with the last frame's and calls on_trigger_enter,
    // on_trigger_stay and on_trigger_exit on the behaviours of both objects.
    void update_triggers();

private:
    // The colliders touching the sphere, in no order, in a list the world keeps.
    const std::vector<Collider*>& touching_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers);
    // The ray itself, asked of Bullet.
    bool cast_ray(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, LayerMask mask, bool hit_triggers);

    struct Impl;
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kamar
