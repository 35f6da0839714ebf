/*
 * Makes OpenAL follow the state of the audio sources. A pool of OpenAL sources is made with the
 * context; in each frame sync() matches one audio source's main voice and copies to pool voices,
 * starting, holding or giving them up, and end_sync() then frees what is over and refills the
 * streamed voices. Decoded clips play from one buffer kept per clip, long ones from a short queue
 * read from the file. FedStream has an OpenAL source of its own outside the pool. The loopback
 * device mixes only when render_elapsed() asks it to.
 */
#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>  // the loopback device that records the mix; a browser has none
#include <AL/efx.h>
#endif
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFile.h"

namespace kamar {

namespace {

constexpr int kStreamBuffers = 4;
// A group of the mix may be set above its clips' own level; a voice's gain goes up to this.
constexpr float kMaxGain = 4.0f;

// NaN would pass through clamp unchanged, so a gain that is not finite is turned into silence
// first.
float group_gain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, kMaxGain) : 0.0f; }
// With four buffers this keeps about a second of sound queued, which is how long a frame may last
// before a streamed clip at pitch 1 runs dry.
constexpr double kStreamChunkSeconds = 0.25;

ALenum format_for(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// OpenAL plays mono and stereo; of more channels we keep the front pair.
const std::int16_t* front_pair(const std::int16_t* in, std::int64_t frames, int channels,
                               std::vector<std::int16_t>& scratch) {
    // Up to two channels the input itself comes back, uncopied; otherwise the result points into
    // scratch and holds until scratch changes. Samples are interleaved: frame 2 of a 6-channel
    // sound takes samples 12 and 13.
    if (channels <= 2) return in;
    scratch.resize(std::size_t(frames) * 2);
    for (std::int64_t i = 0; i < frames; ++i) {
        scratch[std::size_t(i) * 2] = in[i * channels];
        scratch[std::size_t(i) * 2 + 1] = in[i * channels + 1];
    }
    return scratch.data();
}

int out_channels(int channels) { return channels == 1 ? 1 : 2; }

// ALSA prints its own complaints while OpenAL Soft looks for a card through it; the game says
// it once, in its own words. The handler goes to the library OpenAL Soft loads (the same copy),
// so nothing else of the program's stderr is touched: the card may be looked for on a thread
// while the game goes on writing there.
#if defined(__linux__) && !defined(__ANDROID__)
void say_nothing(const char*, int, const char*, int, const char*, ...) {}
#endif

void silence_alsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A static local is initialised once, even if two threads open a device at the same time.
    static const bool done = [] {
        // Kept loaded: OpenAL Soft holds it as well.
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set = alsa ? reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
        if (set) set(say_nothing);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

// A long clip read from its file while it plays, a few buffers ahead.
struct OpenAlDevice::Stream {
    std::shared_ptr<SoundFile> file;
    const AudioClip* clip = nullptr;  // gets the file back when the sound ends
    // The buffers that are not in the source's queue now, for refill() to fill; at the start that
    // is all of them.
    std::vector<ALuint> free_buffers;
    ALuint buffers[kStreamBuffers] = {};
    bool loop = false;
    // Set once a sound that does not loop has been read to its end; what is already queued still
    // plays out.
    bool eof = false;
    std::vector<std::int16_t> chunk;
    std::vector<std::int16_t> pair;
};

// One OpenAL source of the pool and whom it plays for. owner is the audio source's voice_key(),
// and when main is false, copy is the id of the one-shot. The serials and the clip are those seen
// when the voice was claimed; sync() drops the voice when they no longer match.
struct OpenAlDevice::Voice {
    ALuint source = 0;
    bool busy = false;
    std::uint64_t owner = 0;
    bool main = false;
    std::uint64_t copy = 0;
    std::uint64_t start_serial = 0;
    std::uint64_t stop_serial = 0;
    const AudioClip* clip = nullptr;
    bool orphan = false;   // the source's state machine is done with it; it plays out
    bool running = false;  // should sound now
    std::uint64_t order = 0;
    std::unique_ptr<Stream> stream;
};

// The video's sound: buffers queued as the decoder delivers them.
class OpenAlDevice::FedStream final : public PcmStream {
public:
    FedStream(OpenAlDevice& device, int channels, int rate)
        : device_(&device), channels_(channels), rate_(rate) {
        alGenSources(1, &source_);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        // The default maximum gain in OpenAL is 1, which would cut off a group set above its
        // clips' level.
        alSourcef(source_, AL_MAX_GAIN, kMaxGain);
    }
    ~FedStream() override {
        // device_ is null when the device went first: its destructor has already detached this
        // stream.
        if (device_) {
            device_->make_current();
            device_->streams_.erase(this);
            detach();
        }
    }

    // Needs the context to be current. The source lets go of its buffers first, as OpenAL refuses
    // to delete one that is still attached. Without device_ the public calls then leave OpenAL
    // alone.
    void detach() {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        for (auto& q : queued_) spare_.push_back(q.first);
        if (!spare_.empty()) alDeleteBuffers(ALsizei(spare_.size()), spare_.data());
        queued_.clear();
        spare_.clear();
        device_ = nullptr;
    }

    void queue(const std::int16_t* samples, int frames) override {
        if (!device_ || frames <= 0) return;
        device_->make_current();
        // Played buffers have to leave the queue first: a source that has run dry would otherwise
        // start again from the oldest of them. They are then reused for the new samples.
        reclaim();
        ALuint b = 0;
        if (spare_.empty()) {
            alGenBuffers(1, &b);
        } else {
            b = spare_.back();
            spare_.pop_back();
        }
        const std::int16_t* data = front_pair(samples, frames, channels_, pair_);
        // The size is in bytes: 1024 stereo frames take 1024 * 2 * 2 = 4096.
        alBufferData(b, format_for(channels_), data, ALsizei(frames * out_channels(channels_) * 2), rate_);
        alSourceQueueBuffers(source_, 1, &b);
        queued_.emplace_back(b, frames);
        // A source that runs out of buffers stops by itself; new sound sets it going again, unless
        // the caller holds the stream.
        if (running_ && state() != AL_PLAYING) alSourcePlay(source_);
    }

    double queued_seconds() const override {
        if (!device_) return 0;
        device_->make_current();
        const_cast<FedStream*>(this)->reclaim();
        std::int64_t frames = 0;
        for (auto& q : queued_) frames += q.second;
        ALint offset = 0;
        // The offset counts from the start of the oldest queued buffer, so played ones must be
        // gone from both the queue and the sum. Two buffers of 4800 frames at 48000 Hz with an
        // offset of 1200 leave 8400 frames, or 0.175 s.
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return double(std::max<std::int64_t>(0, frames - offset)) / rate_;
    }

    void set_running(bool running) override {
        // Kept even while nothing is queued, so that the next queue() starts the sound.
        running_ = running;
        if (!device_) return;
        device_->make_current();
        const ALint s = state();
        if (running && s != AL_PLAYING && !queued_.empty()) alSourcePlay(source_);
        if (!running && s == AL_PLAYING) alSourcePause(source_);
    }
    void set_pitch(float pitch) override {
        if (!device_) return;
        device_->make_current();
        alSourcef(source_, AL_PITCH, std::max(pitch, 0.01f));
    }
    void set_gain(float gain) override {
        if (!device_) return;
        device_->make_current();
        alSourcef(source_, AL_GAIN, group_gain(gain));
    }
    // Drops the queued sound but keeps its buffers for reuse. running_ stays as it is, so a
    // running stream sounds again with the next queue().
    void clear() override {
        if (!device_) return;
        device_->make_current();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        for (auto& q : queued_) spare_.push_back(q.first);
        queued_.clear();
    }

private:
    ALint state() const {
        ALint s = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &s);
        return s;
    }
    void reclaim() {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // OpenAL gives buffers back oldest first, the order of queued_, so the front entry is the
        // one just taken off.
        while (processed-- > 0 && !queued_.empty()) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            queued_.pop_front();
            spare_.push_back(b);
        }
    }

    OpenAlDevice* device_;
    int channels_;
    int rate_;
    ALuint source_ = 0;
    bool running_ = false;
    std::deque<std::pair<ALuint, int>> queued_;
    std::vector<ALuint> spare_;
    std::vector<std::int16_t> pair_;

    friend class OpenAlDevice;
};

