#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"

namespace kamar {

const std::string& RaycastHit::tag() const {
    static const std::string none;
    return object ? object->tag() : none;
}

namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 vec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// Bullet's capsule is measured between the centres of its caps.
std::unique_ptr<btCapsuleShape> capsule_shape(float radius, float half_height) {
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, 2.0f * (half_height - radius)));
}

std::unique_ptr<btCollisionShape> make_shape(Collider::Shape kind, Vec3 d) {
    switch (kind) {
        case Collider::Shape::Box: {
            auto box = std::make_unique<btBoxShape>(bt(glm::max(d, Vec3(1e-4f))));
            return box;
        }
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(std::max(d.x, 1e-4f));
        case Collider::Shape::Capsule: return capsule_shape(std::max(d.x, 1e-4f), std::max(d.y, 1e-4f));
    }
    return nullptr;
}

Collider* collider_of(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool on_mask(const Collider& c, LayerMask mask) { return (layer_bit(c.game_object().layer()) & mask) != 0; }

// A solid (non-trigger) collider that is not part of the mover's own object.
bool blocks(const Collider& c, const Collider& self) {
    return !c.is_trigger && &c != &self && &c.game_object() != &self.game_object();
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;  // the collider's own, which never changes
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        Collider::Shape kind = Collider::Shape::Box;
        Vec3 dims{-1};
        // Where the shape was last put: most colliders never move, and re-placing them in
        // the broadphase every query is most of the cost.
        Vec3 placed_center{0};
        Quat placed_rotation{1, 0, 0, 0};
        std::uint64_t pose = 0;  // the transform's pose serial when placed
        std::uint64_t state = ~std::uint64_t(0);  // the scene's state serial when last followed
        Vec3 local_center{0};
        Vec3 local_dims{-1};  // local_dimensions() when placed
        bool placed = false;
        bool in_world = false;
        bool trigger = false;  // is_trigger when last followed
        int layer = 0;         // the object's layer when last followed
    };

    // The answers of the queries asked since the world last changed: the same question while
    // nothing moved (the player standing in a dialog) has the same answer. A few of each kind,
    // since a frame asks several.
    static constexpr size_t kRemembered = 8;
    struct RayAnswer {
        Vec3 origin, direction;
        float max_distance;
        LayerMask mask;
        bool triggers;
        bool hit;
        RaycastHit result;
    };
    struct SphereAnswer {
        Vec3 center;
        float radius;
        LayerMask mask;
        bool triggers;
        std::vector<Collider*> found;
    };
    struct SweepAnswer {
        const Collider* self;
        float radius, half_height;
        Vec3 from, to;
        SweepHit result;
    };
    std::vector<RayAnswer> rays;
    std::vector<SphereAnswer> spheres;
    std::vector<SweepAnswer> sweeps;
    std::uint64_t changes_at_answers = ~std::uint64_t(0);
    // Forgets the answers once the world has changed since they were given.
    void answers_still_hold() {
        if (changes == changes_at_answers) return;
        rays.clear();
        spheres.clear();
        sweeps.clear();
        changes_at_answers = changes;
    }
    template <class List>
    static void remember(List& list, typename List::value_type answer) {
        if (list.size() >= kRemembered) list.erase(list.begin());
        list.push_back(std::move(answer));
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<Body>> bodies;
    size_t scanned = 0;  // components of the scene looked at so far (the list only grows)
    std::vector<std::pair<Collider*, Collider*>> touching;  // (trigger, other), last frame
    // Kept between frames so that queries and trigger checks allocate nothing once warm.
    std::vector<std::pair<Collider*, Collider*>> touching_now;
    std::vector<Collider*> found;
    // Counts every change of the world a query can see (a body placed, moved, reshaped, added,
    // taken out, made a trigger or not): while it stands still, the last trigger pass holds.
    std::uint64_t changes = 0;
    std::uint64_t changes_at_trigger_pass = ~std::uint64_t(0);

    ~Impl() {
        for (auto& b : bodies)
            if (b->in_world) world.removeCollisionObject(b->object.get());
    }

    void follow(Body& b, std::uint64_t state) {
        Collider& c = *b.collider;
        // Most colliders never move: their pose serial and their own values tell it without
        // working out their world values, and while the scene's state serial stays, so do
        // their active state and layer. A body is never taken in without its shape, and a
        // collider's kind of shape is its class.
        const std::uint64_t pose = b.transform->pose_serial();
        if (state == b.state && b.placed && pose == b.pose && c.is_trigger == b.trigger && c.center == b.local_center &&
            c.local_dimensions() == b.local_dims)
            return;
        b.state = state;
        const bool same_pose = b.placed && pose == b.pose && c.center == b.local_center;
        const Vec3 local_dims = c.local_dimensions();
        const bool same_size = same_pose && b.shape && local_dims == b.local_dims && c.shape() == b.kind;
        const bool want = c.is_active_and_enabled();
        const int layer = c.game_object().layer();
        // Still where it was, as it was: nothing to do (the common case, several times a frame).
        if (same_size && want == b.in_world && c.is_trigger == b.trigger && layer == b.layer) return;
        if (layer != b.layer) {
            b.layer = layer;
            ++changes;  // the queries' layer masks see it
        }
        b.pose = pose;
        b.local_center = c.center;
        b.local_dims = local_dims;
        const Vec3 dims = same_size ? b.dims : c.world_dimensions();
        if (!b.shape || dims != b.dims || c.shape() != b.kind) {
            if (b.in_world) world.removeCollisionObject(b.object.get());
            b.in_world = false;
            b.shape = make_shape(c.shape(), dims);
            b.kind = c.shape();
            b.dims = dims;
            b.object->setCollisionShape(b.shape.get());
            b.placed = false;
            ++changes;
        }
        const Vec3 center = same_pose && b.placed ? b.placed_center : c.world_center();
        const Quat rotation = same_pose && b.placed ? b.placed_rotation : c.world_rotation();
        const bool moved = !b.placed || center != b.placed_center || rotation != b.placed_rotation;
        if (moved) {
            btTransform t;
            t.setOrigin(bt(center));
            t.setRotation(bt(rotation));
            b.object->setWorldTransform(t);
            b.placed_center = center;
            b.placed_rotation = rotation;
            b.placed = true;
            ++changes;
        }
        bool added = false;
        if (want && !b.in_world) {
            world.addCollisionObject(b.object.get());
            b.in_world = true;
            added = true;
            ++changes;
        } else if (!want && b.in_world) {
            world.removeCollisionObject(b.object.get());
            b.in_world = false;
            ++changes;
        }
        if (c.is_trigger != b.trigger) {
            b.trigger = c.is_trigger;
            ++changes;
        }
        // Adding computes the bounds already; an unmoved body's bounds still hold.
        if (b.in_world && moved && !added) world.updateSingleAabb(b.object.get());
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::sync() {
    Impl& m = *impl_;
    const auto& colliders = scene_.components_of<Collider>();
    for (; m.scanned < colliders.size(); ++m.scanned) {
        Collider* c = colliders[m.scanned];
        auto b = std::make_unique<Impl::Body>();
        b->collider = c;
        b->transform = &c->transform();
        b->object = std::make_unique<btCollisionObject>();
        b->object->setUserPointer(c);
        b->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        m.bodies.push_back(std::move(b));
    }
    const std::uint64_t state = scene_.state_serial();
    for (auto& b : m.bodies) m.follow(*b, state);
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, Vec3 origin, LayerMask mask, bool triggers)
        : ClosestRayResultCallback(from, to), origin(origin), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& c = *collider_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!on_mask(c, mask) || (c.is_trigger && !triggers)) return false;
        return !c.contains(origin);
    }
    Vec3 origin;
    LayerMask mask;
    bool triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    // `found` is the world's own list, emptied here: the colliders the query touches.
    OverlapCallback(const btCollisionObject& query, std::vector<Collider*>& found, LayerMask mask, bool triggers,
                    const Collider* skip = nullptr)
        : query(query), mask(mask), triggers(triggers), skip(skip), found(found) {
        found.clear();
    }
    bool touches(const Collider* c) const { return std::find(found.begin(), found.end(), c) != found.end(); }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == &query) return false;
        const Collider& c = *collider_of(o);
        if (&c == skip || (skip && &c.game_object() == &skip->game_object())) return false;
        return on_mask(c, mask) && (!c.is_trigger || triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const bool query_first = a->getCollisionObject() == &query;
        const btCollisionObject* other = query_first ? b->getCollisionObject() : a->getCollisionObject();
        if (Collider* c = collider_of(other); !touches(c)) found.push_back(c);
        // The normal points from the second object towards the first.
        const Vec3 n = vec(cp.m_normalWorldOnB) * (query_first ? 1.0f : -1.0f);
        push_sum += n * float(-cp.getDistance());
        return 0;
    }
    const btCollisionObject& query;
    LayerMask mask;
    bool triggers;
    const Collider* skip;
    std::vector<Collider*>& found;
    Vec3 push_sum{0};
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const Collider& self, const btVector3& from, const btVector3& to, Vec3 dir)
        : ClosestConvexResultCallback(from, to), self(self), dir(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(*collider_of(static_cast<btCollisionObject*>(proxy->m_clientObject)), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching a surface we move away from or along is no obstacle.
        if (glm::dot(vec(n), dir) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    const Collider& self;
    Vec3 dir;
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, LayerMask mask,
                           bool hit_triggers) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    if (len <= 1e-5f || !(max_distance > 0)) return false;
    sync();
    Impl& m = *impl_;
    m.answers_still_hold();
    for (const Impl::RayAnswer& a : m.rays)
        if (a.origin == origin && a.direction == direction && a.max_distance == max_distance && a.mask == mask &&
            a.triggers == hit_triggers) {
            hit = a.result;
            return a.hit;
        }
    const bool found = cast_ray(origin, direction, max_distance, hit, mask, hit_triggers);
    Impl::remember(m.rays, {origin, direction, max_distance, mask, hit_triggers, found, hit});
    return found;
}

bool PhysicsWorld::cast_ray(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit, LayerMask mask,
                            bool hit_triggers) {
    const Vec3 dir = direction / glm::length(direction);
    const Vec3 end = origin + dir * max_distance;
    RayCallback cb(bt(origin), bt(end), origin, mask, hit_triggers);
    impl_->world.rayTest(bt(origin), bt(end), cb);
    if (!cb.hasHit()) return false;
    hit.collider = collider_of(cb.m_collisionObject);
    hit.object = &hit.collider->game_object();
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = vec(cb.m_hitNormalWorld);
    hit.distance = float(cb.m_closestHitFraction) * max_distance;
    return true;
}

const std::vector<Collider*>& PhysicsWorld::touching_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers) {
    sync();
    Impl& m = *impl_;
    m.answers_still_hold();
    for (const Impl::SphereAnswer& a : m.spheres)
        if (a.center == center && a.radius == radius && a.mask == mask && a.triggers == hit_triggers) {
            m.found = a.found;
            return m.found;
        }
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.getWorldTransform().setOrigin(bt(center));
    OverlapCallback cb(query, impl_->found, mask, hit_triggers);
    impl_->world.contactTest(&query, cb);
    Impl::remember(m.spheres, {center, radius, mask, hit_triggers, m.found});
    return m.found;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers) {
    const std::vector<Collider*>& found = touching_sphere(center, radius, mask, hit_triggers);
    std::vector<Collider*> out;
    for (auto& b : impl_->bodies)
        if (std::find(found.begin(), found.end(), b->collider) != found.end()) out.push_back(b->collider);  // in the scene's order
    return out;
}

