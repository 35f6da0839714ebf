// Frame time of the real game scene against an empty frame (clear and swap) on the same 1280×720
// window, over the whole story as the autoplay plays it. The game's clock steps 1/60 s a frame
// without waiting, so the run takes as long as the frames cost; each frame is timed from one
// frame's start to the next, with the drawing finished (glFinish), so it holds everything the
// game does in a frame. The empty frames are drawn between game frames all through the story
// (their time left out of the game's), so both sides of the ratio meet the machine in the same
// state: its speed drifts over a minute. Counters: game_median_ms, game_p99_ms, empty_ms, ratio (median / empty),
// game_frames. Every frame of every scene is timed as well: load_max_ms is the dearest frame
// that ended by loading a scene (the menu's, the game's, the menu's again), settled_max_ms the
// dearest of all the others but each scene's first frame (first_max_ms), and settled_over_33ms how many of
// those went over 33 ms. Run: SDL_VIDEODRIVER=offscreen build/tests/kamar_bench --benchmark_filter=Game
// For tuning: KAMAR_BENCH_SECONDS=N stops the story after N seconds; KAMAR_BENCH_FRAMES=FILE
// writes each frame's story time, cost, scene and whether it loaded one ("load"), or was a
// scene's first ("first"), with what the window did in it (draws, renderers culled, cameras
// drawn through images, textures and meshes uploaded, "preloading" while the scene's preload
// was not done), to be read beside a trace (KAMAR_BENCH_TRACE).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "platform/Engine.h"
#include "platform/SdlBackend.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Renderer.h"
#include "platform/video/VideoSystem.h"
#include "scenes/Scenes.h"
#include "tests/bench/bench_window.h"

using namespace kamar;

namespace {

using Clock = std::chrono::steady_clock;
using bench::milliseconds;
using bench::percentile;

// The window, with the game's clock stepping a fixed 1/60 s and every frame timed. After every
// fourth game frame it also draws `empty` (and leaves that time out of the game frame).
class TimedWindow final : public Backend, public FrameSystem {
public:
    TimedWindow(SdlBackend& window, Scene& empty) : window_(window), empty_(empty) {}

    // One frame of any scene.
    struct Frame {
        double at = 0, ms = 0;
        std::string scene;
        bool loaded = false;  // it ended by loading the next scene
        bool first = false;   // the first frame of its scene
        // What the window did in it: draws, renderers left out as unseen, textures and meshes
        // sent to the GPU, cameras drawn through an image, and whether the preload was still going.
        int draws = 0, culled = 0, images = 0;
        std::uint64_t uploads = 0;
        bool preloading = false;
    };
    std::vector<Frame> frames;

    bool headless() const override { return false; }
    void attach(Engine& engine) override {
        engine_ = &engine;
        window_.attach(engine);
        engine.add_system(*this);
    }
    // Called while a frame ends by loading another scene.
    void scene_unloading(Scene&) override { loading_ = true; }
    bool poll_events() override { return window_.poll_events(); }
    double next_frame(int) override {
        const auto now = Clock::now();
        if (started_) {
            const double ms = milliseconds(now - start_) - left_out_;
            const std::uint64_t uploads = window_.renderer().cache().uploads();
            frames.push_back(Frame{engine_->time().unscaled_time, ms, frame_scene_, loading_, first_, drawn_.draw_calls,
                                   drawn_.culled, drawn_.cameras_through_images, uploads - uploads_, preloading_});
            uploads_ = uploads;
            parts.push_back(pending_);
            pending_ = {};
            drawn_ = {};
            first_ = loading_;
            if (engine_->active_scene_name() == "scene_game_utama") {
                game_ms.push_back(ms);
                game_at.push_back(engine_->time().unscaled_time);
            }
        }
        loading_ = false;
        frame_scene_ = engine_->active_scene_name();
        started_ = true;
        start_ = now;
        left_out_ = 0;
        return 1.0 / 60.0;
    }
    void render(Scene& scene) override {
        preloading_ = window_.renderer().preloading();
        if (parts_ && !preloading_ && engine_->active_scene_name() == "scene_game_utama") {
            render_in_parts(scene);
        } else {
            window_.render(scene);
            drawn_ = window_.renderer().stats();
            glFinish();
        }
        if (++frames_ % 4 == 0 && engine_->active_scene_name() == "scene_game_utama") {
            const auto t0 = Clock::now();
            window_.render(empty_);
            glFinish();
            const double spent = milliseconds(Clock::now() - t0);
            empty_ms.push_back(spent);
            left_out_ += spent;
        }
    }
    bool open_url(const std::string&) override { return true; }

