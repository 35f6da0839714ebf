#pragma once
// What the story asks of a player camera, and nothing more. The render layer provides the real
// cameras; the scene hands the story a small adapter for each, so the story's one call stays the
// same whichever camera is behind it.
#include <string_view>

namespace kamar {

class StoryCamera {
public:
    virtual ~StoryCamera() = default;
    // From now on the camera draws only the objects on this one layer.
    virtual void set_culling_mask_to_layer(std::string_view layer_name) = 0;
};

}  // namespace kamar
