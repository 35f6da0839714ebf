#pragma once
#include <string>
#include <utility>

#include "platform/Math.h"

namespace kamar {

// What a renderer's slot shows. Only a name and a plain colour so far; the trace reports a
// material by its name.
class Material {
public:
    explicit Material(std::string name, Color color = {}) : color(color), name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Color color;

private:
    std::string name_;
};

}  // namespace kamar
