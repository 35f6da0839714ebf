#pragma once
// An image's opacity stepped by its animator's "aksi": when the step turns 1 the opacity goes
// from where it stands to `to` over `seconds` of game time, and stays there until the step
// turns 1 again. Eased, it starts and ends softly, so that no frame's step is a jump. The black
// panel of the menu's fade into the game and the white flash of the last bomb are two.
#include "platform/Behaviour.h"

namespace kamar {

class Animator;
class Image;

class ImageFade : public Behaviour {
public:
    Animator* animator = nullptr;
    Image* image = nullptr;
    float seconds = 1;
    float to = 1;
    bool eased = false;
    bool clear_when_shown = false;  // each time its object is shown, clear and waiting for the step

    // How one fade goes, chosen as it begins.
    struct Way {
        float to = 1;
        float seconds = 1;
        bool eased = false;
    };
    // The opacity `elapsed` seconds into a fade from `from`.
    static float alpha_at(float elapsed, float from, const Way& way);

    void start() override;
    void on_enable() override;
    void update() override;

protected:
    // The way of the fade that begins now; by default the fields above.
    virtual Way way() const { return {to, seconds, eased}; }
    // Every frame, with the image's opacity after the step.
    virtual void shown(float) {}

private:
    int step_ = 0;
    float elapsed_ = 0;
    float from_ = 0;
    Way way_;
};

}  // namespace kamar
