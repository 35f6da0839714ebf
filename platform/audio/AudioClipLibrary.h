#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
    ~AudioClipLibrary();  // waits for the clips decoded ahead
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    void set_decode(bool decode) { decode_ = decode; }
    bool decoding() const { return decode_; }
    void set_root(std::string root) { root_ = std::move(root); }
    void set_reporter(std::function<void(std::string_view)> report) { report_ = std::move(report); }

    // Never null; the same clip for the same path.
    AudioClip* load(std::string_view asset_path);
    std::size_t size() const { return clips_.size(); }
    // Reads these clips (asset paths) on a thread of its own, so that a later load() of each
    // only takes what was read: the next scene's sounds, decoded while this one plays. What a
    // load() asks for before the thread got to it is read on the spot as ever (and passed over
    // by the thread); what the thread had to say about a file is said when it is loaded.
    // Nothing where no clips are decoded (no device) or there are no threads. Returns at once;
    // a second call waits for the first's thread.
    void decode_ahead(std::vector<std::string> asset_paths);
    // Waits until the thread is done.
    void finish_decoding_ahead();

    // The name a clip gets from its path: "sounds/klik.ogg" -> "klik".
    static std::string clip_name(std::string_view path);

private:
    // `said`: what went wrong, to be reported by the caller.
    static std::unique_ptr<AudioClip> read(const std::string& asset_path, const std::string& root, bool decode,
                                           std::vector<std::string>& said);
    void report(const std::string& line) const;

    bool decode_;
    std::string root_;
    std::function<void(std::string_view)> report_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;

    // What the thread has read, and the paths it is not to read (taken here meanwhile).
    struct Ahead {
        std::unique_ptr<AudioClip> clip;
        std::vector<std::string> said;
    };
    std::mutex ahead_mutex_;
    std::map<std::string, Ahead, std::less<>> ahead_;
    std::set<std::string, std::less<>> taken_;
    std::thread ahead_thread_;
};

}  // namespace kamar
