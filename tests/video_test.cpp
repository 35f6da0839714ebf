// The video player: a clip made here by ffmpeg's own sources, decoded picture by picture on the
// game clock, its sound through the loopback device, and files that cannot be played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSource.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/WebmLength.h"
#include "tests/sound_fixtures.h"

namespace kamar {
namespace {

// Engine steps per game second. run() and watch() turn seconds into steps with it, so 0.5 s is 30
// steps and a picture of the 10 per second clip lasts six.
constexpr int kFps = 60;
constexpr double kFrame = 1.0 / kFps;
constexpr int kPictures = 20;  // 2 s at 10 pictures a second
constexpr double kLength = 2.0;

// Picture n: red n*12, green in the top half only, blue 64 throughout; a 440 Hz tone beneath.
bool make_clip(const std::string& path, const char* video_codec, const char* audio_codec) {
    // kPictures, kLength and the colours the tests expect all repeat numbers in this command, so
    // they have to change together. Red is N*12 and reaches 19*12 = 228 at the last picture, which
    // still fits a byte; a longer clip at this slope would not. The path is quoted so that a space
    // in it survives the shell.
    const std::string cmd =
        "ffmpeg -nostdin -v error -y"
        " -f lavfi -i \"color=c=black:s=64x48:r=10:d=2,format=rgb24,geq=r='N*12':g='if(lt(Y,H/2),255,0)':b=64\""
        " -f lavfi -i \"sine=frequency=440:duration=2:sample_rate=48000\""
        " -c:v " + std::string(video_codec) + " -b:v 2M -c:a " + audio_codec + " \"" + path + "\"";
    return std::system(cmd.c_str()) == 0 && std::filesystem::exists(path);
}

struct Clips {
    // Has to stand before made: members are initialised in declaration order, and the initialiser
    // of made already asks dir for file names. The && also means that VP9 is not attempted once
    // VP8 has failed.
    testing::TempDir dir;
    bool made = make_clip(dir.file("vp8.webm"), "libvpx", "libvorbis") &&
                make_clip(dir.file("vp9.webm"), "libvpx-vp9", "libopus");
};

// The clips are encoded on the first call and then shared by the tests of this process, since the
// local static is built once. A failed encoding is remembered too, so a test has to check made
// before it uses a file.
const Clips& clips() {
    static Clips c;
    return c;
}

// A headless engine with one video player "videoPlayer" on `clip`.
struct VideoWorld {
    // The engine is built from references to backend and store, so both are declared before it and
    // destroyed after it.
    HeadlessBackend backend{kFps};
    SavedStore store;
    Engine engine{backend, store};
    VideoSystem video;
    AudioSystem audio;
    std::vector<float> mix;
    // Null until the scene builder runs during load_scene_now() in the constructor. It points at a
    // component of the scene and owns nothing.
    VideoPlayer* player = nullptr;
    std::shared_ptr<Texture> screen = std::make_shared<Texture>();  // what a screen's material draws
    testing::TempDir dir;

    // Root, systems, capture and trace are set up before the scene is loaded, so the player is
    // created into a finished world and whatever is logged during loading reaches the trace. With
    // loopback on, the sound is collected in mix.
    VideoWorld(const std::string& root, const std::string& clip, bool decode = true, bool loopback = false)
        : video(decode, true) {
        video.set_root(root);
        video.install(engine);
        audio.install(engine);
        if (loopback) {
            EXPECT_TRUE(audio.open_loopback());
            audio.device()->set_capture(&mix);
        }
        EXPECT_TRUE(engine.trace().open(dir.file("trace.jsonl")));
        engine.add_scene("t", [this, clip](Scene& s) {
            player = &s.create("videoPlayer").add<VideoPlayer>();
            player->clip = clip;
            // Differs from the clip's real 2 s, so a test can tell a length read from the file
            // from this fallback. The wait for the opening thread depends on the two being
            // different.
            player->expected_length = 3;
            player->texture = screen;
        });
        engine.load_scene_now("t");
    }
    void run(double seconds) {
        // Rounded, not truncated: a product that lands just under a whole number in floating point
        // would otherwise lose a step.
        for (long i = std::lround(seconds * kFps); i > 0; --i) engine.step();
    }
    // Reads the trace from its beginning on each call, so counts cover the whole life of the
    // world. A count that is still 1 after more steps shows that no second line was written.
    std::vector<std::string> trace_lines(const std::string& needle) {
        std::ifstream in(dir.file("trace.jsonl"));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);)
            if (l.find(needle) != std::string::npos) out.push_back(l);
        return out;
    }
};

