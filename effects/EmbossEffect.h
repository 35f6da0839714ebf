#pragma once
#include "effects/ImageEffect.h"

namespace kamar {

// Turns its camera's image into a grey relief lit from the top left (assets/shaders/Emboss.frag).
class EmbossEffect : public ImageEffect {
public:
    static constexpr const char* kShader = "Emboss";
};

}  // namespace kamar
