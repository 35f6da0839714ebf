/*
 * Owns the running scene and drives the game one frame at a time. Each step takes input, advances
 * the clock, then runs scripts, frame systems, sequences and drawing in a fixed order. Scene
 * changes asked for by scripts wait until the frame is over, because loading destroys the objects
 * whose code is running. Store changes, scene loads and log lines also go to the trace, stamped
 * with the current time and scene. Quitting only sets a flag, which step turns into the end of the
 * loop.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/eventloop.h>
#endif

#include "platform/StopSignals.h"
#include "platform/ui/Focus.h"
#include "platform/ui/PointerEvents.h"

namespace kamar {

namespace {
// A frame longer than this (a debugger stop, a window drag) counts as this long.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// Added-up frame times can end a hair below the time limit; this margin avoids one extra frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

const char* device_kind_name(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Handheld: return "handheld";
        case DeviceKind::Console: return "console";
        case DeviceKind::Desktop: return "desktop";
        case DeviceKind::Unknown: break;
    }
    return "unknown";
}

Engine::Engine(Backend& backend, SavedStore& store, EngineOptions options)
    : backend_(backend), store_(store), options_(options), random_(options.seed) {
    // A null value means the whole store was cleared. The callbacks hold `this`, so the destructor
    // has to take them back from the store, which the engine does not own.
    store_.set_observer([this](std::string_view key, const SavedStore::Value* value) {
        if (!trace_.enabled()) return;
        if (!value) {
            trace_.event("store").str("op", "delete_all");
        } else if (auto* i = std::get_if<int>(value)) {
            trace_.event("store").str("key", key).integer("value", *i);
        } else {
            trace_.event("store").str("key", key).str("value", std::get<std::string>(*value));
        }
    });
    store_.set_failure_observer([this](std::string_view) {
        if (!trace_.enabled()) return;
        trace_.event("store_error").str("value", store_error_text_ ? store_error_text_() : store_.problem_detail());
    });
    store_.set_report([this](const std::string& line) { warn(line); });
}

FrameSystem::~FrameSystem() {
    // Either side may be destroyed first: a system removes itself here, and an engine that goes
    // first clears the pointer.
    if (engine_) engine_->remove_system(*this);
}

Engine::~Engine() {
    if (scene_) {
        // Systems hear of the unloading while the scene still exists, so they can let go of its
        // objects.
        for (FrameSystem* s : systems_) s->scene_unloading(*scene_);
        scene_.reset();
    }
    for (FrameSystem* s : systems_) s->engine_ = nullptr;
    store_.set_observer(nullptr);
    store_.set_failure_observer(nullptr);
    store_.set_report(nullptr);
}

void Engine::add_system(FrameSystem& system) {
    // A system listed twice would get its hooks twice a frame.
    if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
    systems_.push_back(&system);
    system.engine_ = this;
}

void Engine::add_scene(std::string name, SceneBuilder build) { builders_[std::move(name)] = std::move(build); }

bool Engine::has_scene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void Engine::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        warn("cannot load the scene \"" + std::string(name) + "\": there is no such scene");
        return;
    }
    // The first request in a frame wins; later ones are dropped.
    if (pending_load_.empty()) pending_load_ = name;
}

bool Engine::load_scene_now(std::string_view name) {
    if (!has_scene(name)) {
        warn("cannot load the scene \"" + std::string(name) + "\": there is no such scene");
        return false;
    }
    // A queued load is forgotten, or it would replace this scene at the end of the next step. As
    // the old scene dies at once, scripts should use load_scene instead.
    pending_load_.clear();
    do_load(std::string(name));
    return true;
}

const std::string& Engine::active_scene_name() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

void Engine::do_load(const std::string& name) {
    if (scene_) {
        for (FrameSystem* s : systems_) s->scene_unloading(*scene_);
        scene_.reset();  // ends its sequences, then its objects
    }
    scene_ = std::make_unique<Scene>(*this, name);
    // Done before the builder runs, so that events traced while building carry the new scene's
    // name.
    update_trace_context();
    // The result of find is used unchecked: both ways into this function have tested the name with
    // has_scene.
    builders_.find(name)->second(*scene_);
    trace_.event("scene").str("name", name);
    scene_->begin();
    for (FrameSystem* s : systems_) s->scene_loaded(*scene_);
}

void Engine::update_trace_context() {
    trace_.set_context(time_.unscaled_time, time_.frame_count, active_scene_name());
}

bool Engine::step() {
    if (!scene_) return false;
    // 1. events
    input_.begin_frame();
    if (!backend_.poll_events()) quit_ = true;
    if (stop_signal() != 0 && !quit_) {
        log("stopping: signal " + std::to_string(stop_signal()));
        quit();
    }
    if (quit_) return false;

    // 2. clock
    const double raw = backend_.next_frame(time_.target_frame_rate);
    // Only the deltas are capped. After a 2 s stall unscaled_time grows by 2, while game time at
    // scale 1 grows by about 0.33.
    const double dt = std::min(raw, kMaxFrameSeconds);
    time_.frame_count++;
    time_.unscaled_time += raw;
    time_.unscaled_delta_time = float(dt);
    // At scale 0 the delta is 0, but updates and drawing go on, which lets a pause menu work.
    time_.delta_time = float(dt) * time_.time_scale;
    time_.time += time_.delta_time;
    update_trace_context();

    Scene& s = *scene_;
    s.scheduler().set_clock(time_.time, time_.frame_count);
    // 3. scene start of newcomers
    s.start_pending();
    // 3b. pointer presses, drags and releases to the UI elements under them
    EventSystem::dispatch_scene(s);
    // 3c. the menus' focus, moved by the keys and the pad
    Focus::navigate_scene(s);
    // 4. physics and triggers
    for (FrameSystem* sys : systems_) sys->before_update(s, time_);
    // 5. every frame
    s.update();
    // 6. sequences and delayed calls
    s.scheduler().tick(time_.time, time_.frame_count);
    // 7. after every frame
    s.late_update();
    // 8. animation, sound, video
    for (FrameSystem* sys : systems_) sys->after_late_update(s, time_);
    // 9. drawing
    backend_.render(s);
    // 10. deferred scene load
    if (!pending_load_.empty()) {
        std::string name;
        // Emptied before loading, so a load requested while the new scene is being set up stays
        // queued for the next frame.
        name.swap(pending_load_);
        do_load(name);
    }

    // A limit of 0 or less means none. It counts uncapped real time, so pauses use it up too.
    if (options_.max_seconds > 0 && time_.unscaled_time + kTimeEpsilon >= options_.max_seconds) return false;
    return !quit_;
}

int Engine::run(std::string_view first_scene) {
    backend_.attach(*this);
    // Status 2 tells the caller that the first scene does not exist.
    if (!load_scene_now(first_scene)) return 2;
#if defined(__EMSCRIPTEN__)
    // One frame each time the page draws (0: at the display's rate).
    emscripten_set_main_loop_arg(
        [](void* self) {
            // In the browser run() never returns to its caller, so the exit status is handed to
            // browser_finish_ instead.
            auto* e = static_cast<Engine*>(self);
            if (e->step()) return;
            emscripten_cancel_main_loop();
            if (e->browser_finish_) e->browser_finish_(e->exit_status_);
        },
        this, 0, 0);
    // Has to follow the loop's set-up, since the timing applies to an existing main loop.
    if (browser_back_to_back_) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Back to the page, leaving this call (and its caller's objects) in place for the frames.
    emscripten_unwind_to_js_event_loop();
#endif
    while (step()) {
    }
    return exit_status_;
}

void Engine::remove_system(FrameSystem& system) {
    // Must not happen while step loops over the systems: erasing would invalidate that loop.
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
    system.engine_ = nullptr;
}

void Engine::set_time_scale(float scale) {
    // A negative scale becomes 0, so game time cannot run backwards.
    time_.time_scale = std::max(0.0f, scale);
    trace_.event("time_scale").num("value", time_.time_scale);
}

void Engine::log(std::string_view line) {
    trace_.event("log").str("value", line);
    if (options_.verbose) std::printf("%.*s\n", int(line.size()), line.data());
}

void Engine::warn(std::string_view line) {
    trace_.event("log").str("value", line);
    std::fprintf(stderr, "kamar: %.*s\n", int(line.size()), line.data());
}

void Engine::warn_once(std::string_view line) {
    // Remembered by the exact text for the engine's lifetime, across scene loads; a line with a
    // changing number in it would be printed each time it differs.
    if (warned_.find(line) != warned_.end()) return;
    warned_.emplace(line);
    warn(line);
}

void Engine::rumble_pad(float strength, double seconds) {
    if (input_.pads() == 0) return;
    char line[64];
    std::snprintf(line, sizeof line, "pad rumble %.2f for %.2f s", double(strength), seconds);
    log(line);
    backend_.rumble(strength, seconds);
}

void Engine::quit() {
    if (!quit_) trace_.event("quit");
    // The current frame still runs to its end when a script calls this; step then returns false.
    quit_ = true;
}

bool Engine::open_url(std::string_view url) {
    // Both tests must pass: the exact link is registered and it starts with https.
    if (links_.find(url) == links_.end() || url.substr(0, 8) != "https://") {
        warn("refused to open a link the game does not know: " + std::string(url));
        return false;
    }
    if (!backend_.open_url(std::string(url))) {
        warn("the system could not open the link " + std::string(url));
        return false;
    }
    trace_.event("url").str("value", url);
    return true;
}

void Engine::fail(int status, std::string message) {
    // Sets the flag directly, so no "quit" event is traced; if called again, the later status
    // replaces the earlier one.
    exit_status_ = status;
    std::fprintf(stderr, "kamar: %s\n", message.c_str());
    quit_ = true;
}

}  // namespace kamar
