#pragma once
#include "platform/Behaviour.h"

namespace kamar {

class Image;

// Fills a bar from empty to full over a number of seconds of game time (the splash's bar).
class ProgressBarFill : public Behaviour {
public:
    Image* bar = nullptr;
    float seconds = 5.0f;

    void start() override;
    void update() override;

private:
    float elapsed_ = 0;
};

}  // namespace kamar