void OpenAlDevice::keep_quiet() {
#if !defined(__EMSCRIPTEN__)
    // OpenAL Soft reads its log level once, at its first call; whoever runs the game may still
    // ask for its lines.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
}

// Null if no card opens or no voice can be made; on an early return the destructor of d closes
// whatever was opened by then.
std::unique_ptr<OpenAlDevice> OpenAlDevice::open_default() {
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice);
    silence_alsa();
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) return nullptr;
#if defined(__EMSCRIPTEN__)
    const ALCint* attributes = nullptr;
#else
    // The game sends nothing to effect slots. Without sends each of the context's voices is
    // smaller and mixes less (OpenAL Soft makes 256 of them: 0.85 MB less at the start).
    const ALCint no_sends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    const ALCint* attributes = no_sends;
#endif
    if (!d->make_context(attributes)) return nullptr;
    if (const ALCchar* n = alcGetString(d->device_, ALC_DEVICE_SPECIFIER)) d->name_ = n;
    ALCint rate = 0;
    alcGetIntegerv(d->device_, ALC_FREQUENCY, 1, &rate);
    d->rate_ = rate;
    return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::open_loopback(int rate) {
#if defined(__EMSCRIPTEN__)
    (void)rate;
    return nullptr;
#else
    // Loopback is an extension of OpenAL Soft, so its functions are looked up at run time, and the
    // device needs all three of them.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return nullptr;
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice);
    d->device_ = open(nullptr);
    if (!d->device_) return nullptr;
    if (!supported(d->device_, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
    // Plain stereo with nothing between the mix and the samples: no head model, no limiter, no
    // effect sends.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS, 0, 0};
    if (!d->make_context(attributes)) return nullptr;
    d->loopback_ = true;
    d->rate_ = rate;
    d->name_ = "loopback";
    d->render_samples_ = reinterpret_cast<void (*)(ALCdevice_struct*, void*, int)>(render);
    return d;
#endif
}

// Makes the context current and fills the pool. A driver may grant fewer sources than kVoices; the
// pool is then what it granted, and a single voice is enough to succeed.
bool OpenAlDevice::make_context(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) return false;
    alDistanceModel(AL_NONE);
    for (int i = 0; i < kVoices; ++i) {
        ALuint s = 0;
        // Clears any older error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_MAX_GAIN, kMaxGain);
        auto v = std::make_unique<Voice>();
        v->source = s;
        voices_.push_back(std::move(v));
    }
    return !voices_.empty();
}

