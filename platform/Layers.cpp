/*
 * Keeps one table of layer names for the whole process and translates between names, numbers and
 * masks. The table is filled from kNamed on first use; a later set_name changes what index, mask
 * and describe give.
 */
#include "platform/Layers.h"

#include <array>

namespace kamar::layers {

namespace {
std::array<std::string, kCount>& table() {
    static std::array<std::string, kCount> t = [] {
        std::array<std::string, kCount> n;
        for (size_t i = 0; i < kNamed.size(); ++i) n[i] = std::string(kNamed[i]);
        return n;
    }();
    return t;
}
}  // namespace

const std::string& name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? table()[size_t(layer)] : none;
}

int index(std::string_view name) {
    // Unnamed layers hold "", so without this an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (table()[size_t(i)] == name) return i;
    return -1;
}

void set_name(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) table()[size_t(layer)] = std::move(name);
}

LayerMask mask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (std::string_view n : names)
        if (int i = index(n); i >= 0) m |= 1u << i;
    return m;
}

std::string describe(LayerMask mask) {
    if (mask == kEverything) return "Everything";
    if (mask == 0) return "Nothing";
    std::string out;
    for (int i = 0; i < kCount; ++i) {
        // Mask 0x11 has bits 0 and 4 and gives "Default,Water" with the starting names; 0x9 gives
        // "Default,3".
        if (!(mask & (1u << i))) continue;
        if (!out.empty()) out += ",";
        out += name(i).empty() ? std::to_string(i) : name(i);
    }
    return out;
}

}  // namespace kamar::layers
