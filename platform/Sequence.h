#pragma once
// Timed sequences: C++20 coroutines that run a step, wait, and go on.
//
//     Sequence sc_splash_screen::proses_ke_scene_selanjutnya() {
//         co_await wait(5.0f);
//         engine().load_scene("scene_menu_utama");
//     }
//
// A sequence does nothing until it is handed to a Scheduler (Behaviour::start_sequence), which
// runs its first step at once and owns it from then on. `wait(s)` resumes at the first frame
// whose scaled game time has moved on by s seconds since the wait began (never in the frame it
// began, so wait(0) is one frame); `next_frame()` resumes in the next frame. Dropping the
// scheduler destroys every sequence still running, and each wait it was parked on unregisters
// itself as its coroutine frame goes away.
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/Coroutine.h"

namespace kamar {

class Scheduler;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

private:
    friend class Scheduler;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// What a coroutine is parked on: a number of seconds of scaled time, or the next frame.
class Wait {
public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    double seconds_;
    double due_ = 0;           // scaled time at which it is over
    std::uint64_t frame_ = 0;  // frame in which it began
    Scheduler* scheduler_ = nullptr;
    std::coroutine_handle<> waiting_;
};

inline Wait wait(float seconds) { return Wait(seconds); }
inline Wait next_frame() { return Wait(0.0); }

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler() { clear(); }

    // Takes the sequence over and runs its first step now.
    void start(Sequence sequence);
    // Runs `call` once after `seconds` of scaled time.
    void call_later(double seconds, std::function<void()> call);

    // The clock that new waits count from: set when a scene is made mid-run and when a frame's
    // clock moves on, so a wait begun in a scene start or an update lasts its full time.
    void set_clock(double scaled_time, std::uint64_t frame) {
        now_ = scaled_time;
        frame_ = frame;
    }
    // Resumes, in the order they began, the waits that are over at this scaled time.
    void tick(double scaled_time, std::uint64_t frame);
    // Destroys every running sequence.
    void clear();

    std::size_t running() const { return owned_.size(); }
    std::size_t waiting() const { return waits_.size(); }

private:
    friend class Wait;
    void park(Wait& w);
    void unpark(Wait& w);
    void resume(std::coroutine_handle<> h);
    void collect_finished();

    double now_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<Sequence::Handle> owned_;
    std::vector<Wait*> waits_;
    std::vector<std::coroutine_handle<>> ready_;
    bool clearing_ = false;
};

}  // namespace kamar
