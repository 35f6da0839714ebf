#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kamar {

// The 32 object layers and their names. Cameras and overlap tests take masks built from names,
// so a scene says "Water" and not 4. Unnamed layers have the empty name.
namespace layers {

inline constexpr int kCount = 32;
inline constexpr std::uint32_t kEverything = 0xffffffffu;

const std::string& name(int layer);             // "" for an unnamed or out-of-range layer
int index(std::string_view name);               // -1 when no layer has that name
void set_name(int layer, std::string name);     // a scene may name the free layers
// The mask of the named layers; names no layer has are left out.
std::uint32_t mask(std::initializer_list<std::string_view> names);
// The mask written for people: named layers in index order joined by ",", unnamed ones by
// number; "Everything" and "Nothing" for the full and the empty mask.
std::string describe(std::uint32_t mask);

}  // namespace layers
}  // namespace kamar
