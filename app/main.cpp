// kamar: the program. Reads the command line, opens the saved store and the window (or not),
// and runs the game's scenes.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/DataFolder.h"
#include "app/GameTexts.h"
#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/PoseTrace.h"
#include "platform/render/LightTrace.h"
#include "platform/SdlBackend.h"
#include "platform/StopSignals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixRecorder.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/video/VideoSystem.h"
#include "scenes/GameMix.h"
#include "scenes/Scenes.h"

using namespace kamar;

namespace {

AudioSource::Group group_named(const std::string& name) {
    if (name == "music") return AudioSource::Group::Music;
    if (name == "voice") return AudioSource::Group::Voice;
    if (name == "ambience") return AudioSource::Group::Ambience;
    return AudioSource::Group::Effects;
}

// The folder a file would be written in, when it is not there or cannot be written; "" when fine.
std::string unwritable_folder(const std::string& file) {
    const size_t slash = file.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dir + " does not exist";
    if (::access(dir.c_str(), W_OK) != 0) return dir + " cannot be written";
    return "";
}

// The end of the program skips the clean-up the system does anyway. Under the sanitizers
// everything is taken down in order, for them to check.
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
constexpr bool kQuickExit = false;
#else
constexpr bool kQuickExit = true;
#endif

// The game from its command line to its end; gives the exit status.
int play(int argc, char** argv) {
    std::string error;
    auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "kamar: %s\n", error.c_str());
        return 2;
    }
    Options& o = *options;
    if (o.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(version_text().c_str(), stdout);
        return 0;
    }
    if (o.headless && !o.screenshots.empty()) {
        std::fprintf(stderr, "kamar: --screenshot needs a window; leave out --headless\n");
        return 2;
    }
    // What the user asked to be written is checked before anything starts.
    for (const Screenshot& shot : o.screenshots) {
        const std::string why = unwritable_folder(shot.file);
        if (!why.empty()) {
            std::fprintf(stderr, "kamar: cannot write the screenshot %s: the folder %s\n", shot.file.c_str(), why.c_str());
            return 2;
        }
    }
    for (const auto& [what, file] : {std::pair{"the trace file", &o.trace}, std::pair{"the mix", &o.mix}}) {
        const std::string why = file->empty() ? "" : unwritable_folder(*file);
        if (!why.empty()) {
            std::fprintf(stderr, "kamar: cannot write %s %s: the folder %s\n", what, file->c_str(), why.c_str());
            return 2;
        }
    }
    if (!o.scene.empty() && std::find(std::begin(kSceneNames), std::end(kSceneNames), o.scene) == std::end(kSceneNames)) {
        std::fprintf(stderr, "kamar: there is no scene \"%s\"\n", o.scene.c_str());
        return 2;
    }
    // Every text file is read and checked now, before the splash: one line about the first problem.
    if (std::string broken; !check_game_texts(broken)) {
        std::fprintf(stderr, "kamar: %s\n", broken.c_str());
        return 3;
    }
    install_stop_signals();

    // A replay runs the way its recording was set up, unless the command line says otherwise.
    InputHeader recorded;
    if (!o.replay.empty()) {
        if (!InputFeed::read_header(o.replay, recorded, error)) {
            std::fprintf(stderr, "kamar: %s\n", error.c_str());
            return 2;
        }
        if (!o.device_given)
            o.device = recorded.device == "handheld"  ? DeviceKind::Handheld
                       : recorded.device == "console" ? DeviceKind::Console
                                                      : DeviceKind::Desktop;
        if (!o.window_given) {
            o.window_width = std::clamp(recorded.width, 64, 16384);
            o.window_height = std::clamp(recorded.height, 64, 16384);
        }
        if (!o.seed && recorded.seed) o.seed = recorded.seed;
        if (o.scene.empty()) o.scene = recorded.scene;
    }

    std::vector<std::string> store_reports;
    const std::string data_dir = o.data_dir.empty() ? DataFolder::default_path() : o.data_dir;
    if (o.data_dir.empty() && !data_dir.empty()) DataFolder::move_doubled_store(data_dir, store_reports);
    std::unique_ptr<SavedStore> store;
    if (data_dir.empty()) {
        store = std::make_unique<SavedStore>();
        store_reports.push_back("saved store: no data folder for this user; settings will last only until the game closes");
    } else {
        store = SavedStore::open(data_dir, [&](const std::string& line) { store_reports.push_back(line); });
    }

    const bool mixing = !o.mix.empty();
    AudioSystem audio;
    std::unique_ptr<Backend> backend;
    SdlBackend* window = nullptr;
    if (o.headless) {
        backend = std::make_unique<HeadlessBackend>(o.fps);
    } else {
        auto sdl = SdlBackend::create("Kamar", o.window_width, o.window_height, error);
        if (!sdl) {
            std::fprintf(stderr, "kamar: %s\n", error.c_str());
            return 1;
        }
        for (const Screenshot& shot : o.screenshots) sdl->add_screenshot(shot.at, shot.file);
        if (o.fixed_step) sdl->set_fixed_step(o.fps);
        sdl->renderer().set_scale(o.render_scale);
        window = sdl.get();
        backend = std::move(sdl);
    }

    // The seed is fixed before a recording starts, so that its replay draws the same numbers.
    if (!o.seed && !o.record.empty()) o.seed = std::random_device{}();
    if (!o.replay.empty() && !backend->input_feed().replay_from(o.replay, recorded, error)) {
        std::fprintf(stderr, "kamar: %s\n", error.c_str());
        return 2;
    }
    // A person at the screen is shown the first start's notices; the built-in player and a
    // replay only when asked, or when the recording was made with them.
    const bool watched = !o.autoplay && o.replay.empty();
    const bool notices = o.flash_warning >= 0 ? o.flash_warning == 1 : watched || recorded.notices;
    if (!o.record.empty()) {
        InputHeader header;
        header.device = device_kind_name(o.device);
        header.width = o.window_width;
        header.height = o.window_height;
        header.seed = o.seed;
        header.scene = o.scene;
        header.notices = notices;
        if (!backend->input_feed().record_to(o.record, header, error)) {
            std::fprintf(stderr, "kamar: %s\n", error.c_str());
            return 2;
        }
    }

    EngineOptions eo;
    eo.device = o.device;
    eo.seed = o.seed ? *o.seed : std::random_device{}();
    eo.max_seconds = o.max_seconds;
    eo.verbose = o.verbose;
    eo.fps_overlay = o.fps_overlay;
    eo.first_start_notices = notices;
    Engine engine(*backend, *store, eo);
    if (!o.trace.empty() && !engine.trace().open(o.trace)) {
        std::fprintf(stderr, "kamar: cannot write the trace file %s\n", o.trace.c_str());
        return 2;
    }
    for (const std::string& line : store_reports) engine.warn(line);
    // Without a window the UI lays itself out for the size asked for.
    if (o.headless) engine.input().set_screen_size(Vec2(float(o.window_width), float(o.window_height)));

    PhysicsSystem physics(engine);      // adds itself
    PoseTrace poses(engine);            // adds itself; after the cameras have moved
    AnimationSystem animation(engine);  // adds itself
    LightTrace lights(engine);          // adds itself; after the animation has set the lights
    // Video first: its sound is handed over before the audio device mixes the frame. A mix
    // written to a file has the video's sound too, each picture (and its sound) on time.
    VideoSystem video(!o.headless || mixing, mixing);
    video.install(engine);
    audio.install(engine);
    set_up_game_mix(audio);
    MixRecorder recorder;
    if (mixing) {
        if (!audio.open_loopback() || !recorder.start(*audio.device(), o.mix, error)) {
            std::fprintf(stderr, "kamar: --mix: %s\n", error.empty() ? "OpenAL Soft has no loopback device" : error.c_str());
            return 1;
        }
        std::vector<AudioSource::Group> groups;
        for (const std::string& g : o.mix_groups) groups.push_back(group_named(g));
        audio.solo(groups);
    } else if (!o.headless) {
        // On a thread once the first frame is shown, or as soon as a sound needs it; headless:
        // no device, the sources keep their state.
        audio.open_device_after_first_frame();
    }

    register_scenes(engine);
    const std::string first = o.scene.empty() ? kFirstScene : o.scene;
    if (!engine.has_scene(first)) {
        std::fprintf(stderr, "kamar: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }
    std::unique_ptr<Autoplay> autoplay;
    if (o.autoplay)
        autoplay = std::make_unique<Autoplay>(engine, Autoplay::Plan{o.lang, o.answers, o.rounds, !o.record.empty()});
    // What is left to say once the frames are over; gives the exit status.
    auto finish = [&](int status) {
        backend->input_feed().stop_recording(engine.time().unscaled_time);
        if (engine.trace().failed()) {
            std::fprintf(stderr, "kamar: cannot write the trace file %s: %s\n", o.trace.c_str(), engine.trace().error().c_str());
            status = status ? status : 1;
        }
        if (window && window->failed_screenshots() > 0) status = status ? status : 1;
        // Ended in order by a signal: TERM and INT are the usual way to stop it; a hang-up is not.
        if (stop_signal() == SIGHUP && status == 0) status = 128 + SIGHUP;
        if (mixing && !recorder.finish()) {
            std::fprintf(stderr, "kamar: --mix: the file %s could not be written in full\n", o.mix.c_str());
            return status ? status : 1;
        }
        if (window && !window->pending_screenshots().empty()) {
            for (const SdlBackend::Shot& shot : window->pending_screenshots())
                std::fprintf(stderr, "kamar: no screenshot %s: the run ended before %.3f s\n", shot.file.c_str(), shot.at);
            return status ? status : 1;
        }
        if (autoplay && status == 0 && !autoplay->finished()) {
            std::fprintf(stderr, "kamar: autoplay: the story did not get back to the menu, %s\n", autoplay->where().c_str());
            return 1;
        }
        return status;
    };
#if defined(__EMSCRIPTEN__)
    engine.set_browser_loop(o.fixed_step, [&](int status) { emscripten_force_exit(finish(status)); });
#endif
    const int status = finish(engine.run(first));
    // What is ours closes as it goes out of scope (the saved store last); the window and the
    // GL context are the system's to take down.
    if (window && kQuickExit) window->leave_to_the_system();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = play(argc, argv);
    if (!kQuickExit) return status;
    // Everything of ours is closed and written: the libraries' own clean-up at exit (tens of
    // milliseconds with Mesa's) is left to the system.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
