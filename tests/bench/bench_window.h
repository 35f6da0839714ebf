#pragma once
// What the frame benchmarks share: an off-screen 1280×720 window, an empty scene (clear and
// swap) to draw on it, timed frames, and the figures read from many of them.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SdlBackend.h"

namespace kamar::bench {

// The window, or nothing with the benchmark marked skipped and why.
inline std::unique_ptr<SdlBackend> open_window(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlBackend::create("bench", 1280, 720, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

inline double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A scene with nothing in it, drawn on the same window as the scene measured.
struct EmptyScene {
    explicit EmptyScene(Backend& window) : engine(window, store) {
        engine.add_scene("empty", [](Scene&) {});
        engine.load_scene_now("empty");
    }
    Scene& scene() { return *engine.scene(); }

    SavedStore store;
    Engine engine;
};

// Milliseconds on the clock the frame benchmarks read: the wall clock, or with KAMAR_BENCH_CPU
// set the CPU time of the whole process, every thread of the software GL's included. On a shared
// machine the second measures the work a frame takes rather than how long it waited for a core.
inline double clock_ms() {
    static const bool cpu = std::getenv("KAMAR_BENCH_CPU") != nullptr;
    if (!cpu) return milliseconds(std::chrono::steady_clock::now().time_since_epoch());
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// One frame of `scene`, the drawing finished (not only queued), in milliseconds.
inline double timed_frame(SdlBackend& window, Scene& scene) {
    const double t0 = clock_ms();
    window.render(scene);
    glFinish();
    return clock_ms() - t0;
}

// Frames of `scene` and empty frames in turn, one pair an iteration, after a warm-up (uploads).
// Counters: empty_ms and room_ms (medians), ratio = room / empty, draw_calls of the scene.
inline void room_against_empty(benchmark::State& state, SdlBackend& window, Scene& scene) {
    EmptyScene empty(window);
    for (int i = 0; i < 5; ++i) timed_frame(window, empty.scene()), timed_frame(window, scene);
    std::vector<double> empty_ms, room_ms;
    for (auto _ : state) {
        empty_ms.push_back(timed_frame(window, empty.scene()));
        room_ms.push_back(timed_frame(window, scene));
    }
    const double e = percentile(empty_ms, 0.5), r = percentile(room_ms, 0.5);
    state.counters["empty_ms"] = e;
    state.counters["room_ms"] = r;
    state.counters["ratio"] = r / std::max(1e-9, e);
    state.counters["draw_calls"] = window.renderer().stats().draw_calls;
}

}  // namespace kamar::bench
