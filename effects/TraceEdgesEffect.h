#pragma once
#include "effects/ImageEffect.h"

namespace kamar {

// Draws only the outlines of its camera's image, each in the colour of the change across it, on
// black (assets/shaders/TraceEdges.frag).
class TraceEdgesEffect : public ImageEffect {
public:
    static constexpr const char* kShader = "TraceEdges";
};

}  // namespace kamar
