/*
 * Turns asset paths into sound clips and keeps them as long as the library lives. A load is
 * answered from clips_, then from what the background thread has finished, and otherwise by
 * reading the file on the spot. Both routes use the static read, which works only on its arguments
 * and returns problems as text, so that reporting happens in load and not on the thread. The mutex
 * guards ahead_ and taken_, which the two sides share.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Assets.h"
#include "platform/audio/SoundFile.h"

namespace kamar {

AudioClipLibrary::AudioClipLibrary(bool decode, std::string root) : decode_(decode), root_(std::move(root)) {}

// The thread uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
AudioClipLibrary::~AudioClipLibrary() { finish_decoding_ahead(); }

void AudioClipLibrary::finish_decoding_ahead() {
    if (ahead_thread_.joinable()) ahead_thread_.join();
}

void AudioClipLibrary::decode_ahead(std::vector<std::string> asset_paths) {
#if !defined(__EMSCRIPTEN__)  // a page has no threads to spare
    if (!decode_) return;
    // Assigning over a joinable std::thread would end the program, so the earlier one is waited
    // for here.
    finish_decoding_ahead();
    {
        std::lock_guard<std::mutex> lock(ahead_mutex_);
        for (const auto& [path, clip] : clips_) taken_.insert(path);
    }
    // The root is copied, so a set_root during the reading does not change a string the thread is
    // using.
    ahead_thread_ = std::thread([this, paths = std::move(asset_paths), root = root_] {
        for (const std::string& path : paths) {
            {
                std::lock_guard<std::mutex> lock(ahead_mutex_);
                if (taken_.count(path) || ahead_.count(path)) continue;
            }
            Ahead a;
            // Read without holding the lock, so a load meanwhile does not wait for a whole file to
            // decode.
            a.clip = read(path, root, true, a.said);
            std::lock_guard<std::mutex> lock(ahead_mutex_);
            // Checked again because load may have claimed the path during the read; this copy is
            // then dropped.
            if (!taken_.count(path)) ahead_.emplace(path, std::move(a));
        }
        SDL_TLSCleanup();  // what SDL kept for this thread (the error of a file it could not open)
    });
#else
    (void)asset_paths;
#endif
}

std::string AudioClipLibrary::clip_name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    // A dot in first place does not count as an extension: ".ogg" stays whole, while "a/b.c.ogg"
    // gives "b.c".
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

AudioClip* AudioClipLibrary::load(std::string_view asset_path) {
    auto it = clips_.find(asset_path);
    if (it != clips_.end()) return it->second.get();
    const std::string path(asset_path);
    Ahead a;
    {
        std::lock_guard<std::mutex> lock(ahead_mutex_);
        // The thread reads with decoding on, so its result is used only while decoding is on here
        // too.
        if (auto done = ahead_.find(path); done != ahead_.end() && decode_) {
            a = std::move(done->second);
            ahead_.erase(done);
        }
        // Marked under the same lock as the lookup, so the thread cannot store a clip for this
        // path in between.
        taken_.insert(path);
    }
    if (!a.clip) a.clip = read(path, root_, decode_, a.said);
    for (const std::string& line : a.said) report(line);
    // Silent clips are kept as well, so a bad file is tried and reported once. The map owns the
    // clip, and the pointer stays valid as more are added.
    return clips_.emplace(path, std::move(a.clip)).first->second.get();
}

void AudioClipLibrary::report(const std::string& line) const {
    if (report_) {
        report_(line);
    } else {
        std::fprintf(stderr, "kamar: %s\n", line.c_str());
    }
}

std::unique_ptr<AudioClip> AudioClipLibrary::read(const std::string& asset_path, const std::string& root, bool decode,
                                                   std::vector<std::string>& said) {
    const std::string name = clip_name(asset_path);
    std::string file;
    if (root.empty()) {
        file = Assets::path(asset_path);
    } else if (!asset_path.empty() && asset_path.front() != '/' && asset_path.find("..") == std::string::npos) {
        file = root + "/" + asset_path;
    }
    // Without a sound device only the length counts, and an Ogg file's pages tell it at once.
    if (!decode && file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0) {
        const double seconds = SoundFile::ogg_vorbis_length(file);
        // A negative length means the quick way failed, and the file is opened normally instead.
        if (seconds >= 0) return std::make_unique<AudioClip>(name, seconds);
    }
    std::string error = "there is no such file";
    std::unique_ptr<SoundFile> sf = file.empty() ? nullptr : SoundFile::open(file, error);
    if (!sf) {
        said.push_back("sound " + asset_path + ": " + error + "; it stays silent");
        return std::make_unique<AudioClip>(name, 0.0);
    }
    auto clip = std::make_unique<AudioClip>(name, sf->length());
    if (!decode) return clip;
    // A clip of exactly kStreamAbove seconds is still decoded whole.
    if (sf->length() > kStreamAbove) {
        clip->stream_path = file;
        clip->open_stream = std::move(sf);
        return clip;
    }
    auto pcm = std::make_shared<AudioClipPcm>();
    pcm->channels = sf->channels();
    pcm->sample_rate = sf->sample_rate();
    // A frame holds one sample per channel: 1000 stereo frames need 2000 values.
    pcm->samples.resize(std::size_t(sf->frames()) * std::size_t(sf->channels()));
    const std::int64_t got = sf->read(pcm->samples.data(), sf->frames());
    if (got <= 0) {
        said.push_back("sound " + asset_path + ": its samples cannot be decoded; it stays silent");
        return std::make_unique<AudioClip>(name, 0.0);
    }
    // A damaged tail: play what decoded, and say how long that is.
    pcm->samples.resize(std::size_t(got) * std::size_t(pcm->channels));
    // The length is fixed at construction, so the clip is made anew from the frames read: 22050 at
    // 44100 Hz give 0.5 s.
    clip = std::make_unique<AudioClip>(name, double(got) / pcm->sample_rate);
    clip->pcm = std::move(pcm);
    return clip;
}

}  // namespace kamar
