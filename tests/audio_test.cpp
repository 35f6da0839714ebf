// Sound: the clip library, the source state machine (headless and on the loopback device) and
// what the loopback device actually mixes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Backend.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/sound_fixtures.h"

namespace kamar {
namespace {

using testing::TempDir;

constexpr int kFps = 60;
constexpr int kRate = OpenAlDevice::kLoopbackRate;
constexpr double kFrame = 1.0 / kFps;

// A headless engine with one audio source "audio_ss_test", optionally on the loopback device
// whose mix is kept in `mix` (stereo, interleaved).
struct AudioWorld {
    // Members are destroyed in reverse order, so the directory object outlives the engine and the
    // audio system that read files from it.
    TempDir dir;
    HeadlessBackend backend{kFps};
    SavedStore store;
    Engine engine{backend, store};
    AudioSystem audio;
    std::vector<float> mix;
    std::vector<std::string> reports;
    AudioSource* src = nullptr;
    AudioSource* voice = nullptr;  // a second source, idle unless a test plays it

    explicit AudioWorld(bool loopback) {
        audio.install(engine);
        audio.clips().set_root(dir.path);
        // The callback holds `this`, so an AudioWorld has to stay where it was built and must not
        // be copied or moved.
        audio.clips().set_reporter([this](std::string_view l) { reports.emplace_back(l); });
        if (loopback) {
            EXPECT_TRUE(audio.open_loopback());
            // The device is given a pointer to `mix`, and now() derives the time from its size, so
            // nothing else may add to it or clear it while a test runs.
            audio.device()->set_capture(&mix);
        }
        // The builder runs again whenever "t" is loaded, which points `src` and `voice` at the
        // sources of the new scene. After a reload the old pointers are gone with the old scene.
        engine.add_scene("t", [this](Scene& s) {
            src = &s.create("audio_ss_test").add<AudioSource>();
            voice = &s.create("audio_ss_voice").add<AudioSource>();
        });
        engine.load_scene_now("t");
    }
    // Writes the file first and asks for the clip second, because the library remembers what it
    // found for a path, even a missing file. The check is an EXPECT since gtest's ASSERT macros
    // need a function returning void.
    AudioClip* level_clip(const std::string& name, double seconds, float level = 0.25f) {
        EXPECT_TRUE(testing::write_level_wav(dir.file(name + ".wav"), seconds, level));
        return audio.clip(name + ".wav");
    }
    void run(double seconds) {
        // Rounding keeps the frame count right when the product falls just beside a whole number
        // in binary: 0.35 × 60 has to give 21 frames, where cutting off could give 20.
        for (long i = std::lround(seconds * kFps); i > 0; --i) engine.step();
    }
    // The samples are interleaved in pairs, so half the size is the number of moments mixed. This
    // is time in the mix, not on the clock.
    double now() const { return double(mix.size() / 2) / kRate; }
};

// Mean absolute level of the left channel between two times of the mix.
double level(const std::vector<float>& mix, double from, double to) {
    // The end is cut to what has been mixed so far. A window that begins beyond it is empty and
    // reads as 0 in the next line, which also avoids dividing by zero.
    const std::size_t a = std::size_t(from * kRate), b = std::min(std::size_t(to * kRate), mix.size() / 2);
    if (b <= a) return 0;
    double sum = 0;
    // The absolute value keeps positive and negative samples from cancelling out. Index i * 2
    // picks the left sample of each pair.
    for (std::size_t i = a; i < b; ++i) sum += std::fabs(mix[i * 2]);
    return sum / double(b - a);
}

double peak(const std::vector<float>& mix, double from, double to) { return testing::mix_peak(mix, kRate, from, to); }

// First and last time (seconds) at which the mix is above `threshold`, between `from` and `to`.
std::pair<double, double> span(const std::vector<float>& mix, double from = 0, double threshold = 1e-3,
                               double to = 1e9) {
    // Both stay at -1 when nothing rises above the threshold, so a check for a start near 0 fails
    // on a silent mix.
    double first = -1, last = -1;
    // With the default `to` of 1e9 seconds the product still fits a 64-bit size_t, and the minimum
    // then takes the whole mix.
    const std::size_t end = std::min(mix.size() / 2, std::size_t(to * kRate));
    for (std::size_t i = std::size_t(from * kRate); i < end; ++i) {
        // Only the outermost loud samples count. A gap between them goes unnoticed here, so tests
        // that care about silence in the middle measure it with peak() or level().
        if (std::fabs(mix[i * 2]) <= threshold) continue;
        if (first < 0) first = double(i) / kRate;
        // The end of the sample is taken, not its start, so the difference is the true length: at
        // a rate of 48000, samples 0 to 23999 give 0 and 0.5.
        last = double(i + 1) / kRate;
    }
    return {first, last};
}

// ---------------------------------------------------------------- clip library

struct FormatCase {
    const char* file;
    int format;
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ClipFormats, LengthFromTheHeaderAndSamplesWhenDecoding) {
    TempDir dir;
    const FormatCase c = GetParam();
    ASSERT_TRUE(testing::write_sine(dir.file(c.file), c.format, 48000, 1.5));

    // The first argument says whether to decode. Without it the clip knows its length but holds no
    // samples, hence not audible.
    AudioClipLibrary headless(false, dir.path);
    AudioClip* h = headless.load(c.file);
    EXPECT_EQ(h->name(), "tone");
    // The margin of 0.03 s is 1440 samples at 48000 Hz, and it is the same for the plain and the
    // compressed formats.
    EXPECT_NEAR(h->length(), 1.5, 0.03);
    EXPECT_FALSE(h->audible());

    AudioClipLibrary real(true, dir.path);
    AudioClip* r = real.load(c.file);
    EXPECT_NEAR(r->length(), 1.5, 0.03);
    ASSERT_TRUE(r->pcm);
    EXPECT_EQ(r->pcm->channels, 1);
    // The sine at the level it was written at (half of full scale: an RMS of 0.354), neither
    // silent nor lifted towards full scale.
    double sum = 0;
    // Summed as double: one square can reach about 1.07e9, so a few loud samples would already
    // overflow a 32-bit sum, and there are some 72000 here.
    for (std::int16_t v : r->pcm->samples) sum += double(v) * v;
    const double rms = std::sqrt(sum / double(r->pcm->samples.size())) / 32768.0;
    // The 8 % margin allows 0.326 to 0.382. A sine lifted to full scale would have an RMS of 0.707
    // and fail clearly.
    EXPECT_NEAR(rms, 0.354, 0.354 * 0.08);
    EXPECT_EQ(real.load(c.file), r) << "a clip is loaded once per path";
}

// Two cases share the name "tone.wav" but differ in sample format. They do not collide, as each
// test run writes into its own TempDir.
INSTANTIATE_TEST_SUITE_P(Formats, ClipFormats,
                         ::testing::Values(FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                           FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
                                           FormatCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                           FormatCase{"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS}));

TEST(SoundFileRead, FloatSamplesKeepTheirLevelAndAreHeldAtFullScale) {
    // A float file's level is its own: a loud sample somewhere in it neither scales the rest
    // down nor wraps round.
    TempDir dir;
    const std::vector<float> values = {0.5f, 1.6f, -1.6f, -0.25f, 0.0f};
    // Five values at 48000 Hz last 5/48000 s, so the fixture asks the lambda for no index beyond
    // the end of `values`.
    ASSERT_TRUE(testing::write_sound(dir.file("f.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1,
                                  double(values.size()) / 48000.0, [&](long i) { return values[std::size_t(i)]; }));
    std::string error;
    auto f = SoundFile::open(dir.file("f.wav"), error);
    ASSERT_TRUE(f) << error;
    std::int16_t out[8] = {};
    // Eight samples are asked for and five exist: read() returns the number it delivered, not the
    // number requested.
    ASSERT_EQ(f->read(out, 8), 5);
    // These are the values held to ±1, times 32767 and rounded: 0.5 gives 16383.5 and so 16384,
    // -0.25 gives -8191.75 and so -8192, and ±1.6 ends at ±32767.
    const std::int16_t want[] = {16384, 32767, -32767, -8192, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], want[i]) << "sample " << i;
}

TEST(ClipLibrary, MissingOrDamagedFileIsOneLineAndASilentClip) {
    TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, so the text is written and the
    // file closed before a library opens it.
    std::ofstream(dir.file("broken.ogg")) << "this is no sound at all";
    for (bool decode : {false, true}) {
        AudioClipLibrary lib(decode, dir.path);
        std::vector<std::string> lines;
        lib.set_reporter([&](std::string_view l) { lines.emplace_back(l); });
        for (const char* path : {"sounds/nowhere.ogg", "broken.ogg"}) {
            // Cleared once per path and not between the two loads, so the count of one below also
            // proves that the second load stays quiet.
            lines.clear();
            AudioClip* a = lib.load(path);
            AudioClip* b = lib.load(path);
            EXPECT_EQ(a, b);
            EXPECT_EQ(a->length(), 0);
            EXPECT_FALSE(a->audible());
            ASSERT_EQ(lines.size(), 1u) << path;
            EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        }
        EXPECT_EQ(lib.load("nowhere.ogg")->name(), "nowhere");
    }
}

TEST(ClipLibrary, LongClipsAreStreamedShortOnesDecoded) {
    TempDir dir;
    ASSERT_TRUE(testing::write_level_wav(dir.file("short.wav"), 2.0));
    ASSERT_TRUE(testing::write_level_wav(dir.file("long.wav"), AudioClipLibrary::kStreamAbove + 1));
    AudioClipLibrary lib(true, dir.path);
    AudioClip* s = lib.load("short.wav");
    AudioClip* l = lib.load("long.wav");
    // A clip holds either decoded samples or a path to stream from. The two clips check both sides
    // of the limit, the long one a second above it.
    EXPECT_TRUE(s->pcm);
    EXPECT_TRUE(s->stream_path.empty());
    EXPECT_FALSE(l->pcm);
    EXPECT_EQ(l->stream_path, dir.file("long.wav"));
    EXPECT_NEAR(l->length(), AudioClipLibrary::kStreamAbove + 1, 1e-3);
}

// Clips decoded ahead on a thread are what load() gives later, read then from memory (the
// files are gone by then); what the thread found wrong is said when the clip is loaded, once;
// a clip loaded before the thread got to it stays the one loaded. Without decoding (no device)
// nothing is read ahead.
TEST(ClipLibrary, DecodedAheadAndTakenWhenLoaded) {
    TempDir dir;
    ASSERT_TRUE(testing::write_level_wav(dir.file("a.wav"), 0.5, 0.25f));
    ASSERT_TRUE(testing::write_level_wav(dir.file("b.wav"), 0.25, 0.5f));
    ASSERT_TRUE(testing::write_level_wav(dir.file("long.wav"), AudioClipLibrary::kStreamAbove + 1));
    std::ofstream(dir.file("broken.ogg")) << "this is no sound at all";
    // `spot` decodes when asked and serves as the reference. `ahead` reads the same directory
    // through its thread.
    AudioClipLibrary spot(true, dir.path);
    AudioClipLibrary ahead(true, dir.path);
    std::vector<std::string> lines;
    ahead.set_reporter([&](std::string_view l) { lines.emplace_back(l); });
    AudioClip* early = ahead.load("b.wav");
    ahead.decode_ahead({"a.wav", "b.wav", "long.wav", "broken.ogg", "nowhere.ogg"});
    // Waits until the thread is through the list. Without it the removals below would race with
    // its reading.
    ahead.finish_decoding_ahead();
    EXPECT_TRUE(lines.empty()) << "nothing said before the clips are loaded";
    for (const char* name : {"a.wav", "b.wav"}) {
        // The order matters: the reference has to read the file before it is removed, and `ahead`
        // loads only afterwards, so its samples can come from memory alone.
        AudioClip* want = spot.load(name);
        std::filesystem::remove(dir.file(name));
        AudioClip* got = ahead.load(name);
        ASSERT_TRUE(got->pcm) << name;
        EXPECT_EQ(got->pcm->samples, want->pcm->samples) << name;
        EXPECT_EQ(got->length(), want->length()) << name;
    }
    EXPECT_EQ(ahead.load("b.wav"), early);
    EXPECT_EQ(ahead.load("long.wav")->stream_path, dir.file("long.wav"));
    EXPECT_TRUE(ahead.load("long.wav")->open_stream) << "opened ahead, ready to play";
    for (const char* name : {"broken.ogg", "nowhere.ogg"}) {
        lines.clear();
        // The first load passes on what the thread found wrong, the second finds the clip already
        // there. Together they must leave exactly one line.
        EXPECT_FALSE(ahead.load(name)->audible());
        EXPECT_FALSE(ahead.load(name)->audible());
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    }
    // Only lengths: nothing ahead, and a load reads the file then.
    ASSERT_TRUE(testing::write_level_wav(dir.file("c.wav"), 0.5));
    AudioClipLibrary lengths(false, dir.path);
    // This library does not decode, so the call reads nothing. Had it read the file now, the
    // length below would be 0.5 and not 0.
    lengths.decode_ahead({"c.wav"});
    lengths.finish_decoding_ahead();
    std::filesystem::remove(dir.file("c.wav"));
    EXPECT_EQ(lengths.load("c.wav")->length(), 0) << "read when loaded, after the file went";
}

// The sound card opened on a thread is the one open_device() takes: the same device as opened
// on the spot, and the warning about a missing card (the stand-in) said once, when the game
// takes the device, not before. While the thread looks for a card the program's stderr stays
// its own (the game goes on writing there), and the sound libraries' complaints stay off it.
TEST(AudioDevice, OpenedOnAThreadAsOnTheSpot) {
    struct Opened {
        bool present;
        std::string name;
        std::string said;
    };
    // Each call builds a fresh engine and audio system, so the two runs share nothing. The results
    // are returned as copies because the device is gone once the lambda ends.
    auto open = [](bool on_a_thread) {
        HeadlessBackend backend{kFps};
        SavedStore store;
        Engine engine{backend, store};
        AudioSystem audio;
        ::testing::internal::CaptureStderr();
        // Begun before the line is written to stderr, so the search may be under way at that very
        // moment. That is the case in which redirecting stderr for the whole process would swallow
        // the line.
        if (on_a_thread) audio.begin_opening_device();
        std::fputs("still heard\n", stderr);
        std::fflush(stderr);
        // Waiting before the captured text is read means that a late complaint from the thread
        // would still be caught. In the run without a thread there is nothing to wait for.
        audio.wait_for_device();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "still heard\n");
        audio.install(engine);
        ::testing::internal::CaptureStderr();
        // Captured separately from the search above, so `said` holds only what is written while
        // the device is being taken.
        const bool present = audio.open_device();
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(present, audio.device() != nullptr);
        return Opened{present, present ? audio.device()->name() : "", said};
    };
    const Opened spot = open(false), thread = open(true);
    ASSERT_TRUE(spot.present) << "neither a sound card nor the loopback stand-in opened";
    EXPECT_TRUE(thread.present);
    EXPECT_EQ(thread.name, spot.name);
    EXPECT_EQ(thread.said, spot.said);
    // No card: the stand-in, and the one warning line.
    if (spot.name == "loopback") EXPECT_EQ(spot.said, "kamar: no sound card: the game runs silent\n");
    else EXPECT_EQ(spot.said, "");
    // Begun and never taken: the thread is waited for and its device closed with the system.
    AudioSystem left;
    left.begin_opening_device();
}

// A device opened after the first frame: nothing is looked for before the first picture; from
// the frame after it the card is looked for on a thread and taken when there. A clip or a
// stream asked for sooner takes it at once (a clip loaded without a device would be silent).
TEST(AudioDevice, OpenedAfterTheFirstFrameOrWhenASoundNeedsIt) {
    enum class Asks { Nothing, Clip, Stream };
    // Each case needs its own world, since a device once taken stays. The trace names the case by
    // its number, 0 to 2, if a check fails.
    for (Asks asks : {Asks::Nothing, Asks::Clip, Asks::Stream}) {
        SCOPED_TRACE(int(asks));
        AudioWorld w(false);
        w.audio.open_device_after_first_frame();
        ::testing::internal::CaptureStderr();
        if (asks == Asks::Clip) {
            AudioClip* c = w.level_clip("klik", 0.2);
            ASSERT_NE(w.audio.device(), nullptr);
            EXPECT_TRUE(c->pcm) << "decoded for the device, not read for its length only";
        } else if (asks == Asks::Stream) {
            EXPECT_NE(w.audio.open_stream(2, kRate), nullptr);
        }
        // The only case still without a device after this frame is the one that asked for nothing,
        // as a clip or a stream has fetched it above.
        w.run(kFrame);  // the first frame: drawn after the sound's part of it
        if (asks == Asks::Nothing) {
            EXPECT_EQ(w.audio.device(), nullptr);
            EXPECT_TRUE(w.audio.device_to_come());
        }
        // Headless frames take almost no real time, so the sleep gives the thread room to finish.
        // 2000 rounds of 5 ms limit the wait to roughly ten seconds, and the loop ends as soon as
        // the device is taken.
        for (int frame = 0; frame < 2000 && w.audio.device_to_come(); ++frame) {
            w.run(kFrame);
            ::usleep(5000);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(w.audio.device(), nullptr);
        EXPECT_FALSE(w.audio.device_to_come());
        if (w.audio.device()->name() == "loopback") EXPECT_EQ(said, "kamar: no sound card: the game runs silent\n");
        else EXPECT_EQ(said, "");
    }
}

TEST(AudioVolume, ClampedToWhatOpenAlTakes) {
    // NAN is the special case: every ordering comparison with it is false, so a plain clamp could
    // let it through. It has to come out as 0, like the negative values.
    struct Case {
        float given, heard;
    } cases[] = {{-0.0015f, 0}, {-5, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {3, 1}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(AudioSource::audible_volume(c.given), c.heard) << c.given;
}

// ---------------------------------------------------------------- the state machine, both ways

class SourceStates : public ::testing::TestWithParam<bool> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam() can already be used
    // in a member initialiser.
    AudioWorld w{GetParam()};
    bool loopback() const { return GetParam(); }
};

TEST_P(SourceStates, IsPlayingUntilTheClipHasPlayedOut) {
    w.src->clip = w.level_clip("klik", 0.5);
    w.src->play();
    EXPECT_TRUE(w.src->is_playing());
    w.run(0.45);
    EXPECT_TRUE(w.src->is_playing());
    // The clip ends at frame 30. The check before this ran at frame 27, and this one runs at frame
    // 33.
    w.run(0.1);
    EXPECT_FALSE(w.src->is_playing());
    // Without a device there is no mix and no voice to look at. The state checks above hold both
    // ways, those below only on the loopback.
    if (!loopback()) return;
    w.run(kFrame);
    EXPECT_EQ(w.audio.device()->busy_voices(), 0) << "a voice that played out goes back to the pool";
    const auto [first, last] = span(w.mix);
    EXPECT_NEAR(first, 0, 1e-3);
    // The end may be off by one sample at most, so the clip is neither cut short nor padded.
    EXPECT_NEAR(last, 0.5, 1.0 / kRate + 1e-6);
}

TEST_P(SourceStates, PauseHoldsThePlaceAndPlayGoesOnFromIt) {
    w.src->clip = w.level_clip("musik", 1.0);
    w.src->play();
    w.run(0.3);
    w.src->pause();
    const double held = w.src->position();
    EXPECT_NEAR(held, 0.3, 1e-6);
    EXPECT_FALSE(w.src->is_playing());
    w.run(0.5);
    // Compared exactly, because a paused source must not advance at all, not even by a rounding
    // error.
    EXPECT_EQ(w.src->position(), held);
    w.src->play();
    EXPECT_TRUE(w.src->is_playing());
    EXPECT_EQ(w.src->position(), held) << "play after pause goes on, it does not start over";
    // 0.3 + 0.65 is 0.95 s into the one-second clip, so it still plays. The next 0.1 s takes it
    // past the end.
    w.run(0.65);
    EXPECT_TRUE(w.src->is_playing());
    w.run(0.1);
    EXPECT_FALSE(w.src->is_playing());
    if (!loopback()) return;
    EXPECT_LT(peak(w.mix, 0.3 + 1e-3, 0.8), 1e-6) << "silent while paused";
    EXPECT_NEAR(level(w.mix, 0.8, 1.5), level(w.mix, 0, 0.3), 1e-4) << "and back at the same level";
    EXPECT_NEAR(span(w.mix, 0.8).second, 1.5, 1e-3) << "the remaining 0.7 s after the pause";
}

TEST_P(SourceStates, ExtraCopiesOverlap) {
    AudioClip* bom = w.level_clip("bom", 0.5);
    w.src->play_one_shot(bom);
    w.run(0.2);
    w.src->play_one_shot(bom);
    EXPECT_EQ(w.src->copies().size(), 2u);
    EXPECT_TRUE(w.src->is_playing());
    // The copies run from 0 to 0.5 s and from 0.2 to 0.7 s. At 0.55 s only the second is left, and
    // at 0.75 s neither.
    w.run(0.35);
    EXPECT_EQ(w.src->copies().size(), 1u) << "the first copy ended, the second goes on";
    EXPECT_TRUE(w.src->is_playing());
    w.run(0.2);
    EXPECT_FALSE(w.src->is_playing());
    if (!loopback()) return;
    const double one = level(w.mix, 0.05, 0.15), two = level(w.mix, 0.25, 0.45);
    // Without this check two silent windows would pass the next line, since 0 is twice 0.
    EXPECT_GT(one, 0.05);
    EXPECT_NEAR(two, 2 * one, 1e-3) << "both copies sound together";
    EXPECT_NEAR(span(w.mix).second, 0.7, 1e-3) << "the second copy is not cut";
}

TEST_P(SourceStates, ADisabledLoopingSourceIsSilentAndGoesOnWhenEnabled) {
    w.src->clip = w.level_clip("langkah", 0.5);
    w.src->loop = true;
    w.src->play();
    w.run(0.3);
    w.src->set_enabled(false);
    EXPECT_FALSE(w.src->is_playing());
    w.run(1.0);
    // The second spent disabled does not count, although the source was never stopped or paused.
    EXPECT_NEAR(w.src->position(), 0.3, 1e-6);
    w.src->set_enabled(true);
    EXPECT_TRUE(w.src->is_playing());
    w.run(0.4);
    EXPECT_TRUE(w.src->is_playing()) << "looping";
    // 0.3 + 0.4 is 0.7 s, which wraps round the 0.5 s clip to 0.2.
    EXPECT_NEAR(w.src->position(), 0.2, 1e-6);
    if (!loopback()) return;
    EXPECT_LT(peak(w.mix, 0.3 + 1e-3, 1.3), 1e-6);
    EXPECT_GT(level(w.mix, 1.3 + 1e-3, 1.7), 0.05) << "the loop goes on past the clip's end";
}

TEST_P(SourceStates, ANegativeVolumeIsSilenceNotAnError) {
    w.src->clip = w.level_clip("musik", 1.0);
    w.src->set_volume(-0.0015f);
    w.src->play();
    w.run(0.3);
    EXPECT_TRUE(w.src->is_playing()) << "silent, but still playing";
    // The source keeps the raw value it was given. Only what is heard is clamped, as
    // audible_volume() does.
    EXPECT_FLOAT_EQ(w.src->volume(), -0.0015f) << "the game reads back what it set";
    w.src->set_volume(0.5f);
    w.run(0.3);
    if (!loopback()) return;
    EXPECT_LT(peak(w.mix, 0, 0.3), 1e-6);
    // The window starts one frame late, to leave the new volume time to reach the mix.
    EXPECT_GT(level(w.mix, 0.3 + kFrame, 0.6), 0.05);
}

TEST_P(SourceStates, StopEndsEverythingAndPlayStartsOver) {
    AudioClip* c = w.level_clip("musik", 1.0);
    w.src->clip = c;
    w.src->play();
    w.src->play_one_shot(c);
    w.run(0.3);
    w.src->stop();
    EXPECT_FALSE(w.src->is_playing());
    EXPECT_TRUE(w.src->copies().empty());
    w.run(0.2);
    w.src->play();
    w.run(0.1);
    // 0.1 shows a fresh start. Had stop() kept the place as pause() does, this would be 0.4.
    EXPECT_NEAR(w.src->position(), 0.1, 1e-6);
    if (!loopback()) return;
    EXPECT_LT(peak(w.mix, 0.3 + 1e-3, 0.5), 1e-6) << "stop cuts the copy as well";
    // One voice for the new play. A voice still held by the stopped clip or its copy would make it
    // more.
    EXPECT_EQ(w.audio.device()->busy_voices(), 1);
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndLoopback, SourceStates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "loopback" : "headless"; });

// ---------------------------------------------------------------- the loopback mix

double frequency(const std::vector<float>& mix, double from, double to) {
    return testing::mix_frequency(mix, kRate, from, to);
}

TEST(LoopbackMix, SilenceSignalAndPitchTwoHalvingTheClip) {
    AudioWorld w(true);
    ASSERT_TRUE(testing::write_sine(w.dir.file("tone.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 0.5, 1000));
    w.src->clip = w.audio.clip("tone.wav");
    w.run(0.25);
    // The start is read from the mix itself, so the checks below compare times on one scale.
    const double start1 = w.now();
    w.src->play();
    w.run(0.75);
    const double start2 = w.now();
    w.src->set_pitch(2);
    w.src->play();
    w.run(0.5);

    EXPECT_LT(peak(w.mix, 0, start1), 1e-6) << "nothing plays: silence";
    // The search ends at `start2`, otherwise the second play would be taken for the end of the
    // first.
    const auto [a1, b1] = span(w.mix, 0, 0.01, start2);
    EXPECT_NEAR(a1, start1, 1e-3);
    EXPECT_NEAR(b1 - a1, 0.5, 2e-3);
    EXPECT_NEAR(frequency(w.mix, a1 + 0.05, b1 - 0.05), 1000, 15);
    EXPECT_LT(peak(w.mix, b1 + 2e-3, start2), 1e-6);
    // Looks from 1 ms before the start, so a sound that came in slightly early would show as such
    // and not be cut to fit.
    const auto [a2, b2] = span(w.mix, start2 - 1e-3, 0.01);
    EXPECT_NEAR(a2, start2, 1e-3);
    EXPECT_NEAR(b2 - a2, 0.25, 2e-3) << "pitch 2 plays the clip in half the time";
    EXPECT_NEAR(frequency(w.mix, a2 + 0.03, b2 - 0.03), 2000, 30) << "an octave up";
    EXPECT_LT(peak(w.mix, b2 + 2e-3, w.now()), 1e-6);
}

TEST(LoopbackMix, MasterVolumesScaleTheirGroup) {
    AudioWorld w(true);
    AudioClip* c = w.level_clip("musik", 2.0);
    w.src->clip = c;
    w.src->group = AudioSource::Group::Music;
    w.src->play();
    w.run(0.2);
    // volume() gives a reference to the group's master volume, so assigning to it changes the
    // group at once, even for sources already playing.
    w.audio.volume(AudioSource::Group::Effects) = 0.25f;
    w.run(0.2);
    w.audio.volume(AudioSource::Group::Music) = 0.5f;
    w.run(0.2);
    const double full = level(w.mix, 0.05, 0.2);
    EXPECT_NEAR(level(w.mix, 0.2 + kFrame, 0.4), full, 1e-4) << "the effects volume leaves music alone";
    EXPECT_NEAR(level(w.mix, 0.4 + kFrame, 0.6), full / 2, 1e-3);
}

TEST(LoopbackMix, GroupLevelsInDecibelsAboveAndBelowTheClipsOwn) {
    struct Case {
        float level_db;
        double ratio;
    };
    // Decibels of amplitude: the factor is 10^(dB/20), so 6.0206 dB doubles, -6.0206 dB halves and
    // -20 dB leaves a tenth.
    for (const Case c : {Case{0.0f, 1.0}, Case{6.0206f, 2.0}, Case{-6.0206f, 0.5}, Case{-20.0f, 0.1}}) {
        AudioWorld w(true);
        // A low level leaves headroom: doubled it is 0.4, well below full scale, so the ratio is
        // not spoiled by clipping.
        w.src->clip = w.level_clip("musik", 2.0, 0.2f);
        w.src->group = AudioSource::Group::Music;
        w.src->play();
        w.run(0.2);
        w.audio.set_level_db(AudioSource::Group::Music, c.level_db);
        w.audio.set_level_db(AudioSource::Group::Effects, -40.0f);  // another group's level changes nothing
        w.run(0.2);
        const double full = level(w.mix, 0.05, 0.2);
        ASSERT_GT(full, 0.05);
        EXPECT_NEAR(level(w.mix, 0.2 + 2 * kFrame, 0.4) / full, c.ratio, 0.01 * c.ratio) << c.level_db << " dB";
    }
}

// The music under a voice: it steps back while the voice plays and comes back after it. Only
// the music is heard (solo), yet the muted voice still ducks it, as in the full mix.
TEST(LoopbackMix, MusicDucksUnderAVoiceThenComesBack) {
    AudioWorld w(true);
    using G = AudioSource::Group;
    w.src->clip = w.level_clip("musik", 4.0, 0.2f);
    w.src->group = G::Music;
    AudioSource* voice = w.voice;
    voice->group = G::Voice;
    AudioClip* laugh = w.level_clip("tawa", 1.0, 0.2f);
    // Arguments in order: the group lowered, the group that lowers it, the depth in dB, then the
    // seconds for stepping back and for returning.
    w.audio.duck(G::Music, G::Voice, 12.0f, 0.1f, 0.5f);
    w.audio.solo({G::Music});
    w.src->play();
    w.run(0.5);
    voice->play_one_shot(laugh);
    w.run(1.0);  // the laugh plays out here
    w.run(1.0);

    const double open = level(w.mix, 0.1, 0.5);
    ASSERT_GT(open, 0.05);
    // The wide margin covers a level that is falling throughout the window, from 1 to about 0.25,
    // so only its mean is measured.
    EXPECT_NEAR(level(w.mix, 0.5, 0.5 + 0.1) / open, 0.6, 0.2) << "the attack takes a tenth of a second";
    EXPECT_NEAR(level(w.mix, 0.7, 1.5) / open, 0.251, 0.01) << "12 dB down while the laugh plays";
    // The laugh ends at 1.5 s and the window is centred on 1.75 s, half of the 0.5 s release. Half
    // of 12 dB is left, a factor of about 0.5.
    EXPECT_NEAR(level(w.mix, 1.5 + 0.2, 1.5 + 0.3) / open, std::pow(10.0, -12.0 * (1 - 0.25 / 0.5) / 20), 0.06)
        << "half way back after half the release";
    EXPECT_NEAR(level(w.mix, 2.1, 2.5) / open, 1.0, 0.01) << "all the way back after the release";
    EXPECT_FLOAT_EQ(w.audio.ducking_db(G::Music), 0.0f);

    // A muted voice source (volume 0) ducks nothing.
    voice->set_volume(0.0f);
    // Unlike the mute by solo() above, the source's own volume counts here: the copy plays but
    // must not push the music down.
    voice->play_one_shot(laugh);
    w.run(0.5);
    EXPECT_FLOAT_EQ(w.audio.ducking_db(G::Music), 0.0f);
    EXPECT_NEAR(level(w.mix, 2.6, 3.0) / open, 1.0, 0.01);
}

TEST(LoopbackMix, SoloMutesTheOtherGroups) {
    AudioWorld w(true);
    using G = AudioSource::Group;
    w.src->clip = w.level_clip("musik", 2.0, 0.2f);
    w.src->group = G::Music;
    w.voice->group = G::Voice;
    w.voice->clip = w.level_clip("tawa", 2.0, 0.2f);
    w.src->play();
    w.voice->play();
    // Set before the first frame is stepped, so the mix holds the voice alone from its very
    // beginning.
    w.audio.solo({G::Voice});
    EXPECT_EQ(w.audio.master_volume(G::Music), 0.0f);
    EXPECT_GT(w.audio.master_volume(G::Voice), 0.99f);
    w.run(0.3);
    const double voice_only = level(w.mix, 0.05, 0.3);
    w.audio.solo({});
    w.run(0.3);
    // Solo only muted the music and did not stop it. Both clips have the same constant level, so
    // together they are twice as loud as one.
    EXPECT_NEAR(level(w.mix, 0.3 + 2 * kFrame, 0.6) / voice_only, 2.0, 0.02) << "both again";
}

TEST(LoopbackMix, LongMusicIsStreamedWithoutGaps) {
    AudioWorld w(true);
    const double length = AudioClipLibrary::kStreamAbove + 1;
    AudioClip* c = w.level_clip("lagu", length);
    ASSERT_FALSE(c->stream_path.empty());
    w.src->clip = c;
    w.src->play();
    w.run(3.0);
    w.src->pause();
    w.run(0.5);
    w.src->play();
    // The mix now runs to length + 1 s: the clip ends at length + 0.5 because of the pause, and
    // half a second of silence follows.
    w.run(length - 3.0 + 0.5);
    EXPECT_FALSE(w.src->is_playing());
    const double full = level(w.mix, 0, 1);
    EXPECT_GT(full, 0.05);
    // Short windows make a small gap visible: at a level of 0.25, one missing millisecond lowers
    // the mean of a tenth of a second by 0.0025, more than the margin.
    for (double t = 0; t < length + 0.5 - 0.1; t += 0.1) {
        if (t > 3.0 - 0.1 && t < 3.5) continue;  // the pause
        EXPECT_NEAR(level(w.mix, t, t + 0.1), full, 1e-3) << "at " << t << " s";
    }
    EXPECT_LT(peak(w.mix, 3.0 + 1e-3, 3.5), 1e-6);
    EXPECT_LT(peak(w.mix, length + 0.5 + 1e-3, w.now()), 1e-6);
}

TEST(LoopbackMix, MoreCopiesThanVoicesTakeTheOldestVoice) {
    AudioWorld w(true);
    // The very low level keeps the sum of the many copies small.
    AudioClip* c = w.level_clip("klik", 1.0, 0.01f);
    for (int i = 0; i < OpenAlDevice::kVoices + 5; ++i) w.src->play_one_shot(c);
    w.run(kFrame);
    EXPECT_EQ(w.audio.device()->busy_voices(), OpenAlDevice::kVoices);
    w.run(1.1);
    // The copies that lost their voice must end by their own time as well, otherwise the source
    // would go on playing for good.
    EXPECT_FALSE(w.src->is_playing());
    EXPECT_EQ(w.audio.device()->busy_voices(), 0);
}

TEST(LoopbackMix, VoicesOfAnUnloadedSceneStop) {
    AudioWorld w(true);
    w.src->clip = w.level_clip("musik", 2.0);
    w.src->play();
    w.run(0.2);
    // Loading the same scene again destroys the source while its voice sounds. The new source has
    // played nothing, so no voice may be busy afterwards.
    w.engine.load_scene_now("t");
    w.run(0.2);
    EXPECT_EQ(w.audio.device()->busy_voices(), 0);
    EXPECT_LT(peak(w.mix, 0.2 + 1e-3, 0.4), 1e-6);
}

TEST(LoopbackMix, ANewDevicePicksEverySoundUpWhereItIs) {
    // What happens when the sound card goes away and the stand-in takes over.
    AudioWorld w(true);
    w.src->clip = w.level_clip("musik", 1.0);
    w.src->play();
    w.run(0.3);
    std::vector<float> after;
    // Opens a second device in place of the first while the clip is 0.3 s in. The capture belonged
    // to the old device, so the new one is given its own buffer.
    ASSERT_TRUE(w.audio.open_loopback());
    w.audio.device()->set_capture(&after);
    w.run(1.0);
    const auto [first, last] = span(after);
    EXPECT_NEAR(first, 0, 1e-3);
    EXPECT_NEAR(last, 0.7, 2e-3) << "the rest of the clip, not all of it again";
}

// ---------------------------------------------------------------- the trace

TEST(AudioTrace, EveryOperationIsReported) {
    AudioWorld w(false);
    const std::string trace = w.dir.file("trace.jsonl");
    ASSERT_TRUE(w.engine.trace().open(trace));
    // Neither loading the clip nor setting the pitch may leave a line of its own. The pitch shows
    // up in the line for play, and the count below would catch an extra one.
    AudioClip* c = w.level_clip("suara_klik", 0.5);
    w.src->clip = c;
    w.src->set_pitch(1.25f);
    w.src->play();
    w.src->pause();
    w.src->play_one_shot(c, 0.5f);
    w.src->set_volume(0.25f);
    w.src->stop();
    // The trace is still open while it is read, so this also relies on lines reaching the file as
    // they are written.
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    const char* want[] = {
        R"("ev":"sound","source":"audio_ss_test","op":"play","clip":"suara_klik","volume":1,"pitch":1.25)",
        R"("ev":"sound","source":"audio_ss_test","op":"pause","clip":"suara_klik")",
        R"("ev":"sound","source":"audio_ss_test","op":"one_shot","clip":"suara_klik","volume":0.5)",
        R"("ev":"volume","source":"audio_ss_test","value":0.25)",
        R"("ev":"sound","source":"audio_ss_test","op":"stop")",
    };
    ASSERT_EQ(lines.size(), std::size(want));
    // Each text is searched for within its line, so a line may carry other fields around it, but
    // the order of the operations has to match.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(want[i]), std::string::npos) << lines[i];
}

}  // namespace
}  // namespace kamar
