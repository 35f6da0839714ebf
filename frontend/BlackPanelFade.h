#pragma once
#include "platform/Behaviour.h"

namespace kamar {

class Image;
class Animator;

// The fade to black of the menu's black panel: clear when it is shown, then opaque over
// `seconds` of game time once its animation step "aksi" is 1.
class BlackPanelFade : public Behaviour {
public:
    Image* image = nullptr;
    Animator* animator = nullptr;
    float seconds = 2.5f;

    void on_enable() override;
    void update() override;

private:
    float elapsed_ = 0;
};

}  // namespace kamar
