#pragma once
// Controls step aside while something fills the screen: the thumbs' controls under the white
// flash, the ending's video, the black panels and the closing messages; the whole play view
// under a panel that covers it. They are shrunk to nothing, so they neither show through nor
// take a finger, and come back as they were afterwards. Nothing else sets their scale.
#include <vector>

#include "platform/Component.h"

namespace kamar {

class GameObject;

class TouchControlsGiveWay : public Component {
public:
    std::vector<GameObject*> controls;
    std::vector<GameObject*> screens;  // any of these shown: the controls give way

    void late_update() override;
    bool giving_way() const { return away_; }

private:
    bool away_ = false;
};

}  // namespace kamar
