#pragma once
#include <string>

#include "platform/Engine.h"

namespace kamar {

// Moves every video player of the scene on by the frame's game time (scaled: time scale 0
// holds a video and its sound). Without decoding (headless) the players still read each
// file's length and keep their state, but decode no pictures or sound. `frame_exact` makes
// each frame wait for its picture, so a run shows every picture exactly on time (tests,
// recordings); a player never waits otherwise.
class VideoSystem : public FrameSystem {
public:
    explicit VideoSystem(bool decode = true, bool frame_exact = false) : decode_(decode), frame_exact_(frame_exact) {}

    void install(Engine& engine);
    bool decoding() const { return decode_; }
    bool frame_exact() const { return frame_exact_; }
    // The folder video paths count from; empty means the game's assets.
    void set_root(std::string root) { root_ = std::move(root); }
    const std::string& root() const { return root_; }

    void after_late_update(Scene& scene, const Time& time) override;

private:
    bool decode_;
    bool frame_exact_;
    std::string root_;
};

}  // namespace kamar
