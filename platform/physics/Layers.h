#pragma once
#include <cstdint>

namespace kamar {

// Collision layers are the object's layer index (GameObject::layer, 0 to 31); a mask has one bit
// per layer. Only the layers physics itself treats specially are named here.
using LayerMask = std::uint32_t;

inline constexpr int kDefaultLayer = 0;
// Objects on this layer are left out of ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;

inline constexpr LayerMask kAllLayers = ~LayerMask(0);
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask(1) << kIgnoreRaycastLayer);

constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0; }

}  // namespace kamar
