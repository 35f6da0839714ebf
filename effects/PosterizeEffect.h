#pragma once
#include "effects/ImageEffect.h"

namespace kamar {

// Cuts each colour channel of its camera's image down to `level` even steps
// (assets/shaders/Posterize.frag, property "_Level").
class PosterizeEffect : public ImageEffect {
public:
    static constexpr const char* kShader = "Posterize";

    int level = 4;  // 2 to 255; the shader clamps anything outside

    // While on, hands `level` to the material. While off the material keeps what it had.
    void update() override;
};

}  // namespace kamar
