#pragma once
// What the story asks of a player camera and of the ending's video player, and nothing more.
// The render and video layers provide the real ones; the scene hands the story a small adapter
// for each, so the story's calls stay the same whichever camera or player is behind them.
#include <string_view>

namespace kamar {

class StoryCamera {
public:
    virtual ~StoryCamera() = default;
    // From now on the camera draws only the objects on this one layer.
    virtual void set_culling_mask_to_layer(std::string_view layer_name) = 0;
};

class StoryVideoPlayer {
public:
    virtual ~StoryVideoPlayer() = default;
    // Starts the video from its beginning on the screen the scene gave it.
    virtual void play() = 0;
};

}  // namespace kamar