OpenAlDevice::~OpenAlDevice() {
    if (context_) {
        // Sources and buffers can only be deleted through their context, so they go before it, and
        // the context before the device. Fed streams belong to their callers and may live on, so
        // they are detached. Clip buffers go last, once no voice holds them.
        alcMakeContextCurrent(context_);
        for (FedStream* s : streams_) s->detach();
        streams_.clear();
        for (auto& v : voices_) {
            release(*v);
            alDeleteSources(1, &v->source);
        }
        for (auto& b : buffers_) alDeleteBuffers(1, &b.second);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void OpenAlDevice::make_current() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool OpenAlDevice::connected() const {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's audio never goes away
#else
    // The loopback device has no hardware to lose, and without the extension a loss cannot be
    // seen, so both count as connected.
    if (loopback_ || !alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
    ALCint on = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &on);
    return on != ALC_FALSE;
#endif
}

int OpenAlDevice::state(const Voice& v) const {
    ALint s = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &s);
    return s;
}

// For a main voice the copy id is ignored. Null means that nothing was claimed for this sound, or
// that its voice was given to another.
OpenAlDevice::Voice* OpenAlDevice::find(std::uint64_t owner, bool main, std::uint64_t copy) {
    for (auto& v : voices_)
        if (v->busy && v->owner == owner && v->main == main && (main || v->copy == copy)) return v.get();
    return nullptr;
}

// Tries a free voice, then an orphan that has fallen silent, then the oldest one-shot, which is
// cut off. A main voice is not taken unless it is such an orphan, so a pool full of main voices
// gives null.
OpenAlDevice::Voice* OpenAlDevice::allocate() {
    Voice* pick = nullptr;
    for (auto& v : voices_)
        if (!v->busy) {
            pick = v.get();
            break;
        }
    if (!pick)
        for (auto& v : voices_)
            if (v->orphan && state(*v) != AL_PLAYING) {
                pick = v.get();
                break;
            }
    // All voices sound: the oldest extra copy makes room.
    if (!pick)
        for (auto& v : voices_)
            if (!v->main && (!pick || v->order < pick->order)) pick = v.get();
    if (!pick) return nullptr;
    release(*pick);
    pick->busy = true;
    pick->order = ++order_;
    return pick;
}

void OpenAlDevice::release(Voice& v) {
    if (v.busy || v.stream) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
    }
    if (v.stream) {
        // The source was stopped and emptied above; only then can its buffers be deleted.
        alDeleteBuffers(kStreamBuffers, v.stream->buffers);
        // The open file goes back to the clip, so that the next start need not open it again; if
        // the clip has one already, it keeps that. The clip must still exist here: AudioSystem
        // declares clips_ before device_, so the device is destroyed first.
        if (v.stream->clip && !v.stream->clip->open_stream) v.stream->clip->open_stream = std::move(v.stream->file);
        v.stream.reset();
    }
    v.busy = false;
    v.orphan = false;
    v.running = false;
    v.owner = 0;
    v.clip = nullptr;
}

