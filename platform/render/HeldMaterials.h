#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace kamar {

// Materials a scene keeps outside its renderers, for its behaviours to swap in later (a lamp's
// lit look, a face's mouths, a cycle of photos). The renderer sends their textures to the GPU
// and readies their shaders with the scene's own while the scene loads, so the frame that
// swaps one in does not pay for it.
class HeldMaterials : public Component {
public:
    void hold(MaterialRef m) { held_.push_back(std::move(m)); }
    const std::vector<MaterialRef>& held() const { return held_; }

private:
    std::vector<MaterialRef> held_;
};

}  // namespace kamar