    std::vector<double> game_ms;
    std::vector<double> game_at;  // the story's clock at the end of each of those frames
    std::vector<double> empty_ms;
    // With KAMAR_BENCH_PARTS set, each settled game frame is drawn in its parts, each finished
    // before the next: the cameras, the UI over them, the swap (each line of the frame log then
    // says "3d=", "ui=" and "swap=" in ms). Finishing each part costs a little on its own.
    bool parts_ = std::getenv("KAMAR_BENCH_PARTS") != nullptr;
    struct Parts {
        double three_d = 0, ui = 0, swap = 0;
    };
    std::vector<Parts> parts;  // one for each frame in `frames`, zero where it was drawn whole

private:
    void render_in_parts(Scene& scene) {
        Renderer& r = window_.renderer();
        const double t0 = bench::clock_ms();
        r.build_programs(0);
        if (Color panel; window_.painter().lay_out(scene, window_.width(), window_.height(), &panel))
            r.draw_covered(window_.width(), window_.height(), panel);
        else
            r.draw(scene, window_.width(), window_.height(), float(engine_->time().time));
        drawn_ = r.stats();
        glFinish();
        const double t1 = bench::clock_ms();
        window_.painter().paint(scene, window_.width(), window_.height());
        glFinish();
        const double t2 = bench::clock_ms();
        SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
        glFinish();
        pending_ = Parts{t1 - t0, t2 - t1, bench::clock_ms() - t2};
    }
    Parts pending_;

    SdlBackend& window_;
    Scene& empty_;
    Engine* engine_ = nullptr;
    bool started_ = false;
    bool loading_ = false;
    bool first_ = true;
    std::string frame_scene_;
    Clock::time_point start_;
    double left_out_ = 0;
    long frames_ = 0;
    std::uint64_t uploads_ = 0;
    bool preloading_ = false;
    Renderer::Stats drawn_;  // of the frame's own scene, not the empty one drawn after it
};


void BM_GameSceneAgainstEmptyFrame(benchmark::State& state) {
    auto window = bench::open_window(state);
    if (!window) return;
    bench::EmptyScene empty(*window);
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / "kamar_game_bench";
        std::filesystem::remove_all(dir);
        auto store = SavedStore::open(dir.string(), [](const std::string&) {});
        TimedWindow timed(*window, empty.scene());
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
                for (size_t i = 0; i < timed.frames.size(); ++i) {
                    const TimedWindow::Frame& fr = timed.frames[i];
                    std::fprintf(f, "%.4f %.3f %s%s draws=%d culled=%d images=%d uploads=%llu%s", fr.at, fr.ms,
                                 fr.scene.c_str(), fr.loaded ? " load" : fr.first ? " first" : "", fr.draws, fr.culled,
                                 fr.images, static_cast<unsigned long long>(fr.uploads), fr.preloading ? " preloading" : "");
                    const TimedWindow::Parts& p = timed.parts[i];
                    if (p.three_d > 0) std::fprintf(f, " 3d=%.3f ui=%.3f swap=%.3f", p.three_d, p.ui, p.swap);
                    std::fputc('\n', f);
                }
                std::fclose(f);
            }
        std::filesystem::remove_all(dir);
        const double median = percentile(timed.game_ms, 0.5), empty_median = percentile(timed.empty_ms, 0.5);
        state.counters["game_median_ms"] = median;
        state.counters["game_p99_ms"] = percentile(timed.game_ms, 0.99);
        state.counters["game_max_ms"] = percentile(timed.game_ms, 1.0);
        state.counters["empty_ms"] = empty_median;
        state.counters["ratio"] = median / std::max(1e-9, empty_median);
        state.counters["game_frames"] = double(timed.game_ms.size());
        double load_max = 0, first_max = 0, settled_max = 0, over = 0;
        for (const TimedWindow::Frame& fr : timed.frames) {
            if (fr.loaded) {
                load_max = std::max(load_max, fr.ms);
            } else if (fr.first) {
                first_max = std::max(first_max, fr.ms);
            } else {
                settled_max = std::max(settled_max, fr.ms);
                over += fr.ms > 33.0;
            }
        }
        state.counters["load_max_ms"] = load_max;
        state.counters["first_max_ms"] = first_max;
        state.counters["settled_max_ms"] = settled_max;
        state.counters["settled_over_33ms"] = over;
    }
}
// One story is thousands of frames: one iteration is the measurement.
BENCHMARK(BM_GameSceneAgainstEmptyFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
