#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/PcmStream.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace kamar {

class AudioClip;
class AudioSource;
class SoundFile;

// The sound card through OpenAL Soft, or its loopback device when there is none.
//
// The sources' state machines say what should sound; once a frame the audio system hands each
// source to sync(), which makes a pool of OpenAL voices follow it: the main voice and one voice
// per extra copy, so copies overlap instead of cutting each other. Voices that have played out
// go back to the pool; a voice whose source is gone is stopped.
//
// The loopback device plays nothing: it mixes only when asked to, by render() or by the frame
// (render_elapsed), so its output is the same on every machine.
class OpenAlDevice {
public:
    static constexpr int kVoices = 48;
    static constexpr int kLoopbackRate = 48000;

    // Keeps OpenAL Soft's own log lines off stderr unless its environment asks for them. Call
    // before any other OpenAL call and before the program starts threads (it sets a variable
    // of the environment).
    static void keep_quiet();
    // The default sound card; nothing if the machine has none. The sound libraries' complaints
    // while it looks are kept off stderr, and nothing else is: it may be called on a thread.
    static std::unique_ptr<OpenAlDevice> open_default();
    // A loopback device mixing stereo float samples at `rate`.
    static std::unique_ptr<OpenAlDevice> open_loopback(int rate = kLoopbackRate);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool loopback() const { return loopback_; }
    // False once the sound card has gone away (unplugged, its server gone).
    bool connected() const;
    int sample_rate() const { return rate_; }
    const std::string& name() const { return name_; }

    // --- once a frame ---
    // `gain`: the master volume of the source's group.
    void sync(const AudioSource& source, float gain);
    // Stops voices of sources that were not synced since the last call, and keeps long clips fed.
    void end_sync();
    // Stops everything (the scene is ending).
    void stop_all();
    // Loopback only: mixes `seconds` worth of sound (and appends it to the capture, if any).
    void render_elapsed(double seconds);
    // Loopback only: mixes `frames` stereo frames into `out` (2 floats a frame).
    void render(float* out, int frames);
    // Loopback only: every rendered frame is also appended here (tests read the mix).
    void set_capture(std::vector<float>* capture) { capture_ = capture; }
    // Loopback only: every rendered block is also handed here (stereo, 2 floats a frame).
    void set_capture_sink(std::function<void(const float*, int)> sink) { sink_ = std::move(sink); }

    // A voice fed by the caller (the video's sound). Streams still open when the device goes
    // away fall silent.
    std::unique_ptr<PcmStream> open_stream(int channels, int sample_rate);

    // Voices in use, for tests.
    int busy_voices() const;

private:
    struct Stream;
    struct Voice;
    class FedStream;

    OpenAlDevice() = default;
    bool make_context(const int* attributes);
    void make_current() const;
    Voice* find(std::uint64_t owner, bool main, std::uint64_t copy);
    Voice* allocate();
    bool start(Voice& v, const AudioClip& clip, double position, bool loop);
    void release(Voice& v);
    unsigned buffer_for(const AudioClip& clip);
    void refill(Voice& v);
    int state(const Voice& v) const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int rate_ = 0;
    std::string name_;
    void (*render_samples_)(ALCdevice_struct*, void*, int) = nullptr;
    double render_carry_ = 0;
    std::uint64_t order_ = 0;
    std::vector<float>* capture_ = nullptr;
    std::function<void(const float*, int)> sink_;
    std::vector<float> scratch_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::map<const AudioClip*, unsigned> buffers_;
    std::set<std::uint64_t> seen_;
    std::set<FedStream*> streams_;
};

}  // namespace kamar
