// Frame time of the real game scene against an empty frame (clear and swap) on the same 1280×720
// window, over the whole story as the autoplay plays it. The game's clock steps 1/60 s a frame
// without waiting, so the run takes as long as the frames cost; each frame is timed from one
// frame's start to the next, with the drawing finished (glFinish), so it holds everything the
// game does in a frame. Counters: game_median_ms, game_p99_ms, empty_ms, ratio (median / empty),
// game_frames. Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=Game
// For tuning: KAMAR_BENCH_SECONDS=N stops the story after N seconds; KAMAR_BENCH_FRAMES=FILE
// writes each game frame's story time and cost, to be read beside a trace (KAMAR_BENCH_TRACE).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/Autoplay.h"
#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/video/VideoSystem.h"
#include "scenes/scenes.h"

using namespace kamar;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The window, with the game's clock stepping a fixed 1/60 s and every frame timed.
class TimedWindow final : public Backend {
public:
    explicit TimedWindow(SdlBackend& window) : window_(window) {}

    bool headless() const override { return false; }
    void attach(Engine& engine) override {
        engine_ = &engine;
        window_.attach(engine);
    }
    bool poll_events() override { return window_.poll_events(); }
    double next_frame(int) override {
        const auto now = Clock::now();
        if (started_ && engine_->active_scene_name() == "scene_game_utama") {
            game_ms.push_back(ms(now - start_));
            game_at.push_back(engine_->time().unscaled_time);
        }
        started_ = true;
        start_ = now;
        return 1.0 / 60.0;
    }
    void render(Scene& scene) override {
        window_.render(scene);
        glFinish();
    }
    void open_url(const std::string&) override {}

    std::vector<double> game_ms;
    std::vector<double> game_at;  // the story's clock at the end of each of those frames

private:
    SdlBackend& window_;
    Engine* engine_ = nullptr;
    bool started_ = false;
    Clock::time_point start_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Clear and swap on the same window, as many frames as asked.
std::vector<double> empty_frames(SdlBackend& window, int frames) {
    SavedStore store;
    Engine engine(window, store);
    engine.add_scene("empty", [](Scene&) {});
    engine.load_scene_now("empty");
    std::vector<double> out;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        window.render(*engine.scene());
        glFinish();
        if (i >= 10) out.push_back(ms(Clock::now() - t0));
    }
    return out;
}

void BM_GameSceneAgainstEmptyFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlBackend::create("bench", 1280, 720, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<double> empty = empty_frames(*window, 300);
        const auto dir = std::filesystem::temp_directory_path() / "kamar_game_bench";
        std::filesystem::remove_all(dir);
        auto store = SavedStore::open(dir.string(), [](const std::string&) {});
        TimedWindow timed(*window);
        {
            EngineOptions eo;
            eo.seed = 1;
            const char* cut = std::getenv("KAMAR_BENCH_SECONDS");
            if (cut) eo.max_seconds = std::atof(cut);
            Engine engine(timed, *store, eo);
            if (const char* trace = std::getenv("KAMAR_BENCH_TRACE")) engine.trace().open(trace);
            PhysicsSystem physics(engine);
            AnimationSystem animation(engine);
            VideoSystem video(true);
            video.install(engine);
            AudioSystem audio;
            audio.install(engine);
            audio.open_device();
            register_scenes(engine);
            Autoplay autoplay(engine, Autoplay::Plan{});
            if (engine.run(kFirstScene) != 0 || (!cut && !autoplay.finished())) {
                state.SkipWithError(("the story did not get to its end: " + autoplay.where()).c_str());
                return;
            }
        }
        if (const char* path = std::getenv("KAMAR_BENCH_FRAMES"))
            if (FILE* f = std::fopen(path, "w")) {
                for (size_t i = 0; i < timed.game_ms.size(); ++i) std::fprintf(f, "%.4f %.3f\n", timed.game_at[i], timed.game_ms[i]);
                std::fclose(f);
            }
        const std::vector<double> after = empty_frames(*window, 300);
        empty.insert(empty.end(), after.begin(), after.end());
        std::filesystem::remove_all(dir);
        const double median = percentile(timed.game_ms, 0.5), empty_median = percentile(empty, 0.5);
        state.counters["game_median_ms"] = median;
        state.counters["game_p99_ms"] = percentile(timed.game_ms, 0.99);
        state.counters["game_max_ms"] = percentile(timed.game_ms, 1.0);
        state.counters["empty_ms"] = empty_median;
        state.counters["ratio"] = median / std::max(1e-9, empty_median);
        state.counters["game_frames"] = double(timed.game_ms.size());
    }
}
// One story is thousands of frames: one iteration is the measurement.
BENCHMARK(BM_GameSceneAgainstEmptyFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
