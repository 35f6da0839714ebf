#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace kamar {

// How a surface looks: a shader by name, a colour, a texture, an emission and float properties
// by name. The float properties reach the shader as uniforms of the same name, so an image
// step's shader reads "_Level" as `uniform float _Level;`.
//
// Built-in shaders: "Standard" (lit by the light map, the ambient colour and the lights),
// "Unlit" (colour × texture + emission) for meshes, and "Blit" (copies an image). Image steps
// name their own (see image_shaders in render/Shaders.h); a mesh material with a name the
// renderer does not know is drawn as "Standard".
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = {}, std::string shader = "Standard")
        : name(std::move(name)), shader(std::move(shader)), color(color) {}

    std::string name;
    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    Color emission{0, 0, 0, 1};  // added to the lit colour

    void set_float(std::string_view property, float value) { floats_[std::string(property)] = value; }
    // The property's value, or `fallback` when it was never set.
    float get_float(std::string_view property, float fallback = 0) const;
    bool has_float(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace kamar
