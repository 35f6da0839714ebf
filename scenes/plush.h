#pragma once
// The girl's two stuffed toys, the same in the room and in the menu: built here once, so that
// both scenes show one bear and one bunny, and a modelled toy can later take their place in
// this one spot.
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Scene;
class SceneContent;

enum class Plush { Bear, Bunny };

// Gives `toy` its parts: a sitting body with head, arms and legs in one fur mesh (the texture
// of the toy's own name), round ears for the bear, long ones for the bunny, and the face on the
// front of the head. The toy sits on its local origin and looks along its -z; its parts are
// named after it ("<name>_badan", "<name>_wajah").
void build_plush(Scene& scene, SceneContent& content, GameObject& toy, Plush kind);

}  // namespace kamar
