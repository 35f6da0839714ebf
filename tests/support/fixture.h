#pragma once
// A headless engine with an in-memory store, for tests that build small scenes by hand.
#include <functional>
#include <string>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"

namespace kamar::testing {

struct Fixture {
    explicit Fixture(int fps = 60, EngineOptions options = {}) : backend(fps), engine(backend, store, options) {}

    // Registers `build` as scene `name` and loads it now.
    Scene& load(const std::string& name, std::function<void(Scene&)> build) {
        engine.add_scene(name, std::move(build));
        engine.load_scene_now(name);
        return *engine.scene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Steps until `done` or `limit` frames; returns the frames stepped.
    int frames_until(const std::function<bool()>& done, int limit = 100000) {
        int n = 0;
        while (!done() && n < limit) {
            engine.step();
            ++n;
        }
        return n;
    }

    HeadlessBackend backend;
    SavedStore store;
    Engine engine;
};

}  // namespace kamar::testing
