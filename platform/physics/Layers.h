#pragma once
#include <cstdint>
#include <string_view>

namespace kamar {

// Collision layers are the object's layer index (GameObject::layer, 0 to 31); a mask has one bit
// per layer. Only the layers physics itself treats specially are named here.
using LayerMask = std::uint32_t;

inline constexpr int kDefaultLayer = 0;
// Objects on this layer are left out of ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;

inline constexpr LayerMask kAllLayers = ~LayerMask(0);
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask(1) << kIgnoreRaycastLayer);

// The layers the project names, for scripts that move an object by a layer's name; -1 for a
// name the project does not have.
constexpr int layer_from_name(std::string_view name) {
    if (name == "Default") return kDefaultLayer;
    if (name == "Ignore Raycast") return kIgnoreRaycastLayer;
    return -1;
}

constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0; }

}  // namespace kamar