bool PhysicsWorld::any_in_sphere(Vec3 center, float radius, LayerMask mask, bool hit_triggers) {
    return !touching_sphere(center, radius, mask, hit_triggers).empty();
}

bool PhysicsWorld::any_in_sphere_but(Vec3 center, float radius, LayerMask mask, bool hit_triggers,
                                     const GameObject& leave_out) {
    for (const Collider* c : touching_sphere(center, radius, mask, hit_triggers))
        if (&c->game_object() != &leave_out) return true;
    return false;
}

PhysicsWorld::SweepHit PhysicsWorld::sweep_capsule(const Collider& self, float radius, float half_height, Vec3 from,
                                                   Vec3 to) {
    SweepHit out;
    const Vec3 delta = to - from;
    if (glm::length(delta) <= 1e-6f) return out;
    Impl& m = *impl_;
    m.answers_still_hold();
    for (const Impl::SweepAnswer& a : m.sweeps)
        if (a.self == &self && a.radius == radius && a.half_height == half_height && a.from == from && a.to == to)
            return a.result;
    auto shape = capsule_shape(radius, half_height);
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(bt(from));
    b.setOrigin(bt(to));
    SweepCallback cb(self, a.getOrigin(), b.getOrigin(), glm::normalize(delta));
    impl_->world.convexSweepTest(shape.get(), a, b, cb, 0);
    if (cb.hasHit()) {
        out.hit = true;
        out.fraction = float(cb.m_closestHitFraction);
        out.normal = glm::normalize(vec(cb.m_hitNormalWorld));
        out.collider = collider_of(cb.m_hitCollisionObject);
    }
    Impl::remember(m.sweeps, {&self, radius, half_height, from, to, out});
    return out;
}

