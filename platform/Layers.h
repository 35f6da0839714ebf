#pragma once
// The 32 object layers: their numbers, their names and masks of them. Cameras, ray casts and
// overlap tests take masks; a scene may say "Water" and not 4. This is the one table of them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kamar {

// A mask has one bit per layer (GameObject::layer, 0 to 31).
using LayerMask = std::uint32_t;

namespace layers {

inline constexpr int kCount = 32;
inline constexpr LayerMask kEverything = 0xffffffffu;
// The layers the project names; the others are free, unnamed until a scene names them.
inline constexpr std::array<std::string_view, 6> kNamed = {"Default", "TransparentFX", "Ignore Raycast", "", "Water",
                                                           "UI"};

const std::string& name(int layer);             // "" for an unnamed or out-of-range layer
int index(std::string_view name);               // -1 when no layer has that name
void set_name(int layer, std::string name);     // a scene may name the free layers
// The mask of the named layers; names no layer has are left out.
LayerMask mask(std::initializer_list<std::string_view> names);
// The mask written for people: named layers in index order joined by ",", unnamed ones by
// number; "Everything" and "Nothing" for the full and the empty mask.
std::string describe(LayerMask mask);

}  // namespace layers

inline constexpr int kDefaultLayer = 0;
// Objects on this layer are left out of ray casts that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
// The one layer the player's camera keeps at the end: the ending video's screen is on it.
inline constexpr int kWaterLayer = 4;
static_assert(layers::kNamed[kDefaultLayer] == "Default" && layers::kNamed[kIgnoreRaycastLayer] == "Ignore Raycast" &&
              layers::kNamed[kWaterLayer] == "Water");

inline constexpr LayerMask kAllLayers = layers::kEverything;
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask(1) << kIgnoreRaycastLayer);

constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0; }

}  // namespace kamar
