#pragma once
// The dialog box and the video's subtitles at the player's text size: the letters grow, and the
// boxes round them grow upwards from where they stand, on a wide window and on a phone held
// upright alike, clear of the thumbs' controls and inside the screen. Letters of another size
// than the game's own are reported with each text's letter height (reference pixels) as a
// `font` event, when the scene lays them out and whenever the size changes.
#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

class Label;
class RectTransform;
class VideoScreenFit;

class TextSizeLayout : public Component {
public:
    RectTransform* panel = nullptr;  // Panel_dialog, anchored to the bottom edge
    Label* name = nullptr;           // Text_nama_orang, in its top left corner
    Label* line = nullptr;           // Text_dialognya
    VideoScreenFit* fit = nullptr;   // places the subtitles' frame
    Label* subtitles = nullptr;      // text_terjemahan_video, inside that frame

    void start() override;
    void late_update() override;
    // Lays them out for this window (pixels) at the saved text size.
    void apply_for(Vec2 window);

private:
    int applied_ = -1;   // size × 2 + (1 when tall); -1 nothing yet
    int reported_ = 0;   // the size the trace last heard of: the game's own at first
};

}  // namespace kamar
