#pragma once
// The girl's two stuffed toys, the same in the room and in the menu: built here once, so that
// both scenes show one bear and one bunny.
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Scene;
class SceneContent;

enum class Plush { Bear, Bunny };

// Gives `toy` its parts from the toy's model (assets/models/boneka_*.glb): a sitting body with
// head, arms and legs in one soft fur mesh (the texture of the toy's own name), round ears for
// the bear, long ones for the bunny, and the face on the front of the head (without the model,
// the same of spheres). The toy sits on its local origin and looks along its -z; its parts are
// named after it ("<name>_badan", "<name>_wajah").
void build_plush(Scene& scene, SceneContent& content, GameObject& toy, Plush kind);

}  // namespace kamar
