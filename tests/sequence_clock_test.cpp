// Waits begun outside the sequence step (a scene start, an update) count from their own frame.
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kamar {
namespace {

// Records when its two sequences begin and resume. One is begun in start and one in the first
// update, both outside the sequence step.
struct Waiter : Behaviour {
    // Times are 0 or more, so -1 means not reached yet; update relies on it to start its sequence
    // once.
    double started = -1, after_wait = -1, update_at = -1, after_next_frame = -1;
    void start() override {
        started = time().time;
        start_sequence(one_second());
    }
    void update() override {
        if (update_at < 0) {
            update_at = time().time;
            start_sequence(one_frame());
        }
    }
    Sequence one_second() {
        co_await wait(1.0f);
        after_wait = time().time;
    }
    Sequence one_frame() {
        co_await next_frame();
        after_next_frame = time().time;
    }
};

TEST(SequenceClock, WaitsBegunInSceneStartAndUpdateLastTheirFullTime) {
    HeadlessBackend backend(60);
    SavedStore store;
    Engine engine(backend, store);
    Waiter* w = nullptr;
    engine.add_scene("first", [](Scene&) {});
    engine.add_scene("second", [&](Scene& s) { w = &s.create("waiter").add<Waiter>(); });
    engine.load_scene_now("first");
    for (int i = 0; i < 300; ++i) engine.step();  // the second scene starts 5 s into the run
    engine.load_scene_now("second");
    for (int i = 0; i < 120; ++i) engine.step();
    // 300 steps of 1/60 s put the start at 5 s, so a wait counted from any earlier moment would
    // come out short.
    ASSERT_NEAR(w->started, 5.0, 1e-6);
    EXPECT_NEAR(w->after_wait - w->started, 1.0, 1e-6);
    // One step exactly: resuming within the same frame would give 0.
    EXPECT_NEAR(w->after_next_frame - w->update_at, 1.0 / 60, 1e-6);
}

}  // namespace
}  // namespace kamar
