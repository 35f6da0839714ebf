// What sound and video cost the frame on the main thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Backend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "tests/sound_fixtures.h"

namespace kamar {
namespace {

// One frame with `n` sources playing (half of them with an extra copy) on the loopback device.
void BM_AudioFrame(benchmark::State& state) {
    testing::TempDir dir;
    testing::write_level_wav(dir.file("loop.wav"), 2.0);
    HeadlessBackend backend(60);
    SavedStore store;
    Engine engine(backend, store);
    AudioSystem audio;
    audio.install(engine);
    audio.clips().set_root(dir.path);
    if (!audio.open_loopback()) {
        state.SkipWithError("no loopback device");
        return;
    }
    const int n = int(state.range(0));
    engine.add_scene("t", [&](Scene& s) {
        for (int i = 0; i < n; ++i) {
            auto& src = s.create("audio_ss_" + std::to_string(i)).add<AudioSource>();
            src.clip = audio.clip("loop.wav");
            src.loop = true;
            src.play();
            if (i % 2) src.play_one_shot(src.clip);
        }
    });
    engine.load_scene_now("t");
    for (auto _ : state) engine.step();
}
BENCHMARK(BM_AudioFrame)->Arg(4)->Arg(16);

// Opening every sound the game ships and reading its first tenth of a second, as the clip
// library does when a scene loads.
void BM_OpenEveryGameSound(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(KAMAR_SOURCE_ASSETS "/sounds"))
        if (e.is_regular_file() && e.path().extension() == ".ogg") files.push_back(e.path().string());
    std::vector<std::int16_t> buf(4800 * 2);
    for (auto _ : state) {
        for (const std::string& f : files) {
            std::string error;
            auto sf = SoundFile::open(f, error);
            if (!sf) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(sf->read(buf.data(), 4800 / sf->channels()));
        }
    }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_OpenEveryGameSound)->Unit(benchmark::kMillisecond);

// One frame of a playing 640x360 VP9 video: taking the picture due and handing over its sound.
// The decoding itself runs on the worker thread.
void BM_VideoFrame(benchmark::State& state) {
    testing::TempDir dir;
    const std::string clip = dir.file("v.webm");
    const std::string cmd =
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=s=640x360:r=30:d=20 -f lavfi -i sine=d=20"
        " -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -c:a libopus \"" + clip + "\"";
    if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(clip)) {
        state.SkipWithError("ffmpeg is needed to make the clip");
        return;
    }
    HeadlessBackend backend(60);
    SavedStore store;
    Engine engine(backend, store);
    VideoSystem video(true, false);
    video.set_root(dir.path);
    video.install(engine);
    VideoPlayer* player = nullptr;
    engine.add_scene("t", [&](Scene& s) {
        player = &s.create("videoPlayer").add<VideoPlayer>();
        player->clip = "v.webm";
    });
    engine.load_scene_now("t");
    player->play();
    for (auto _ : state) {
        if (!player->is_playing()) {
            state.PauseTiming();
            player->stop();
            player->play();
            state.ResumeTiming();
        }
        engine.step();
    }
}
BENCHMARK(BM_VideoFrame);

}  // namespace
}  // namespace kamar
