// Recorded input: the line format, the feed that applies a person's events (fingers by id), and
// a recording read back for a replay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/input/InputEvent.h"
#include "platform/input/InputFeed.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

namespace {

// Each event goes out through to_json and back through parse_input_event, and the result must
// equal the event it came from. A field added to InputEvent needs a value set here, or its loss on
// the way would go unseen.
TEST(InputLine, EachKindReadsBackAsItWasWritten) {
    auto event = [](InputEvent::Kind kind) {
        InputEvent e;
        e.kind = kind;
        // 12.5 is exact in binary and whole in milliseconds, so cutting the time on writing leaves
        // it equal.
        e.t = 12.5;
        return e;
    };
    std::vector<InputEvent> events;
    InputEvent key = event(InputEvent::Kind::Key);
    key.name = "Left Shift";
    key.down = true;
    events.push_back(key);
    InputEvent mouse = event(InputEvent::Kind::Mouse);
    mouse.motion = {14, -3.5f};
    events.push_back(mouse);
    // The same motion is sent once without a position and once with one: for a mouse event "at" is
    // optional, while a button without it is refused further down.
    mouse.at = Vec2(0.25f, 0.75f);
    events.push_back(mouse);
    InputEvent button = event(InputEvent::Kind::Button);
    button.name = "right";
    button.at = Vec2(0.5f, 0.625f);
    events.push_back(button);
    InputEvent touch = event(InputEvent::Kind::Touch);
    // The id is odd and above 2^53. Doubles of this size lie 16 apart, so an id read through a
    // double would come back changed.
    touch.finger = 81985529216486895;  // SDL's finger ids are wide
    touch.phase = InputEvent::Phase::Move;
    touch.at = Vec2(0.125f, 0.8f);
    events.push_back(touch);
    InputEvent pad = event(InputEvent::Kind::Pad);
    pad.name = "leftshoulder";
    pad.down = true;
    events.push_back(pad);
    InputEvent axis = event(InputEvent::Kind::Axis);
    axis.name = "righty";
    axis.value = -0.8f;
    events.push_back(axis);
    InputEvent wheel = event(InputEvent::Kind::Wheel);
    wheel.motion = {0, -2};
    events.push_back(wheel);
    InputEvent focus = event(InputEvent::Kind::Focus);
    events.push_back(focus);
    // For a controller, down tells plugged in from taken out, so both values make the trip.
    InputEvent plugged = event(InputEvent::Kind::Controller);
    plugged.down = true;
    events.push_back(plugged);
    plugged.down = false;
    events.push_back(plugged);
    events.push_back(event(InputEvent::Kind::End));
    for (const InputEvent& e : events) {
        InputEvent back;
        std::string error;
        ASSERT_TRUE(parse_input_event(e.to_json(), back, error)) << e.to_json() << ": " << error;
        EXPECT_EQ(back, e) << e.to_json();
    }
}

// Times are cut, not rounded: 1/60 = 0.01667 becomes 0.016. Rounding to the nearest would turn
// 12.9999999 into 13.000, which is 1e-7 late and over the 1e-9 allowed.
TEST(InputLine, TimesAreKeptDownToTheMillisecond) {
    // 1/60 s frames: a time written up (0.017) would only be reached a frame late.
    InputEvent e;
    // The kind stays at its default, which is a key press or release; the replay test below leans
    // on this too.
    e.name = "W";
    for (double t : {1.0 / 60.0, 2.0 / 60.0, 12.9999999, 0.0}) {
        e.t = t;
        InputEvent back;
        std::string error;
        ASSERT_TRUE(parse_input_event(e.to_json(), back, error));
        EXPECT_LE(back.t, t + 1e-9) << e.to_json();
        EXPECT_GT(back.t, t - 0.001) << e.to_json();
    }
}

TEST(InputLine, WhatIsNoWholeEventIsRefusedWithItsReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The reason is only a piece of the message, enough to show which check refused the line. The
    // JSON itself is held to strictly: text after the object, a repeated name and a literal cut
    // short ("tru") each fail the line.
    const Case cases[] = {
        {"", "not a JSON object"},
        {"{\"t\":1,\"key\":\"W\"}", "\"down\""},
        {"{\"key\":\"W\",\"down\":true}", "\"t\""},
        {"{\"t\":-2,\"key\":\"W\",\"down\":true}", "\"t\""},
        {"{\"t\":1,\"button\":\"left\",\"down\":true}", "\"at\""},
        {"{\"t\":1,\"button\":\"thumb\",\"down\":true,\"at\":[0,0]}", "left, right or middle"},
        {"{\"t\":1,\"touch\":3,\"phase\":\"hover\",\"at\":[0,0]}", "down, move or up"},
        {"{\"t\":1,\"axis\":\"leftx\",\"value\":3}", "-1 to 1"},
        {"{\"t\":1,\"mouse\":[1]}", "two numbers"},
        {"{\"t\":1,\"controller\":\"lost\"}", "\"added\" or \"removed\""},
        {"{\"t\":1,\"jump\":true}", "no key, mouse"},
        {"{\"t\":1,\"key\":\"W\",\"down\":true} x", "after the object"},
        {"{\"t\":1,\"t\":2,\"key\":\"W\",\"down\":true}", "twice"},
        {"{\"t\":1,\"key\":\"W\",\"down\":tru}", "\"down\""},
    };
    for (const Case& c : cases) {
        InputEvent e;
        // A fresh string for each case, so a reason left by the case before cannot match.
        std::string error;
        EXPECT_FALSE(parse_input_event(c.line, e, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " gave: " << error;
    }
}

// The event's own time is left unset, since the feed takes the time as an argument of deliver.
InputEvent finger(std::int64_t id, InputEvent::Phase phase, Vec2 at) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.finger = id;
    e.phase = phase;
    e.at = at;
    return e;
}

TEST(InputFeed, EachFingerKeepsItsPointerIdFromPressToReleaseWhateverLiftsMeanwhile) {
    InputFeed feed;
    // Touch positions come as fractions of the window, so the feed needs its size before it can
    // give pixels.
    feed.set_window({1000, 500});
    Input in;
    feed.deliver(finger(900, InputEvent::Phase::Down, {0.1f, 0.9f}), 0, in);  // the stick's thumb
    feed.deliver(finger(300, InputEvent::Phase::Down, {0.8f, 0.4f}), 0, in);  // the look thumb
    in.begin_frame();
    ASSERT_EQ(in.touches().size(), 2u);
    // The id is the feed's own small number, not the 300 the event carried.
    const int look = in.touches()[1].id;
    feed.deliver(finger(900, InputEvent::Phase::Up, {0.1f, 0.9f}), 0, in);
    in.begin_frame();
    feed.deliver(finger(300, InputEvent::Phase::Move, {0.81f, 0.4f}), 0, in);
    ASSERT_EQ(in.touches().size(), 1u);
    // The look thumb has moved from index 1 to index 0 but kept its id. Code that follows a finger
    // must hold on to the id, not the place in the list.
    EXPECT_EQ(in.touches()[0].id, look);
    ASSERT_NE(in.touch(look), nullptr);
    // x is 0.81 * 1000 = 810; y is counted from the bottom, (1 - 0.4) * 500 = 300. The press was
    // at x = 800, hence the delta of 10.
    EXPECT_EQ(in.touch(look)->position, Vec2(810, 300));  // bottom-left pixels
    EXPECT_EQ(in.touch(look)->delta, Vec2(10, 0));
    // A new finger takes the smallest id free, which is not the look thumb's.
    feed.deliver(finger(5, InputEvent::Phase::Down, {0.5f, 0.5f}), 0, in);
    // Two fingers are down, so a front that is not the look thumb is the new one: it is listed
    // first although it came later.
    EXPECT_NE(in.touches().front().id, look);
    EXPECT_EQ(in.touches().size(), 2u);
}

TEST(InputFeed, ARecordingReplaysItsEventsAtTheFrameTheyCameIn) {
    kamar::testing::TempDir dir;
    const std::string path = dir.file("rec.jsonl");
    const double step = 1.0 / 60.0;
    {
        // This feed and its Input end with the block, so what the replay knows can come only from
        // the file.
        InputFeed feed;
        Input in;
        InputHeader header;
        header.device = "handheld";
        header.seed = 9;
        std::string error;
        ASSERT_TRUE(feed.record_to(path, header, error)) << error;
        InputEvent w;
        w.name = "W";
        w.down = true;
        feed.deliver(w, 7 * step, in);
        // It shares its time with the W press: equal times are accepted in a recording, only a
        // step backwards is refused.
        feed.deliver(finger(2, InputEvent::Phase::Down, {0.5f, 0.5f}), 7 * step, in);
        w.down = false;
        feed.deliver(w, 9 * step, in);
        feed.stop_recording(20 * step);
    }
    InputFeed replay;
    InputHeader header;
    std::string error;
    ASSERT_TRUE(replay.replay_from(path, header, error)) << error;
    EXPECT_EQ(header.device, "handheld");
    EXPECT_EQ(header.seed, 9u);
    // The press, the touch, the release and the end line that stop_recording adds.
    ASSERT_EQ(replay.replay_events().size(), 4u);
    Input in;
    int frame = 0;
    std::vector<int> w_down, w_up;
    bool ended = false;
    // The limit of 30 keeps a replay that misses its end from looping on; the check for 21 would
    // then fail.
    for (; frame < 30 && !ended; ++frame) {
        // The frame begins before its events are delivered, so a press shows in that same frame.
        // 7/60 = 0.1167 is written as 0.116, which is past frame 6 (0.1) and reached at frame 7.
        in.begin_frame();
        ended = replay.deliver_replay(frame * step, in);
        if (in.key_down(Key::W)) w_down.push_back(frame);
        if (in.key_up(Key::W)) w_up.push_back(frame);
    }
    EXPECT_EQ(w_down, std::vector<int>{7});
    EXPECT_EQ(w_up, std::vector<int>{9});
    // The end at 20/60 s is reached in frame 20, and the loop still counts up once before it sees
    // ended.
    EXPECT_EQ(frame, 21);  // the end line stops it
}

TEST(InputFeed, ABrokenRecordingNamesItsFileAndLine) {
    kamar::testing::TempDir dir;
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"t\":1,\"key\":\"W\",\"down\":true}\n", "line 1: not a recording"},
        {"{\"kamar_input\":1}\n{\"t\":2,\"key\":\"W\",\"down\":true}\n{\"t\":1,\"key\":\"W\",\"down\":false}\n",
         "line 3: its time is before"},
        {"", "is empty"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("bad.jsonl");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // replay_from opens the file. Opening also empties what the last case wrote, and for the
        // empty text it still creates the file.
        std::ofstream(path) << c.text;
        InputFeed feed;
        InputHeader header;
        std::string error;
        EXPECT_FALSE(feed.replay_from(path, header, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("bad.jsonl"), std::string::npos) << error;
    }
    InputFeed feed;
    InputHeader header;
    std::string error;
    // No file of this name was written: one that is absent must be named in the error just as a
    // broken one is.
    EXPECT_FALSE(feed.replay_from(dir.file("none.jsonl"), header, error));
    EXPECT_NE(error.find("none.jsonl"), std::string::npos) << error;
}

}  // namespace
