/*
 * Reads float properties by name, without building a std::string for the lookup.
 */
#include "platform/render/Material.h"

namespace kamar {

float Material::get_float(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

}  // namespace kamar
