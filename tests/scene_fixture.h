#pragma once
// A small world for fixture-scene tests: a headless engine with physics, an in-memory store,
// and one scene that a test fills in before it is loaded.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace kamar::testing {

// Headless frames at a fixed step; what a test feeds arrives with the next frame's events, as
// a real window's would (the engine forgets last frame's presses and motion first).
class FeedingBackend final : public Backend {
public:
    FeedingBackend(int fps, Engine*& engine) : step_(1.0 / fps), engine_(engine) {}
    bool headless() const override { return true; }
    bool poll_events() override {
        for (auto& f : pending) f(engine_->input());
        pending.clear();
        return true;
    }
    double next_frame(int) override { return step_; }
    void render(Scene&) override {}
    bool open_url(const std::string&) override { return browser_takes_links; }
    void rumble(float strength, double seconds) override { rumbles.push_back({strength, seconds}); }

    std::vector<std::function<void(Input&)>> pending;
    std::vector<std::pair<float, double>> rumbles;  // what the game asked a controller to do
    bool browser_takes_links = true;  // false: the system cannot open a link

private:
    double step_;
    Engine*& engine_;
};

struct SceneFixture {
    explicit SceneFixture(DeviceKind device = DeviceKind::Desktop, int fps = 60)
        : backend(fps, engine_ptr), engine(backend, store, options(device)), physics(engine) {
        engine_ptr = &engine;
    }

    static EngineOptions options(DeviceKind device) {
        EngineOptions o;
        o.device = device;
        o.seed = 1;
        return o;
    }

    // Builds the scene with `build` and starts it (creation and scene start, no frame yet).
    Scene& load(std::function<void(Scene&)> build, const std::string& name = "t") {
        engine.add_scene(name, std::move(build));
        engine.load_scene_now(name);
        return *engine.scene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    Input& input() { return engine.input(); }
    // Input events of the next frame (presses, motion, focus).
    void feed(std::function<void(Input&)> f) { backend.pending.push_back(std::move(f)); }

    Engine* engine_ptr = nullptr;
    FeedingBackend backend;
    SavedStore store;
    Engine engine;
    PhysicsSystem physics;
};

// A box collider object: full size, centre position, optional layer and tag.
inline GameObject& make_box(Scene& s, std::string name, Vec3 position, Vec3 size, int layer = 0,
                            std::string tag = "Untagged") {
    GameObject& o = s.create(std::move(name));
    o.transform().set_position(position);
    o.add<BoxCollider>().size = size;
    o.set_layer(layer);
    o.set_tag(std::move(tag));
    return o;
}

// The room the player tests stand in: a floor 20 × 20 with its top at y = 0 and a wall along
// x = 3 (its face at x = 2.5).
inline void make_room(Scene& s) {
    make_box(s, "floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    make_box(s, "wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 20));
}

}  // namespace kamar::testing
