#pragma once
// The ending video's screen, held in front of the camera that shows it: as large as the view
// allows with the whole picture in it, whatever the window's shape (bars above and below on a
// tall window, at the sides on a wide one, never a part of the picture cut off).
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

class Camera;
class Canvas;
class RectTransform;
class VideoPlayer;

// The largest picture of `picture_aspect` (width / height) inside a view of `view_aspect` that
// is `view_height` high: its width and height, in the view's units.
Vec2 fit_picture(float view_aspect, float picture_aspect, float view_height);

class VideoScreenFit : public Component {
public:
    Camera* camera = nullptr;       // the camera the screen rides on
    VideoPlayer* video = nullptr;   // its picture's shape, once the first one is decoded
    float picture_aspect = 16.0f / 9.0f;  // until then
    float distance = 0.5f;          // from the camera, along its view
    float thickness = 0.001f;
    // The subtitles' frame (anchored at the canvas's middle): on a wide window over the line
    // where the picture has its own captions, `over` reference pixels above its bottom edge; on
    // a window taller than wide under the picture, `under` below that edge.
    RectTransform* subtitles = nullptr;
    const Canvas* canvas = nullptr;
    float over = 105;
    float under = 110;
    Vec2 wide_size{1500, 130};
    Vec2 tall_size{1040, 170};

    void late_update() override;
    // Places the screen for a window of this size (pixels).
    void fit_to(Vec2 window);
};

}  // namespace kamar
