#include "platform/audio/AudioClipLibrary.h"

#include <cstdio>

#include "platform/Assets.h"
#include "platform/audio/SoundFile.h"

namespace kamar {

AudioClipLibrary::AudioClipLibrary(bool decode, std::string root) : decode_(decode), root_(std::move(root)) {}

std::string AudioClipLibrary::clip_name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const auto dot = path.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

AudioClip* AudioClipLibrary::load(std::string_view asset_path) {
    auto it = clips_.find(asset_path);
    if (it == clips_.end()) it = clips_.emplace(std::string(asset_path), read(std::string(asset_path))).first;
    return it->second.get();
}

void AudioClipLibrary::report(const std::string& line) const {
    if (report_) {
        report_(line);
    } else {
        std::fprintf(stderr, "kamar: %s\n", line.c_str());
    }
}

std::unique_ptr<AudioClip> AudioClipLibrary::read(const std::string& asset_path) {
    const std::string name = clip_name(asset_path);
    std::string file;
    if (root_.empty()) {
        file = Assets::path(asset_path);
    } else if (!asset_path.empty() && asset_path.front() != '/' && asset_path.find("..") == std::string::npos) {
        file = root_ + "/" + asset_path;
    }
    // Without a sound device only the length counts, and an Ogg file's pages tell it at once.
    if (!decode_ && file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0) {
        const double seconds = SoundFile::ogg_vorbis_length(file);
        if (seconds >= 0) return std::make_unique<AudioClip>(name, seconds);
    }
    std::string error = "there is no such file";
    std::unique_ptr<SoundFile> sf = file.empty() ? nullptr : SoundFile::open(file, error);
    if (!sf) {
        report("sound " + asset_path + ": " + error + "; it stays silent");
        return std::make_unique<AudioClip>(name, 0.0);
    }
    auto clip = std::make_unique<AudioClip>(name, sf->length());
    if (!decode_) return clip;
    if (sf->length() > kStreamAbove) {
        clip->stream_path = file;
        clip->open_stream = std::move(sf);
        return clip;
    }
    auto pcm = std::make_shared<AudioClipPcm>();
    pcm->channels = sf->channels();
    pcm->sample_rate = sf->sample_rate();
    pcm->samples.resize(std::size_t(sf->frames()) * std::size_t(sf->channels()));
    const std::int64_t got = sf->read(pcm->samples.data(), sf->frames());
    if (got <= 0) {
        report("sound " + asset_path + ": its samples cannot be decoded; it stays silent");
        return std::make_unique<AudioClip>(name, 0.0);
    }
    // A damaged tail: play what decoded, and say how long that is.
    pcm->samples.resize(std::size_t(got) * std::size_t(pcm->channels));
    clip = std::make_unique<AudioClip>(name, double(got) / pcm->sample_rate);
    clip->pcm = std::move(pcm);
    return clip;
}

}  // namespace kamar