// Uploads a decoded clip at its first use and gives the same buffer to each later voice. The entry
// is found by the clip's address and stays until the device goes, so later changes to the samples
// are not heard.
unsigned OpenAlDevice::buffer_for(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    const AudioClipPcm& pcm = *clip.pcm;
    const std::int64_t frames = std::int64_t(pcm.samples.size()) / std::max(1, pcm.channels);
    std::vector<std::int16_t> pair;
    const std::int16_t* data = front_pair(pcm.samples.data(), frames, pcm.channels, pair);
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, format_for(pcm.channels), data, ALsizei(frames * out_channels(pcm.channels) * 2),
                 pcm.sample_rate);
    buffers_.emplace(&clip, b);
    return b;
}

// False when there is nothing to play: an empty clip, a position at or past the end without
// looping, or a file that does not open. The caller then releases the voice.
bool OpenAlDevice::start(Voice& v, const AudioClip& clip, double position, bool loop) {
    if (clip.length() <= 0) return false;
    // Wraps a position beyond the end: 9 s in a 4 s clip starts at 1 s.
    if (loop) position = std::fmod(position, clip.length());
    if (position >= clip.length()) return false;
    if (clip.pcm) {
        alSourcei(v.source, AL_BUFFER, ALint(buffer_for(clip)));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_SEC_OFFSET, float(position));
    } else {
        // Taking the file leaves the clip without one, so a second voice on the same clip opens
        // its own and neither moves the other's reading place.
        std::shared_ptr<SoundFile> file = std::move(clip.open_stream);
        if (!file) {
            std::string error;
            file = SoundFile::open(clip.stream_path, error);
        }
        if (!file) return false;
        auto s = std::make_unique<Stream>();
        file->seek(std::int64_t(position * file->sample_rate()));
        s->file = std::move(file);
        s->clip = &clip;
        s->loop = loop;
        alGenBuffers(kStreamBuffers, s->buffers);
        s->free_buffers.assign(s->buffers, s->buffers + kStreamBuffers);
        v.stream = std::move(s);
        // Fills the queue before the play call below, as a source with an empty queue would stop
        // at once.
        refill(v);
    }
    alSourcePlay(v.source);
    v.running = true;
    return true;
}

void OpenAlDevice::refill(Voice& v) {
    Stream& s = *v.stream;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // On a source that ran dry these are all its buffers; they must come off, or the restart at
    // the end would repeat old sound.
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        s.free_buffers.push_back(b);
    }
    SoundFile& f = *s.file;
    // At 44100 Hz this is 11025 frames for each buffer.
    const std::int64_t want = std::max<std::int64_t>(1, std::int64_t(kStreamChunkSeconds * f.sample_rate()));
    s.chunk.resize(std::size_t(want) * std::size_t(f.channels()));
    while (!s.free_buffers.empty() && !s.eof) {
        std::int64_t got = f.read(s.chunk.data(), want);
        // At the end of a looping file the rest of the buffer comes from its beginning, so the
        // loop has no gap: with 4000 of 11025 frames left, 7025 are read from the start.
        if (got < want && s.loop && f.seek(0)) got += f.read(s.chunk.data() + got * f.channels(), want - got);
        if (got < want && !s.loop) s.eof = true;
        if (got <= 0) break;
        const ALuint b = s.free_buffers.back();
        s.free_buffers.pop_back();
        const std::int16_t* data = front_pair(s.chunk.data(), got, f.channels(), s.pair);
        alBufferData(b, format_for(f.channels()), data, ALsizei(got * out_channels(f.channels()) * 2), f.sample_rate());
        alSourceQueueBuffers(v.source, 1, &b);
    }
    // Starved (a long frame): go on with what is queued now.
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (v.running && queued > 0 && state(v) == AL_STOPPED) alSourcePlay(v.source);
}

