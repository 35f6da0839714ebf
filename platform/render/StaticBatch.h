#pragma once
// Still renderers that would draw alike (same texture, shader, colour, emission, light map and
// layer) merged into one mesh each, in world space, with the light-map placement applied to
// its second UV set. A software GL pays for every draw, and parts with meshes of their own
// (as a light-map unwrap gives them) cannot share an instanced one.
//
// The parts keep their objects, colliders and materials; only their renderers are switched
// off. Hand over only what will not move, hide, or change its material again.
#include <vector>

namespace kamar {

class MeshRenderer;
class Scene;

// Returns the renderers that now draw the merged parts (groups of one are left as they are).
std::vector<MeshRenderer*> batch_still_renderers(Scene& scene, const std::vector<MeshRenderer*>& parts);

}  // namespace kamar
