#include "platform/Sequence.h"

#include <algorithm>

namespace kamar {

namespace {
// Waits add up float frame times; this keeps 300 frames of 1/60 s equal to 5 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Wait::~Wait() {
    if (scheduler_) scheduler_->unpark(*this);
}

void Wait::await_suspend(Sequence::Handle h) {
    scheduler_ = h.promise().scheduler;
    waiting_ = h;
    scheduler_->park(*this);
}

void Scheduler::park(Wait& w) {
    w.due_ = now_ + w.seconds_;
    w.frame_ = frame_;
    waits_.push_back(&w);
}

void Scheduler::unpark(Wait& w) {
    waits_.erase(std::remove(waits_.begin(), waits_.end(), &w), waits_.end());
    w.scheduler_ = nullptr;
}

void Scheduler::start(Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    h.promise().scheduler = this;
    owned_.push_back(h);
    resume(h);
    collect_finished();
}

namespace {
Sequence run_later(double seconds, std::function<void()> call) {
    co_await Wait(seconds);
    call();
}
}  // namespace

void Scheduler::call_later(double seconds, std::function<void()> call) {
    start(run_later(seconds, std::move(call)));
}

void Scheduler::resume(std::coroutine_handle<> h) { h.resume(); }

void Scheduler::tick(double scaled_time, std::uint64_t frame) {
    now_ = scaled_time;
    frame_ = frame;
    ready_.clear();
    // Take every finished wait off the list first: a resumed step may park new waits.
    for (auto it = waits_.begin(); it != waits_.end();) {
        Wait* w = *it;
        if (w->frame_ < frame && now_ + kTimeEpsilon >= w->due_) {
            ready_.push_back(w->waiting_);
            w->scheduler_ = nullptr;
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    if (ready_.empty()) return;
    for (std::size_t i = 0; i < ready_.size(); ++i) resume(ready_[i]);
    collect_finished();
}

void Scheduler::collect_finished() {
    if (clearing_) return;
    auto done = std::stable_partition(owned_.begin(), owned_.end(), [](Sequence::Handle h) { return !h.done(); });
    for (auto it = done; it != owned_.end(); ++it) it->destroy();
    owned_.erase(done, owned_.end());
}

void Scheduler::clear() {
    clearing_ = true;
    // Destroying a frame destroys the Wait it was parked on, which unparks itself.
    std::vector<Sequence::Handle> all;
    all.swap(owned_);
    for (auto h : all) h.destroy();
    waits_.clear();
    clearing_ = false;
}

}  // namespace kamar