struct Pixel {
    int r, g, b, a;
};
Pixel pixel(const VideoFrame& f, int x, int y) {
    // Rows are packed without padding, four bytes to a pixel. In a 64 wide frame, (32, 8) starts
    // at byte (8*64 + 32)*4 = 2176. There is no bounds check, so x and y must lie inside the
    // frame.
    const std::uint8_t* p = &f.rgba[(std::size_t(y) * std::size_t(f.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The clips go through lossy codecs, so colours may be off by 16 while alpha must be exact. That
// tolerance is wider than the red step of 12 between neighbouring pictures, so colour alone cannot
// tell them apart; the tests check the index for that.
void expect_colour(const VideoFrame& f, int x, int y, Pixel want, const char* what) {
    const Pixel p = pixel(f, x, y);
    EXPECT_NEAR(p.r, want.r, 16) << what;
    EXPECT_NEAR(p.g, want.g, 16) << what;
    EXPECT_NEAR(p.b, want.b, 16) << what;
    EXPECT_EQ(p.a, 255) << what;
}

bool all_black(const VideoFrame& f) {
    for (std::size_t i = 0; i < f.rgba.size(); i += 4)
        if (f.rgba[i] || f.rgba[i + 1] || f.rgba[i + 2] || f.rgba[i + 3] != 255) return false;
    // A frame without pixels does not count as black: the callers want a real opaque picture, not
    // a missing one.
    return !f.rgba.empty();
}

class VideoClip : public ::testing::TestWithParam<const char*> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the clips
    // without checking again.
    void SetUp() override { ASSERT_TRUE(clips().made) << "ffmpeg is needed to make the test clips (scripts/setup.sh --tests)"; }
};

// What a run shows: every picture index the player took on, with the video time it showed at.
struct Shown {
    std::vector<std::int64_t> index;
    std::vector<double> time;
};

// Does the stepping of run() one frame at a time, comparing the state before and after each step.
// A new serial marks a new picture, and a negative index is not recorded. Results are appended, so
// one Shown can be carried through several calls, across pauses, and still hold the whole
// sequence.
void watch(VideoWorld& w, double seconds, Shown& shown) {
    for (long i = std::lround(seconds * kFps); i > 0; --i) {
        const double before = w.player->time();
        const std::uint64_t serial = w.player->frame().serial;
        const std::uint64_t revision = w.screen->revision();
        w.engine.step();
        const VideoFrame& f = w.player->frame();
        // The screen shows the very picture of this frame, uploaded again only when it changed.
        EXPECT_EQ(w.screen->width, f.width);
        EXPECT_EQ(w.screen->height, f.height);
        EXPECT_TRUE(w.screen->pixels == f.rgba) << "the screen's texture lags the video";
        // Checked in both directions: a new picture without an upload fails, and so does an upload
        // without a new picture.
        EXPECT_EQ(w.screen->revision() != revision, f.serial != serial);
        if (f.serial != serial && f.index >= 0) {
            shown.index.push_back(f.index);
            shown.time.push_back(f.time);
            // The picture due when this frame began, never an older one.
            EXPECT_LE(f.time, before + 1e-6);
            // A picture is due for 0.1 s, so its time must lie within the last 0.1 s before the
            // step. With before at 0.25, picture 2 (0.2) passes, while picture 1 (0.1) is too late
            // and picture 3 (0.3) too early.
            EXPECT_GT(f.time, before - 0.1 - 1e-6) << "picture " << f.index << " came late";
        }
    }
}

TEST_P(VideoClip, EveryPictureOnceOnTimeWithItsContent) {
    VideoWorld w(clips().dir.path, GetParam());
    w.player->play();
    Shown shown;
    VideoFrame first;
    w.engine.step();
    // Copied by value, because its pixels are examined after the player has moved on. This first
    // step happens outside watch(), so its index and time are put in front of the list afterwards
    // to make the count come to 20.
    first = w.player->frame();
    watch(w, kLength + 0.2, shown);
    shown.index.insert(shown.index.begin(), first.index);
    shown.time.insert(shown.time.begin(), first.time);

    ASSERT_EQ(shown.index.size(), std::size_t(kPictures));
    for (int i = 0; i < kPictures; ++i) {
        EXPECT_EQ(shown.index[std::size_t(i)], i);
        EXPECT_NEAR(shown.time[std::size_t(i)], i * 0.1, 1e-3);
    }
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 48);
    expect_colour(first, 32, 8, {0, 255, 64, 255}, "first picture, top half");
    expect_colour(first, 32, 40, {0, 0, 64, 255}, "first picture, bottom half");
    const VideoFrame& last = w.player->frame();
    EXPECT_EQ(last.index, kPictures - 1) << "the last picture stays after the end";
    expect_colour(last, 32, 8, {(kPictures - 1) * 12, 255, 64, 255}, "last picture, top half");
    expect_colour(last, 32, 40, {(kPictures - 1) * 12, 0, 64, 255}, "last picture, bottom half");

    EXPECT_NEAR(w.player->length(), kLength, 0.01);
    EXPECT_FALSE(w.player->is_playing());
    // The clock moves in whole steps and may stop up to one step past the end; the extra 0.01
    // matches the tolerance on the length.
    EXPECT_NEAR(w.player->time(), kLength, kFrame + 0.01);
    EXPECT_EQ(w.trace_lines(R"("ev":"video","obj":"videoPlayer","op":"play","clip":)").size(), 1u);
    EXPECT_EQ(w.trace_lines(R"("op":"end")").size(), 1u);
    EXPECT_TRUE(w.trace_lines(R"("ev":"log")").empty()) << "a good file logs nothing";
}

TEST_P(VideoClip, PauseAndStoppedGameTimeHoldThePlace) {
    VideoWorld w(clips().dir.path, GetParam());
    w.player->play();
    Shown shown;
    watch(w, 0.5, shown);
    w.player->pause();
    const double held = w.player->time();
    const std::int64_t picture = w.player->frame().index;
    watch(w, 0.5, shown);
    // Compared exactly, not with a tolerance: a paused clock may not creep at all.
    EXPECT_EQ(w.player->time(), held);
    EXPECT_EQ(w.player->frame().index, picture);
    EXPECT_FALSE(w.player->is_playing());

    w.player->play();
    watch(w, 0.5, shown);
    EXPECT_NEAR(w.player->time(), held + 0.5, 1e-4);
    w.engine.set_time_scale(0);
    const double stopped = w.player->time();
    const std::int64_t stopped_picture = w.player->frame().index;
    watch(w, 0.5, shown);
    EXPECT_EQ(w.player->time(), stopped) << "time scale 0 holds the video";
    EXPECT_EQ(w.player->frame().index, stopped_picture);
    EXPECT_TRUE(w.player->is_playing()) << "held by the clock, not paused";
    w.engine.set_time_scale(1);
    // Only running time counts: 0.5 + 0.5 + 1.2 = 2.2 s, just past the 2 s clip, while the two
    // holds add nothing.
    watch(w, 1.2, shown);
    EXPECT_FALSE(w.player->is_playing());
    // Each picture once, none skipped by the holds.
    ASSERT_EQ(shown.index.size(), std::size_t(kPictures));
    for (std::size_t i = 0; i < shown.index.size(); ++i) EXPECT_EQ(shown.index[i], std::int64_t(i));
}

// Not yet asked to play, the player opens its file on a thread while the frames go on; once
// open it knows the file's length, shows black, and then plays every picture on time. A file
// that will not open is said once, when the thread is done, and shows black as ever.
TEST_P(VideoClip, OpenedWhileItWaitsThenPlaysEveryPicture) {
    for (const std::string& clip : std::vector<std::string>{GetParam(), "not_a_video.webm"}) {
        SCOPED_TRACE(clip);
        const bool good = clip == GetParam();
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before the world is built.
        if (!good) std::ofstream(clips().dir.file(clip)) << "this is no video at all";
        VideoWorld w(clips().dir.path, clip);
        // Ends on either outcome: failed() turns true, or length() leaves the fallback of 3 s.
        // Game steps take almost no real time, so the sleep gives the opening thread a chance to
        // work. The bound of 2000 rounds, at least 4 s of sleeping, keeps a stuck thread from
        // hanging the test.
        for (int i = 0; i < 2000 && !w.player->failed() && w.player->length() == w.player->expected_length; ++i) {
            w.engine.step();
            ::usleep(2000);
        }
        EXPECT_FALSE(w.player->is_playing());
        EXPECT_TRUE(all_black(w.player->frame()));
        EXPECT_EQ(w.trace_lines(R"("ev":"log")").size(), good ? 0u : 1u);
        if (!good) {
            EXPECT_TRUE(w.player->failed());
            w.player->play();
            w.run(0.5);
            EXPECT_TRUE(w.player->is_playing()) << "black for the expected length";
            EXPECT_TRUE(all_black(w.player->frame()));
            EXPECT_EQ(w.trace_lines(R"("ev":"log")").size(), 1u) << "said once";
            continue;
        }
        EXPECT_NEAR(w.player->length(), kLength, 0.01) << "the file's own length, once open";
        w.player->play();
        Shown shown;
        watch(w, kLength + 0.2, shown);
        ASSERT_EQ(shown.index.size(), std::size_t(kPictures));
        for (int i = 0; i < kPictures; ++i) {
            EXPECT_EQ(shown.index[std::size_t(i)], i);
            EXPECT_NEAR(shown.time[std::size_t(i)], i * 0.1, 1e-3);
        }
        EXPECT_FALSE(w.player->is_playing());
    }
}

// Test names may not contain a dot, so only "vp8" or "vp9" is kept.
INSTANTIATE_TEST_SUITE_P(Codecs, VideoClip, ::testing::Values("vp8.webm", "vp9.webm"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

double frequency(const std::vector<float>& mix, double from, double to) {
    return testing::mix_frequency(mix, OpenAlDevice::kLoopbackRate, from, to);
}

double peak(const std::vector<float>& mix, double from, double to) {
    return testing::mix_peak(mix, OpenAlDevice::kLoopbackRate, from, to);
}

TEST(VideoSound, PlaysThroughTheAudioLayerAndStopsWithGameTime) {
    ASSERT_TRUE(clips().made);
    VideoWorld w(clips().dir.path, "vp9.webm", true, true);
    w.player->play();
    w.run(0.8);
    // The windows follow the summed run() times: playing to 0.8, held to 1.3, playing to 1.8,
    // muted to 1.9. The video itself has run only 1.4 of its 2 s by then, so neither silence can
    // come from the clip ending.
    EXPECT_GT(peak(w.mix, 0.1, 0.8), 0.05);
    EXPECT_NEAR(frequency(w.mix, 0.1, 0.8), 440, 10);
    w.engine.set_time_scale(0);
    w.run(0.5);
    EXPECT_LT(peak(w.mix, 0.8 + 1e-3, 1.3), 1e-6) << "game time stopped: the sound too";
    w.engine.set_time_scale(1);
    w.run(0.5);
    EXPECT_NEAR(frequency(w.mix, 1.35, 1.8), 440, 10) << "and it goes on";
    w.audio.volume(AudioSource::Group::Music) = 0;
    w.run(0.1);
    // Starts a full step after the change at 1.8 s, leaving the new volume one step to take
    // effect.
    EXPECT_LT(peak(w.mix, 1.8 + kFrame + 1e-3, 1.9), 1e-6) << "at the music master volume";
}

// ---------------------------------------------------------------- files that cannot be played

struct BadFile {
    const char* name;
    bool black;  // nothing of it can be shown
};

class BadVideo : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadVideo, OneLineAndTheStoryGoesOn) {
    ASSERT_TRUE(clips().made);
    testing::TempDir dir;
    std::ifstream good(clips().dir.file("vp8.webm"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(good)), {});
    std::ofstream(dir.file("garbage.webm")) << "no video here, only words";
    // The two cuts differ in what survives: a third of the file is expected to show nothing, two
    // thirds to yield some pictures before the data runs out.
    std::ofstream(dir.file("cut_in_header.webm"), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 3));
    std::ofstream(dir.file("cut_short.webm"), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() * 2 / 3));
    std::vector<char> scrambled = bytes;
    // Leaves the first 200 bytes alone, then alters bytes 200, 207, 214 and so on. XOR with a
    // nonzero value changes each byte it touches, whatever was there.
    for (std::size_t i = 200; i < scrambled.size(); i += 7) scrambled[i] = char(scrambled[i] ^ 0x5a);
    std::ofstream(dir.file("scrambled.webm"), std::ios::binary).write(scrambled.data(), std::streamsize(scrambled.size()));

    const BadFile c = GetParam();
    VideoWorld w(dir.path, c.name);
    w.player->play();
    w.run(0.5);
    EXPECT_TRUE(w.player->is_playing());
    if (c.black) {
        EXPECT_TRUE(w.player->failed());
        EXPECT_TRUE(all_black(w.player->frame()));
        EXPECT_EQ(w.player->length(), 3.0) << "the expected length";
    }
    // Stops 0.1 s before the end. For a black file of 3 s this runs 2.4 s, up to 2.9; the 0.2 s
    // run further down then crosses the end at 3.1.
    w.run(w.player->length() - 0.5 - 0.1);
    EXPECT_TRUE(w.player->is_playing());
    if (c.black) {
        EXPECT_TRUE(all_black(w.player->frame()));
    } else {
        EXPECT_GT(w.player->frame().index, 0) << "what could be decoded was shown";
    }
    w.run(0.2);
    EXPECT_FALSE(w.player->is_playing()) << "it ends, so what waits for it goes on";
    const auto logs = w.trace_lines(R"("ev":"log")");
    EXPECT_EQ(logs.size(), 1u);
    for (const auto& l : logs) EXPECT_NE(l.find(c.name), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Files, BadVideo,
                         ::testing::Values(BadFile{"missing.webm", true}, BadFile{"garbage.webm", true},
                                           BadFile{"cut_in_header.webm", true},
                                           BadFile{"cut_short.webm", false}, BadFile{"scrambled.webm", true}),
                         [](const auto& info) { return std::filesystem::path(info.param.name).stem().string(); });

TEST(HeadlessVideo, KeepsTimeByTheFileAndDecodesNothing) {
    ASSERT_TRUE(clips().made);
    VideoWorld w(clips().dir.path, "vp8.webm", false);
    w.player->play();
    w.run(1.0);
    EXPECT_TRUE(w.player->is_playing());
    EXPECT_NEAR(w.player->length(), kLength, 0.01);
    EXPECT_TRUE(all_black(w.player->frame()));
    // Brings the total to 2.1 s, past the clip's 2 s but short of the expected 3 s, so stopping
    // here shows that the file's own length is in charge.
    w.run(1.1);
    EXPECT_FALSE(w.player->is_playing());
    EXPECT_TRUE(w.trace_lines(R"("ev":"log")").empty());
}

// The length read from a file's head, without the decoder, is the decoder's, for the clips made
// here and the video the game ships; what is not a whole WebM head tells none.
TEST(WebmLength, AgreesWithTheDecoder) {
    ASSERT_TRUE(clips().made);
    for (const std::string& path : {clips().dir.file("vp8.webm"), clips().dir.file("vp9.webm"),
                                   Assets::path("video/videoPlayer.webm")}) {
        std::string error;
        auto decoder = open_video(path, error);
        ASSERT_TRUE(decoder) << path << ": " << error;
        // Without this, two zero lengths would pass as agreement.
        ASSERT_GT(decoder->duration(), 0) << path;
        EXPECT_NEAR(webm_length(path), decoder->duration(), 1e-3) << path;
    }
}

TEST(WebmLength, NoneFromWhatIsNotAWholeHead) {
    ASSERT_TRUE(clips().made);
    testing::TempDir dir;
    std::ifstream good(clips().dir.file("vp8.webm"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(good)), {});
    // Writes the first count bytes of a good clip and returns the path. The count is clamped to
    // the clip's size, so a large one never reads past the buffer.
    auto write = [&](const std::string& name, std::size_t count) {
        std::ofstream(dir.file(name), std::ios::binary).write(bytes.data(), std::streamsize(std::min(count, bytes.size())));
        return dir.file(name);
    };
    std::ofstream(dir.file("words.webm")) << "no video here, only words";
    EXPECT_EQ(webm_length(dir.file("words.webm")), 0);
    EXPECT_EQ(webm_length(dir.file("missing.webm")), 0);
    EXPECT_EQ(webm_length(write("empty.webm", 0)), 0);
    EXPECT_EQ(webm_length(write("only_the_first_element.webm", 40)), 0);
    // Cut inside the information (in its duration, as ffmpeg lays it out): no length.
    EXPECT_EQ(webm_length(write("cut_in_the_information.webm", 260)), 0);
    EXPECT_NEAR(webm_length(write("head_only.webm", 4096)), kLength, 0.01) << "the head is all it reads";
}

TEST(VideoStop, GoesBackToTheStartAndPlayBeginsAgain) {
    ASSERT_TRUE(clips().made);
    VideoWorld w(clips().dir.path, "vp8.webm");
    w.player->play();
    w.run(1.0);
    // Unlike pause(), this gives up the place: time returns to 0 and the frame to black.
    w.player->stop();
    EXPECT_FALSE(w.player->is_playing());
    EXPECT_EQ(w.player->time(), 0);
    EXPECT_TRUE(all_black(w.player->frame()));
    w.player->play();
    w.engine.step();
    // One step after playing again the picture is 0, not one from around the 1 s mark where the
    // clip was stopped.
    EXPECT_EQ(w.player->frame().index, 0);
}

}  // namespace
}  // namespace kamar
