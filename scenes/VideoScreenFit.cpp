/*
 * Fits a whole picture into a camera's view and sets the subtitles by its lower edge. Each late
 * update passes the window's size to fit_to(), which works out the view's height at the screen's
 * distance, gets the picture's size from fit_picture() and writes the transform where it changed.
 */
#include "scenes/VideoScreenFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"

namespace kamar {

Vec2 fit_picture(float view_aspect, float picture_aspect, float view_height) {
    if (view_aspect <= 0 || picture_aspect <= 0) return Vec2(0);
    if (view_aspect >= picture_aspect) return {view_height * picture_aspect, view_height};
    // A square view of height 1 with a 16:9 picture gives 1 by 0.5625.
    const float width = view_height * view_aspect;
    return {width, width / picture_aspect};
}

void VideoScreenFit::late_update() { fit_to(engine().input().screen_size()); }

void VideoScreenFit::fit_to(Vec2 window) {
    if (!camera || window.x <= 0 || window.y <= 0) return;
    // Until a frame has a height the last shape stands, and nothing is divided by zero.
    if (video && video->frame().index >= 0 && video->frame().height > 0)
        picture_aspect = float(video->frame().width) / float(video->frame().height);
    // The tangent of half the angle gives half the height: 90 degrees at distance 0.5 makes 1.
    const float view_height = 2 * distance * std::tan(glm::radians(camera->field_of_view_for(window.x / window.y)) * 0.5f);
    const Vec2 size = fit_picture(window.x / window.y, picture_aspect, view_height);
    // The front face stands at `distance`; the box reaches back from there.
    const Vec3 position{0, 0, distance + thickness * 0.5f};
    const Vec3 scale{size.x, size.y, thickness};
    if (transform().local_position() != position) transform().set_local_position(position);
    if (transform().local_scale() != scale) transform().set_local_scale(scale);
    if (!subtitles || !canvas) return;
    // The picture's height on the canvas; its middle is the window's.
    const float picture = canvas->size_for(window).y * size.y / view_height;
    const bool tall = window.y > window.x;
    // On a wide window, a picture 1080 high with the default `over` puts the frame at -540 + 105 =
    // -435.
    subtitles->place({0.5f, 0.5f}, tall ? tall_size : wide_size,
                     {0, tall ? -picture / 2 - under : -picture / 2 + over});
}

}  // namespace kamar
