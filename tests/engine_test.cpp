/*
 * Checks the engine's frame behaviour from outside by letting small behaviours write into a
 * journal and comparing the whole journal with an expected list, so a missing, extra or misplaced
 * call fails alike. Most tests build a scene in a callback given to the fixture's load, step a
 * fixed number of frames, then compare. The builder callback runs before the scene's creation
 * calls, which is why pointers can be wired up after a component is added there. Waits and delayed
 * calls are measured in frame counts rather than clock time. Further tests cover scene loads,
 * links, the frame time cap and component lists, two of them driving a bare engine with a backend
 * of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "support/fixture.h"
#include "tests/trace_lines.h"

using namespace kamar;
using kamar::testing::Fixture;

namespace {

// Writes every engine call it receives into a shared journal.
struct Recorder : Behaviour {
    // Has to be set before the first hook runs, since note() dereferences it unchecked. Setting it
    // after add() is early enough in a load callback, but not in a scene already running, where
    // waking comes at once.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void note(const std::string& what) { journal->push_back(id + "." + what); }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
};

// Places a sequence's steps among the ordinary hooks: its three sources write into one journal, so
// the order of the entries shows when a resumed sequence runs.
struct SequenceProbe : Behaviour {
    std::vector<std::string>* journal = nullptr;
    void start() override { start_sequence(run()); }
    void update() override { journal->push_back("update"); }
    void late_update() override { journal->push_back("late"); }
    // Runs up to the co_await inside start() itself, then resumes in the next frame, after the
    // updates and before the late updates.
    Sequence run() {
        journal->push_back("first step");
        co_await next_frame();
        journal->push_back("after one frame");
    }
};

}  // namespace

// The journal is compared twice, once after the load and once after one frame. Creation goes
// object by object (a wakes and is enabled before b wakes), while each frame phase goes across all
// objects before the next phase begins.
TEST(FrameOrder, CreationThenStartThenUpdateSequenceLate) {
    Fixture f;
    std::vector<std::string> j;
    f.load("t", [&](Scene& s) {
        auto& a = s.create("a").add<Recorder>();
        a.journal = &j;
        a.id = "a";
        auto& b = s.create("b").add<Recorder>();
        b.journal = &j;
        b.id = "b";
        auto& p = s.create("p").add<SequenceProbe>();
        p.journal = &j;
    });
    // Every creation call comes before any scene start.
    std::vector<std::string> expected_load = {"a.awake", "a.enable", "b.awake", "b.enable",
                                              "a.start", "b.start",  "first step"};
    EXPECT_EQ(j, expected_load);
    // Drops the load's entries so that the second comparison holds one frame only.
    j.clear();
    f.frames(1);
    std::vector<std::string> expected_frame = {"a.update", "b.update", "update", "after one frame",
                                               "a.late",   "b.late",   "late"};
    EXPECT_EQ(j, expected_frame);
}

TEST(FrameOrder, HiddenObjectsNeitherWakeNorStartUntilShown) {
    Fixture f;
    std::vector<std::string> j;
    GameObject* hidden = nullptr;
    f.load("t", [&](Scene& s) {
        // The first object hides the second as it is created, as the device set-up does.
        struct Hider : Behaviour {
            // Filled in by the builder after add() returns, which works because awake() runs only
            // once the builder is done.
            GameObject* target = nullptr;
            void awake() override { target->set_active(false); }
        };
        // The hider must be created before the rig: awake calls follow creation order, so it
        // switches the rig off before the rig's own turn to wake comes.
        auto& hider = s.create("hider").add<Hider>();
        GameObject& o = s.create("rig");
        auto& r = o.add<Recorder>();
        r.journal = &j;
        r.id = "rig";
        hider.target = &o;
        hidden = &o;
    });
    f.frames(3);
    EXPECT_TRUE(j.empty());
    // Showing the object wakes and enables it inside this call, with no frame in between; its
    // start waits for the next frame.
    hidden->set_active(true);
    std::vector<std::string> on_show = {"rig.awake", "rig.enable"};
    EXPECT_EQ(j, on_show);
    f.frames(1);
    // The journal was not cleared after the object was shown, so the first two entries are the
    // ones already checked above.
    std::vector<std::string> next = {"rig.awake", "rig.enable", "rig.start", "rig.update", "rig.late"};
    EXPECT_EQ(j, next);
    hidden->set_active(false);
    // Disabling is immediate too: the entry is there without another frame.
    EXPECT_EQ(j.back(), "rig.disable");
}

namespace {
// Writes its starts and updates down; the first one makes a second as it starts.
struct Starter : Behaviour {
    // Shared by all starters because one of them is created inside another's start(), with no test
    // code at hand to pass it a pointer.
    static inline std::vector<std::string>* journal = nullptr;
    std::string id;
    void start() override {
        journal->push_back(id + ".start");
        // The id is assigned after add() returns. That is early enough, as this type has no awake
        // hook and the new component's start comes a frame later.
        if (id == "first") scene().create("second").add<Starter>().id = "second";
    }
    void update() override { journal->push_back(id + ".update"); }
};
}  // namespace

// After frames in which nothing new came, a component added (or made by another's start)
// still starts, in the frame after it came, before its first update.
TEST(FrameOrder, ComponentsAddedAfterQuietFramesStartInTheNextFrame) {
    Fixture f;
    std::vector<std::string> j;
    Starter::journal = &j;
    Scene* scene = nullptr;
    f.load("t", [&](Scene& s) { scene = &s; });
    // Lets the scene settle with nothing waiting to start, so the next component has to set the
    // starting of components going again.
    f.frames(5);
    scene->create("first").add<Starter>().id = "first";
    f.frames(2);
    // In the first frame "first" starts, making "second", and updates. In the second frame the
    // start of "second" comes ahead of every update, so it stands before the second
    // "first.update".
    const std::vector<std::string> expected = {"first.start",  "first.update",  "second.start",
                                               "first.update", "second.update"};
    EXPECT_EQ(j, expected);
    // The pointer is static and would outlive the local journal it points to.
    Starter::journal = nullptr;
}

namespace {
// An object with a recorder writing into `journal` as `id`.
GameObject& recorded(Scene& s, std::vector<std::string>& journal, const char* id) {
    GameObject& o = s.create(id);
    auto& r = o.add<Recorder>();
    r.journal = &journal;
    r.id = id;
    return o;
}
// Per-frame hooks of their own on some of them only.
struct StartsOnly : Behaviour {
    void start() override {}
};
struct LateOnly : Behaviour {
    std::vector<std::string>* journal = nullptr;
    void late_update() override { journal->push_back("late only"); }
};
// A recorder that knows its journal before it wakes.
struct Made : Recorder {
    // Takes the journal through the constructor because the object is created in a running scene,
    // where awake() is called before add() returns.
    explicit Made(std::vector<std::string>* j) {
        journal = j;
        id = "made";
    }
};
// Makes one in its first update.
struct Maker : Behaviour {
    std::vector<std::string>* journal = nullptr;
    bool made = false;
    void update() override {
        // Keeps the creation to a single time; otherwise each frame would add another object and
        // the expected lists would not hold.
        if (made) return;
        made = true;
        scene().create("made").add<Made>(journal);
    }
};
}  // namespace

// Components whose per-frame hooks are the empty ones drop out of the frame's calls in the
// first frame; the others keep being called in their order, whether they came in that very
// frame or were hidden through it.
TEST(FrameOrder, ComponentsWithoutFrameHooksLeaveTheOthersInOrder) {
    Fixture f;
    std::vector<std::string> j;
    GameObject* hidden = nullptr;
    f.load("t", [&](Scene& s) {
        s.create("maker").add<Maker>().journal = &j;
        // The return type is spelled out because a plain lambda would deduce a value and drop the
        // reference, while the address of the result is kept below.
        auto record = [&](const char* id) -> GameObject& { return recorded(s, j, id); };
        record("a");
        s.create("quiet").add<StartsOnly>();
        s.create("late").add<LateOnly>().journal = &j;
        hidden = &record("hidden");
        // Hidden within the builder, so it neither wakes nor starts during the load and still owes
        // both when it is shown later.
        hidden->set_active(false);
        s.create("quiet too").add<StartsOnly>();
        record("z");
    });
    j.clear();
    f.frames(1);
    // The maker comes first in the order, so the new object wakes ahead of a.update. It gets no
    // start, update or late update in the frame it was made in.
    const std::vector<std::string> first = {"made.awake", "made.enable", "a.update", "z.update",
                                            "a.late",     "late only",   "z.late"};
    EXPECT_EQ(j, first);
    j.clear();
    f.frames(1);
    // The new object's start leads the frame, but its update and late update come last, since it
    // was created after all the others.
    const std::vector<std::string> second = {"made.start", "a.update",  "z.update", "made.update",
                                             "a.late",     "late only", "z.late",   "made.late"};
    EXPECT_EQ(j, second);
    hidden->set_active(true);
    // Showing the object has just written its awake and enable entries; clearing them leaves only
    // what the frame itself calls.
    j.clear();
    f.frames(1);
    // The shown object is called between a and z, its place by creation, and not at the end,
    // although it was absent while the quiet components dropped out.
    const std::vector<std::string> shown = {"hidden.start", "a.update", "hidden.update", "z.update",
                                            "made.update",  "a.late",   "late only",     "hidden.late",
                                            "z.late",       "made.late"};
    EXPECT_EQ(j, shown);
}

namespace {
// Shows the objects it is given in its update, once armed.
struct Shower : Behaviour {
    std::vector<std::string>* journal = nullptr;
    // Shown in the order given here, which is also the order of their enable entries.
    std::vector<GameObject*> show;
    bool armed = false;
    void update() override {
        journal->push_back("shower.update");
        if (!armed) return;
        // Disarmed before the loop, so the objects are shown in one update only.
        armed = false;
        for (GameObject* o : show) o->set_active(true);
    }
};
}  // namespace

// Components hidden for a while and shown again by another's update are called in that very
// pass when their place comes after it, and from the next frame when it came before, as a walk
// over every component in order would; the one that showed them is called once.
TEST(FrameOrder, AComponentShownDuringThePassIsCalledWhenItsPlaceComesLater) {
    Fixture f;
    std::vector<std::string> j;
    GameObject *early = nullptr, *late = nullptr;
    Shower* shower = nullptr;
    f.load("t", [&](Scene& s) {
        auto record = [&](const char* id) -> GameObject& { return recorded(s, j, id); };
        early = &record("early");
        shower = &s.create("shower").add<Shower>();
        shower->journal = &j;
        late = &record("late");
    });
    // Lets all three start and update once, so that showing them later brings an enable entry but
    // no second awake or start.
    f.frames(1);
    early->set_active(false);
    late->set_active(false);
    // Two frames pass with both hidden, so they have really missed passes before they come back.
    f.frames(2);
    shower->show = {early, late};
    shower->armed = true;
    j.clear();
    f.frames(1);
    // "early" stands before the shower, so its place in the update pass is already gone and only
    // "late" gets an update. Both get a late update, because that pass begins after the updates
    // are over.
    const std::vector<std::string> shown = {"shower.update", "early.enable", "late.enable", "late.update",
                                            "early.late",    "late.late"};
    EXPECT_EQ(j, shown);
    j.clear();
    f.frames(1);
    const std::vector<std::string> next = {"early.update", "shower.update", "late.update", "early.late", "late.late"};
    EXPECT_EQ(j, next);
}

TEST(FrameOrder, ParentHiddenHidesChildrenAndFindSkipsThem) {
    Fixture f;
    GameObject *parent = nullptr, *child = nullptr;
    f.load("t", [&](Scene& s) {
        parent = &s.create("parent");
        // Passing the parent makes this a child, which is what ties its effective visibility to
        // the parent's.
        child = &s.create("child", parent);
        child->set_tag("dialog");
    });
    EXPECT_EQ(f.engine.scene()->find("child"), child);
    EXPECT_EQ(f.engine.scene()->find_with_tag("dialog"), child);
    parent->set_active(false);
    // Hiding the parent leaves the child's own flag as it was; only the state through the
    // hierarchy changes. The find calls go by the latter, while find_any still returns the hidden
    // child.
    EXPECT_TRUE(child->active_self());
    EXPECT_FALSE(child->active_in_hierarchy());
    EXPECT_EQ(f.engine.scene()->find("child"), nullptr);
    EXPECT_EQ(f.engine.scene()->find_with_tag("dialog"), nullptr);
    EXPECT_EQ(f.engine.scene()->find_any("child"), child);
}

// A tag finds the first object made that has it now and is shown, however the tags moved.
TEST(FrameOrder, ATagFindsTheFirstObjectMadeThatHasItNow) {
    Fixture f;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    f.load("t", [&](Scene& s) {
        a = &s.create("a");
        b = &s.create("b");
        c = &s.create("c");
    });
    Scene& s = *f.engine.scene();
    // The tags are changed only after the scene has run, so lookups cannot rely on the tags the
    // objects had at load.
    f.frames(2);
    b->set_tag("dialog");
    EXPECT_EQ(s.find_with_tag("dialog"), b);
    a->set_tag("dialog");  // tagged later, made first
    EXPECT_EQ(s.find_with_tag("dialog"), a);
    // The list is in creation order, not tagging order: b was tagged first, yet a leads.
    EXPECT_EQ(s.find_all_with_tag("dialog"), (std::vector<GameObject*>{a, b}));
    a->set_tag("komentar");
    EXPECT_EQ(s.find_with_tag("dialog"), b);
    EXPECT_EQ(s.find_with_tag("komentar"), a);
    // New objects carry kUntagged. With a and b retagged, c is the only one left with it.
    EXPECT_EQ(s.find_with_tag(kUntagged), c);
    a->set_active(false);
    EXPECT_EQ(s.find_with_tag("komentar"), nullptr);
    b->set_tag(kUntagged);
    EXPECT_EQ(s.find_with_tag("dialog"), nullptr);
    // Back to untagged, b goes in front of c again because it was made before it, not behind it as
    // the latest change.
    EXPECT_EQ(s.find_all_with_tag(kUntagged), (std::vector<GameObject*>{b, c}));
    // One made after the scene started joins in its place.
    GameObject& d = s.create("d");
    d.set_tag("dialog");
    EXPECT_EQ(s.find_all_with_tag("dialog"), std::vector<GameObject*>{&d});
}

namespace {

// Stores each mark with the frame it was made in, so tests can ask for the exact frame in which a
// wait ended.
struct Waiter : Behaviour {
    std::vector<std::pair<std::string, std::uint64_t>> marks;
    float seconds = 1.0f;
    void mark(const std::string& m) { marks.emplace_back(m, time().frame_count); }
    // The name is taken by value so that the coroutine keeps its own copy; a reference could be
    // left dangling while the sequence waits.
    Sequence run(std::string name, float s) {
        mark(name + " begins");
        co_await wait(s);
        mark(name + " ends");
    }
    void begin(std::string name, float s) { start_sequence(run(std::move(name), s)); }
    void ping() { mark("ping"); }
    void delayed(float s) { invoke(&Waiter::ping, s); }
};

// The reference returned points into the loaded scene, so it is good only as long as that scene
// stays loaded.
Waiter& make_waiter(Fixture& f) {
    Waiter* w = nullptr;
    f.load("t", [&](Scene& s) { w = &s.create("w").add<Waiter>(); });
    return *w;
}

// Returns 0 for a mark not made yet. This cannot be confused with a real end, because even a zero
// wait ends in frame 1 at the earliest.
std::uint64_t frame_of(const Waiter& w, const std::string& mark) {
    for (auto& [m, fr] : w.marks)
        if (m == mark) return fr;
    return 0;
}

}  // namespace

TEST(Sequences, FirstStepRunsAtOnceAndWaitsCountScaledTime) {
    struct Case {
        int fps;
        float seconds;
        float scale;
        std::uint64_t frames;  // frames after the start until the wait is over
    };
    // Frames are seconds times fps divided by scale: 1 s at 60 fps and scale 0.5 gives 120. At
    // least one frame always passes.
    const Case cases[] = {
        {60, 5.0f, 1.0f, 300}, {60, 0.5f, 1.0f, 30}, {30, 1.0f, 1.0f, 30},
        {60, 1.0f, 0.5f, 120}, {60, 0.0f, 1.0f, 1},  // a zero wait is one frame
        {60, 0.01f, 1.0f, 1},  // shorter than a frame: the next frame
    };
    for (const Case& c : cases) {
        Fixture f(c.fps);
        Waiter& w = make_waiter(f);
        f.engine.set_time_scale(c.scale);
        w.begin("s", c.seconds);
        ASSERT_EQ(w.marks.size(), 1u) << "the first step must run when the sequence starts";
        // Stops one frame short to prove the wait is not over early; the single frame after it
        // must then end it. For waits of one frame this steps no frame at all.
        f.frames(int(c.frames) - 1);
        EXPECT_EQ(frame_of(w, "s ends"), 0u) << c.seconds << " s at " << c.fps << " fps ended early";
        f.frames(1);
        EXPECT_EQ(frame_of(w, "s ends"), c.frames) << c.seconds << " s at " << c.fps << " fps, scale " << c.scale;
    }
}

// Half of the wait passes in 30 frames, 600 frames count for nothing, and the other half takes 30
// more. The frame counter goes on while time is stopped, hence 660.
TEST(Sequences, TimeScaleZeroFreezesWaitsAndOneResumesThem) {
    Fixture f;
    Waiter& w = make_waiter(f);
    w.begin("s", 1.0f);
    f.frames(30);
    f.engine.set_time_scale(0.0f);
    f.frames(600);
    EXPECT_EQ(frame_of(w, "s ends"), 0u);
    f.engine.set_time_scale(1.0f);
    f.frames(29);
    EXPECT_EQ(frame_of(w, "s ends"), 0u);
    f.frames(1);
    EXPECT_EQ(frame_of(w, "s ends"), 660u);
}

// Started in the order long, short, mid, so ending at frames 30, 60 and 120 follows from the waits
// and not from the starting order.
TEST(Sequences, SeveralRunAtOnceAndEndInTimeOrder) {
    Fixture f;
    Waiter& w = make_waiter(f);
    w.begin("long", 2.0f);
    w.begin("short", 0.5f);
    w.begin("mid", 1.0f);
    EXPECT_EQ(f.engine.scene()->scheduler().running(), 3u);
    f.frames(120);
    EXPECT_EQ(frame_of(w, "short ends"), 30u);
    EXPECT_EQ(frame_of(w, "mid ends"), 60u);
    EXPECT_EQ(frame_of(w, "long ends"), 120u);
    EXPECT_EQ(f.engine.scene()->scheduler().running(), 0u);
}

TEST(Sequences, UnloadingTheSceneDropsThemAndTheirWaits) {
    Fixture f;
    int ended = 0;
    struct Long : Behaviour {
        int* ended;
        Sequence run() {
            co_await wait(1.0f);
            ++*ended;
        }
        void start() override { start_sequence(run()); }
    };
    f.engine.add_scene("other", [](Scene&) {});
    f.load("t", [&](Scene& s) { s.create("l").add<Long>().ended = &ended; });
    // The sequence was started by the load itself, so its wait is registered before any frame has
    // run.
    EXPECT_EQ(f.engine.scene()->scheduler().waiting(), 1u);
    f.engine.load_scene("other");
    f.frames(1);
    EXPECT_EQ(f.engine.active_scene_name(), "other");
    EXPECT_EQ(f.engine.scene()->scheduler().running(), 0u);
    // Twice the length of the dropped wait; had it survived the change of scene, the counter would
    // have gone up by now.
    f.frames(120);
    EXPECT_EQ(ended, 0);
}

TEST(Sequences, DestroyedWaitUnregistersItself) {
    Scheduler sched;
    int resumed = 0;
    // Kept in a named variable because a coroutine lambda reads its captures through the closure
    // object, which must outlive every resumption.
    auto seq = [&]() -> Sequence {
        co_await wait(1.0f);
        ++resumed;
    };
    sched.start(seq());
    sched.start(seq());
    EXPECT_EQ(sched.waiting(), 2u);
    sched.clear();
    EXPECT_EQ(sched.waiting(), 0u);
    sched.tick(10.0, 100);  // nothing left to resume, nothing dangling
    EXPECT_EQ(resumed, 0);
}

// Two delays on the same member are kept apart and both fire, at frame 30 (0.5 s at 60 fps). The
// 120 further frames show that neither repeats.
TEST(DelayedCalls, CallAMemberOnceAfterTheDelay) {
    Fixture f;
    Waiter& w = make_waiter(f);
    w.delayed(0.5f);
    w.delayed(0.5f);
    f.frames(29);
    EXPECT_TRUE(w.marks.empty());
    f.frames(1);
    ASSERT_EQ(w.marks.size(), 2u);
    EXPECT_EQ(w.marks[0].second, 30u);
    f.frames(120);
    EXPECT_EQ(w.marks.size(), 2u);
}

// The delay is requested while time is already stopped, and none of the 100 frames counts towards
// it. Once time runs, 0.25 s takes 15 frames.
TEST(DelayedCalls, StandStillWhileTimeIsStopped) {
    Fixture f;
    Waiter& w = make_waiter(f);
    f.engine.set_time_scale(0.0f);
    w.delayed(0.25f);
    f.frames(100);
    EXPECT_TRUE(w.marks.empty());
    f.engine.set_time_scale(1.0f);
    f.frames(15);
    EXPECT_EQ(w.marks.size(), 1u);
}

TEST(SceneLoads, HappenAtTheEndOfTheFrameAndTheFirstRequestWins) {
    Fixture f;
    struct Asker : Behaviour {
        bool* still_in_a = nullptr;
        void update() override {
            // Asks in the second frame only, which leaves the first as a check that nothing
            // changes without a request.
            if (time().frame_count != 2) return;
            engine().load_scene("b");
            engine().load_scene("c");
            *still_in_a = engine().active_scene_name() == "a";
        }
    };
    // Starts out false, so the check below also fails if the asking update never ran.
    bool still_in_a = false;
    f.engine.add_scene("b", [](Scene& s) { s.create("in b"); });
    f.engine.add_scene("c", [](Scene& s) { s.create("in c"); });
    f.load("a", [&](Scene& s) { s.create("asker").add<Asker>().still_in_a = &still_in_a; });
    f.frames(1);
    EXPECT_EQ(f.engine.active_scene_name(), "a");
    f.frames(1);
    EXPECT_TRUE(still_in_a) << "the load must wait for the end of the frame";
    EXPECT_EQ(f.engine.active_scene_name(), "b");
    EXPECT_NE(f.engine.scene()->find("in b"), nullptr);
}

TEST(SceneLoads, UnknownSceneIsLoggedAndIgnored) {
    Fixture f;
    f.load("a", [](Scene&) {});
    f.engine.load_scene("nowhere");
    // Load requests are carried out at the end of a frame, so one has to pass before the unchanged
    // name means anything.
    f.frames(1);
    EXPECT_EQ(f.engine.active_scene_name(), "a");
}

TEST(Links, OnlyDeclaredHttpsLinksOpen) {
    Fixture f;
    f.load("a", [](Scene&) {});
    f.engine.allow_link("https://example.org/kamar");
    // Being on the list is not enough: the plain http link is declared here and still refused
    // below. The https link to another path on the same host is refused for not being declared.
    f.engine.allow_link("http://example.org/plain");
    EXPECT_TRUE(f.engine.open_url("https://example.org/kamar"));
    EXPECT_FALSE(f.engine.open_url("https://example.org/other"));
    EXPECT_FALSE(f.engine.open_url("http://example.org/plain"));
    EXPECT_FALSE(f.engine.open_url("file:///etc/passwd"));
}

// A link the system could not hand to a browser did not open: no "url" event, one warning.
TEST(Links, OnlyALinkThatOpenedIsTraced) {
    // Stands in for a system whose browser fails on demand: it records each link it is asked to
    // open and answers with `works`.
    struct NoBrowser : Backend {
        bool headless() const override { return true; }
        bool poll_events() override { return true; }
        double next_frame(int) override { return 1.0 / 60; }
        void render(Scene&) override {}
        bool open_url(const std::string& url) override {
            asked.push_back(url);
            return works;
        }
        std::vector<std::string> asked;
        bool works = false;
    } backend;
    // Trace file and store are declared before the engine, and so is the backend, so all of them
    // are destroyed after it.
    kamar::testing::TraceFile trace;
    SavedStore store;
    Engine engine(backend, store);
    ASSERT_TRUE(engine.trace().open(trace.path()));
    engine.add_scene("a", [](Scene&) {});
    engine.load_scene_now("a");
    engine.allow_link("https://example.org/kamar");
    EXPECT_FALSE(engine.open_url("https://example.org/kamar"));
    // The backend was asked once, so the refusal came from the system and not from the list of
    // allowed links.
    EXPECT_EQ(backend.asked.size(), 1u);
    EXPECT_EQ(trace.count({R"("ev":"url")"}), 0u);
    EXPECT_EQ(trace.count({R"("ev":"log")", "could not open the link https://example.org/kamar"}), 1u);
    backend.works = true;
    EXPECT_TRUE(engine.open_url("https://example.org/kamar"));
    EXPECT_EQ(trace.count({R"("ev":"url","value":"https://example.org/kamar")"}), 1u);
}

// Each frame claims to last 2 s. The unscaled step is cut to 1/3 s, the scale of 0.5 makes that
// 1/6 s for the game, and the unscaled clock still moves by the full 2 s.
TEST(Time, FrameTimeIsCappedButTheClockKeepsRealTime) {
    struct Jumpy : Backend {
        bool headless() const override { return true; }
        bool poll_events() override { return true; }
        double next_frame(int) override { return 2.0; }
        void render(Scene&) override {}
        bool open_url(const std::string&) override { return true; }
    } backend;
    SavedStore store;
    Engine engine(backend, store);
    engine.add_scene("a", [](Scene&) {});
    engine.load_scene_now("a");
    engine.set_time_scale(0.5f);
    engine.step();
    EXPECT_FLOAT_EQ(engine.time().unscaled_delta_time, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine.time().delta_time, 1.0f / 6.0f);
    EXPECT_DOUBLE_EQ(engine.time().unscaled_time, 2.0);
}

namespace {
// RedMarker derives from Marker, so a list of Marker must include it, while Other is unrelated and
// must stay out.
struct Marker : Component {};
struct RedMarker : Marker {};
struct Other : Component {};
}  // namespace

TEST(SceneComponents, ListsByTypeKeepAddOrderAndTakeInLaterAdditions) {
    Fixture f;
    Scene& s = f.load("t", [](Scene& s) {
        GameObject& a = s.create("a");
        a.add<Marker>();
        a.add<Other>();
        s.create("b").add<RedMarker>();
    });
    ASSERT_EQ(s.components_of<Marker>().size(), 2u);
    EXPECT_EQ(s.components_of<Marker>()[0]->game_object().name(), "a");
    EXPECT_EQ(s.components_of<Marker>()[1]->game_object().name(), "b");
    EXPECT_EQ(s.components_of<RedMarker>().size(), 1u);
    EXPECT_EQ(s.components_of<Other>().size(), 1u);
    EXPECT_TRUE(s.components_of<SequenceProbe>().empty());

    // Added after the lists have been asked for, so it has to turn up in lists that were already
    // in use, both under its own type and under its base.
    RedMarker& late = s.create("c").add<RedMarker>();
    ASSERT_EQ(s.components_of<Marker>().size(), 3u);
    EXPECT_EQ(s.components_of<Marker>()[2], &late);
    EXPECT_EQ(s.components_of<RedMarker>().back(), &late);

    // A freshly loaded scene starts with lists of its own.
    Scene& again = f.load("u", [](Scene& s) { s.create("d"); });
    EXPECT_TRUE(again.components_of<Marker>().empty());
}
