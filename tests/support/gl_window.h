#pragma once
// An engine on a real window, for the tests that read back what was drawn: off screen unless
// the caller chose a driver (xvfb-run), so CI draws with Mesa's software GL and no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/SdlBackend.h"

namespace kamar::testing {

struct GlWindow {
    std::unique_ptr<SdlBackend> backend;
    SavedStore store;
    std::unique_ptr<Engine> engine;

    // Opens a `width` x `height` window with an engine on it that steps as fast as it can.
    ::testing::AssertionResult open(const char* title, int width, int height, EngineOptions options = {}) {
        close();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        backend = SdlBackend::create(title, width, height, error);
        if (!backend) return ::testing::AssertionFailure() << error;
        engine = std::make_unique<Engine>(*backend, store, options);
        backend->attach(*engine);
        engine->set_target_frame_rate(0);
        return ::testing::AssertionSuccess();
    }
    // The engine goes before the window it draws in.
    void close() {
        engine.reset();
        backend.reset();
    }
    ~GlWindow() { close(); }
};

}  // namespace kamar::testing
