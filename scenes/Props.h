#pragma once
// Builders of the scene's solid things: a box with a collider and a material of its own colour.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Material.h"

namespace kamar {

class GameObject;
class Mesh;
class Scene;
class SceneContent;

// A box of full `size` at local `position` under `parent` (or at the root), solid for the
// player and the interaction ray, drawn with a material named after it.
GameObject& make_box(Scene& scene, SceneContent& content, std::string name, GameObject* parent, Vec3 position,
                     Vec3 size, Color color);
// The same without a collider: a part of something else's shape.
GameObject& make_part(Scene& scene, SceneContent& content, std::string name, GameObject* parent, Vec3 position,
                      Vec3 size, Color color);
// A drawn part with a mesh and a material of its own (a round or combined shape).
GameObject& make_shape(Scene& scene, std::string name, GameObject* parent, Vec3 position,
                       std::shared_ptr<Mesh> mesh, MaterialRef material);
// An empty point (a walking target, an aim target).
GameObject& make_point(Scene& scene, std::string name, GameObject* parent, Vec3 position);

}  // namespace kamar
