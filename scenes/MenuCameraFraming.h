#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace kamar {

class Camera;
class GameObject;

// Frames a piece of scenery into the part of the window that the UI leaves free, for any window
// shape: right of the menu's buttons on a wide window, below them on a tall phone. The camera
// keeps its orientation; its distance, its offset and (on narrow windows) its field of view
// follow the window each time its size changes, and the scenery each time another is shown.
class MenuCameraFraming : public Component {
public:
    Camera* camera = nullptr;
    std::vector<GameObject*> subjects;  // drawn objects (and their children) to keep in view when shown
    std::vector<GameObject*> covers;    // UI the subjects must stay clear of (with children)
    float field_of_view = 40;           // vertical, degrees, on a wide window
    float min_horizontal_tan = 0.36f;   // a narrow window widens the view up to this ...
    float max_field_of_view = 72;       // ... but never beyond this
    float margin = 0.05f;               // of the free region's smaller side, kept clear round the subjects

    void start() override;
    void late_update() override;

    // Places the camera for a window of this size (pixels).
    void frame_for(Vec2 window);
    // The largest part of the window clear of every shown cover in which the subjects fit best
    // (pixels, origin bottom left); the whole window when nothing covers it.
    Rect free_region(Vec2 window) const;

    // The vertical field of view the camera gets on a window of this aspect (width / height).
    float field_of_view_for(float aspect) const;

private:
    Vec2 framed_for_{0};
    std::vector<GameObject*> framed_subjects_;  // the subjects shown when it last framed them
};

}  // namespace kamar
