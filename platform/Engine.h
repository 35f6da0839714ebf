#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Random.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/input/Input.h"

namespace kamar {

// The platform's device type, as the game asks for it.
enum class DeviceKind { Unknown, Handheld, Console, Desktop };
const char* device_kind_name(DeviceKind kind);

class AudioSystem;

using SceneBuilder = std::function<void(Scene&)>;

// A subsystem that takes part in every frame (physics, animation, audio, ...). One that goes
// away before its engine takes itself out of the engine's frame.
class FrameSystem {
public:
    FrameSystem() = default;
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;
    virtual ~FrameSystem();
    virtual void before_update(Scene&, const Time&) {}      // physics and triggers
    virtual void after_late_update(Scene&, const Time&) {}  // animation, sound, video
    virtual void scene_unloading(Scene&) {}
    virtual void scene_loaded(Scene&) {}  // built and begun, before its first frame

    // The engine whose frame it is in, or null (not added yet, or the engine is gone).
    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

struct EngineOptions {
    DeviceKind device = DeviceKind::Desktop;
    std::uint64_t seed = 0;
    double max_seconds = 0;  // 0: no limit
    bool verbose = false;    // diagnostic log lines also on stdout
    bool fps_overlay = false;  // the frame-rate overlay shows from the start
    // The game may hold a person at its first start's notices (a warning to read and answer).
    // Off for runs that nobody watches; a recording says whether it was on.
    bool first_start_notices = false;
};

// The frame loop and the services every behaviour reaches through its scene.
//
// One frame, always in this order:
//   1. window and input events (this frame's presses replace the last frame's)
//   2. the clock moves on (unscaled frame time capped at 1/3 s; scaled = unscaled × time scale)
//   3. scene start of components that became active since the last frame, then the pointer
//      events of the frame to the UI (ui/PointerEvents.h)
//   4. frame systems: before_update (physics, trigger enter / stay / exit)
//   5. update of every active component, in the order they were added
//   6. timed sequences and delayed calls whose wait is over, in the order they began waiting
//   7. late_update of every active component (the desktop camera turns here)
//   8. frame systems: after_late_update (animation, sound, video)
//   9. drawing: cameras by depth (render/Camera.h), their image steps, the UI
//  10. a scene load asked for during the frame: the old scene ends (its sequences first), the
//      new one is built, its components get their creation calls and then their scene start.
class Engine {
public:
    Engine(Backend& backend, SavedStore& store, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes ---
    void add_scene(std::string name, SceneBuilder build);
    bool has_scene(std::string_view name) const;
    // Loads at the end of the current frame. The first request in a frame wins.
    void load_scene(std::string_view name);
    // Loads at once (before the first frame, and in tests).
    bool load_scene_now(std::string_view name);
    Scene* scene() const { return scene_.get(); }
    const std::string& active_scene_name() const;

    // --- the frame loop ---
    bool step();  // one frame; false once the program should stop
    int run(std::string_view first_scene);  // frames until quit, close or time limit
    // In a browser, run() hands the frames to the page and never returns; once they are over,
    // `finish` gets the status run() would have returned. Frames come when the display wants
    // one, or with `back_to_back` (a fixed step, for tests) one right after the other.
    void set_browser_loop(bool back_to_back, std::function<void(int)> finish) {
        browser_back_to_back_ = back_to_back;
        browser_finish_ = std::move(finish);
    }
    void add_system(FrameSystem& system);
    void remove_system(FrameSystem& system);

    // --- time ---
    const Time& time() const { return time_; }
    void set_time_scale(float scale);
    void set_target_frame_rate(int fps) { time_.target_frame_rate = fps; }

    // --- services ---
    SavedStore& store() const { return store_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Trace& trace() { return trace_; }
    Backend& backend() const { return backend_; }
    bool headless() const { return backend_.headless(); }
    DeviceKind device_kind() const { return options_.device; }
    const EngineOptions& options() const { return options_; }
    // The audio system that plays the scenes' sounds and loads their clips; null if none joined.
    AudioSystem* audio() const { return audio_; }
    void set_audio(AudioSystem* audio) { audio_ = audio; }

    // Diagnostic log lines of the game: to the trace, and to stdout when verbose.
    void log(std::string_view line);
    // Something the player should know (a damaged store, no sound card): also to stderr.
    void warn(std::string_view line);
    // The same, but a line already warned in this run is not said again (an asset every scene
    // load asks for).
    void warn_once(std::string_view line);
    // The words the player is shown when the saved store cannot keep a write (the game sets it,
    // in the saved language); the `store_error` trace event carries them.
    void set_store_error_text(std::function<std::string()> text) { store_error_text_ = std::move(text); }

    // Shakes the game controller, if one is connected (strength 0 to 1); logged as it is asked.
    void rumble_pad(float strength, double seconds);

    void quit();
    bool quitting() const { return quit_; }
    // Only links the game declared beforehand are opened; others are refused and logged.
    void allow_link(std::string url) { links_.insert(std::move(url)); }
    // True when the system took the link; only then is the "url" event written.
    bool open_url(std::string_view url);

    // Exit status of run(): 0 when it ended as asked. A behaviour can set a failure.
    void fail(int status, std::string message);

private:
    void do_load(const std::string& name);
    void update_trace_context();

    Backend& backend_;
    SavedStore& store_;
    EngineOptions options_;
    Random random_;
    Input input_;
    Trace trace_;
    Time time_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pending_load_;
    std::vector<FrameSystem*> systems_;
    AudioSystem* audio_ = nullptr;
    std::set<std::string, std::less<>> links_;
    std::function<std::string()> store_error_text_;
    std::set<std::string, std::less<>> warned_;
    bool quit_ = false;
    int exit_status_ = 0;
    std::function<void(int)> browser_finish_;
    bool browser_back_to_back_ = false;
};

}  // namespace kamar