Vec3 PhysicsWorld::penetration_push(const Collider& self, float radius, float half_height, Vec3 center) {
    auto shape = capsule_shape(radius, half_height);
    btCollisionObject query;
    query.setCollisionShape(shape.get());
    query.getWorldTransform().setOrigin(bt(center));
    OverlapCallback cb(query, impl_->found, kAllLayers, false, &self);
    impl_->world.contactTest(&query, cb);
    return cb.push_sum;
}

namespace {
void tell(GameObject& o, GameObject& other, void (Component::*hook)(GameObject&)) {
    // By index over the ones there now: a hook may add components (they go at the end).
    const auto& list = o.components();
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->is_active_and_enabled()) (c->*hook)(other);
    }
}

template <class List, class Item>
bool holds(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void PhysicsWorld::update_triggers() {
    sync();
    Impl& m = *impl_;
    // Few triggers touch few colliders: plain lists, searched, cost less than sets.
    auto& now = m.touching_now;
    if (m.changes == m.changes_at_trigger_pass) {
        // Nothing moved since the last pass: the same pairs touch (every one stays).
        now = m.touching;
    } else {
        now.clear();
        for (auto& b : m.bodies) {
            if (!b->in_world || !b->collider->is_trigger) continue;
            OverlapCallback cb(*b->object, m.found, kAllLayers, false, b->collider);
            m.world.contactTest(b->object.get(), cb);
            for (auto& other : m.bodies)
                if (cb.touches(other->collider)) now.emplace_back(b->collider, other->collider);
        }
        m.changes_at_trigger_pass = m.changes;
    }
    // Exits first, then enters and stays, each in the scene's order.
    for (const auto& pair : m.touching) {
        if (holds(now, pair)) continue;
        GameObject& t = pair.first->game_object();
        GameObject& o = pair.second->game_object();
        tell(t, o, &Component::on_trigger_exit);
        tell(o, t, &Component::on_trigger_exit);
    }
    for (const auto& pair : now) {
        GameObject& t = pair.first->game_object();
        GameObject& o = pair.second->game_object();
        auto hook = holds(m.touching, pair) ? &Component::on_trigger_stay : &Component::on_trigger_enter;
        tell(t, o, hook);
        tell(o, t, hook);
    }
    std::swap(m.touching, now);
}

}  // namespace kamar
