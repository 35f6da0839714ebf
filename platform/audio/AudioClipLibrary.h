#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace kamar {

// Loads sound clips (Ogg Vorbis, Opus, WAV) once per asset path and keeps them for the whole
// run. Short clips are decoded at load; clips longer than `kStreamAbove` seconds are streamed
// while they play. Without a sound device only the header is read: headless runs still need
// each clip's length to know when it has played out.
//
// A missing or unreadable file gives a silent clip of length 0 with the file's name, and one
// log line; the game goes on.
class AudioClipLibrary {
public:
    static constexpr double kStreamAbove = 10.0;

    // `root`: the folder asset paths count from; empty means the game's assets.
    explicit AudioClipLibrary(bool decode = true, std::string root = "");

    void set_decode(bool decode) { decode_ = decode; }
    bool decoding() const { return decode_; }
    void set_root(std::string root) { root_ = std::move(root); }
    void set_reporter(std::function<void(std::string_view)> report) { report_ = std::move(report); }

    // Never null; the same clip for the same path.
    AudioClip* load(std::string_view asset_path);
    std::size_t size() const { return clips_.size(); }

    // The name a clip gets from its path: "sounds/klik.ogg" -> "klik".
    static std::string clip_name(std::string_view path);

private:
    std::unique_ptr<AudioClip> read(const std::string& asset_path);
    void report(const std::string& line) const;

    bool decode_;
    std::string root_;
    std::function<void(std::string_view)> report_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace kamar