// Brings the voices of one source into line with its state: first those it holds are checked, then
// missing ones are claimed, and both get their volume, pitch and pause. It runs before the
// source's advance(), so that a new sound starts from where the state stands.
void OpenAlDevice::sync(const AudioSource& s, float gain) {
    make_current();
    const std::uint64_t key = s.voice_key();
    // end_sync() frees the voices of keys not noted here, which is how those of a destroyed source
    // are given back.
    seen_.insert(key);
    const bool sounding = s.enabled() && !s.is_paused();
    const float master = group_gain(gain);
    // Cut off at 0 as in AudioSource::advance(), so that the sound and the counted position keep
    // the same speed.
    const float pitch = std::max(0.0f, s.pitch());

    for (auto& v : voices_) {
        if (!v->busy || v->owner != key) continue;
        // stop() ends copies too, so its serial is checked for main voices and copies alike; a new
        // start or another clip concerns the main voice only.
        if (v->stop_serial != s.stop_serial()) {
            release(*v);
        } else if (v->main) {
            if (v->start_serial != s.start_serial() || v->clip != s.clip) {
                release(*v);
            } else if (!s.voice_started()) {
                // The state ends by its own count of seconds and the device may be slightly
                // behind, so the voice is left to play its last samples.
                v->orphan = true;
            }
        } else {
            const auto& cs = s.copies();
            if (std::none_of(cs.begin(), cs.end(), [&](const AudioSource::Copy& c) { return c.id == v->copy; }))
                v->orphan = true;
        }
    }

    auto follow = [&](Voice& v, float volume) {
        alSourcef(v.source, AL_GAIN, AudioSource::audible_volume(volume) * master);
        alSourcef(v.source, AL_PITCH, pitch);
        // OpenAL is only asked to change when the wanted state does. A stopped source is not
        // played again here: it has reached its end, or it ran dry and refill() restarts it.
        if (v.running == sounding) return;
        v.running = sounding;
        const ALint st = state(v);
        if (sounding && st == AL_PAUSED) alSourcePlay(v.source);
        if (!sounding && st == AL_PLAYING) alSourcePause(v.source);
    };
    auto claim = [&](bool main, std::uint64_t copy, const AudioClip& clip, double position, bool loop) -> Voice* {
        Voice* v = allocate();
        if (!v) return nullptr;
        v->owner = key;
        v->main = main;
        v->copy = copy;
        v->start_serial = s.start_serial();
        v->stop_serial = s.stop_serial();
        v->clip = &clip;
        if (!start(*v, clip, position, loop)) {
            release(*v);
            return nullptr;
        }
        return v;
    };

    if (s.voice_started() && s.clip->audible()) {
        Voice* v = find(key, true, 0);
        // A held or disabled source claims no voice. Once it sounds again it starts from its
        // counted position, which is also how sounds begun before there was a device are picked
        // up.
        if (!v && sounding) v = claim(true, 0, *s.clip, s.position(), s.loop);
        if (v) {
            if (v->stream) {
                // AL_LOOPING on a queue would repeat the queued buffers, so a streamed voice loops
                // by rewinding its file in refill().
                v->stream->loop = s.loop;
            } else {
                alSourcei(v->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            }
            follow(*v, s.volume());
        }
    }
    for (const AudioSource::Copy& c : s.copies()) {
        if (!c.clip->audible()) continue;
        Voice* v = find(key, false, c.id);
        if (!v && sounding) v = claim(false, c.id, *c.clip, c.position, false);
        if (v) follow(*v, s.volume() * c.volume_scale);
    }
}

// Has to follow the last sync() of the frame: a source not synced since the previous call counts
// as gone, and its voices are cut.
void OpenAlDevice::end_sync() {
    make_current();
    for (auto& v : voices_) {
        if (!v->busy) continue;
        if (!seen_.count(v->owner) || (v->orphan && state(*v) != AL_PLAYING)) {
            release(*v);
        } else if (v->stream) {
            refill(*v);
        }
    }
    seen_.clear();
}

// Leaves fed streams alone. A source that still plays claims a new voice at its next sync().
void OpenAlDevice::stop_all() {
    make_current();
    for (auto& v : voices_) release(*v);
}

void OpenAlDevice::render(float* out, int frames) {
    if (!render_samples_ || frames <= 0) return;
    render_samples_(device_, out, frames);
    if (capture_) capture_->insert(capture_->end(), out, out + std::size_t(frames) * 2);
    if (sink_) sink_(out, frames);
}

void OpenAlDevice::render_elapsed(double seconds) {
    if (!loopback_ || seconds <= 0) return;
    // The fraction of a frame is carried over, so the mix does not fall behind: 0.0167 s at 48000
    // Hz is 801.6 frames, giving 801 now and 0.6 kept; the same again makes 802.2, giving 802.
    render_carry_ += seconds * rate_;
    const int frames = int(render_carry_);
    render_carry_ -= frames;
    scratch_.resize(std::size_t(frames) * 2);
    render(scratch_.data(), frames);
}

std::unique_ptr<PcmStream> OpenAlDevice::open_stream(int channels, int sample_rate) {
    make_current();
    auto s = std::make_unique<FedStream>(*this, channels, sample_rate);
    // Only the address is kept here: the caller owns the stream, whose destructor takes the entry
    // out.
    streams_.insert(s.get());
    return s;
}

int OpenAlDevice::busy_voices() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v->busy; }));
}

}  // namespace kamar
