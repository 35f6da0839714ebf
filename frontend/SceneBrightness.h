#pragma once
// The player's brightness on the scene's lit picture (never on the interface, nor on what is
// drawn unlit): the scene's own exposure times two to the power (brightness - 50) / 50, so 50
// leaves the picture as the scene made it, 0 halves its light and 100 doubles it. Read every
// frame, so a change in the settings shows at once.
#include "platform/Behaviour.h"

namespace kamar {

class RenderSettings;
class Scene;

class SceneBrightness : public Behaviour {
public:
    RenderSettings* settings = nullptr;
    float exposure = 1;  // the scene's own

    void update() override;

    static float factor(int brightness);
    // On an object of its own, over the exposure the scene has set by now.
    static SceneBrightness& add_to(Scene& scene);
};

}  // namespace kamar
