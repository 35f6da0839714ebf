#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kamar {

// Once `after` seconds of the scene have passed, has every sound clip in `folder` (an asset
// folder) decoded on a thread of its own, so that the scenes to come only take them while they
// load. Nothing where there is no sound device (a run that draws nothing reads only lengths).
// The wait keeps the work off the program's first frame and out of a run that quits at once.
class SoundsAhead : public Behaviour {
public:
    std::string folder = "sounds";
    float after = 0.5f;

    void update() override;

    // The Ogg files directly in an asset folder, in name order, as the asset paths the scenes
    // load them by ("sounds/suara_klik.ogg").
    static std::vector<std::string> clips_in(const std::string& folder);

private:
    bool asked_ = false;
    float waited_ = 0;
};

}  // namespace kamar
