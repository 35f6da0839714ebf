#pragma once
// Daddy: his model (assets/models/daddy.glb: a skinned figure whose joints are objects under
// his root, the face on the front of his head in the first material slot of the renderer
// "mesh_body_ayah"), his animation controller with a state for each of his
// animation steps (daddy_clips.h), and the collider that meets the walking points' trigger
// volumes. His head is turned only by the head-aim constraints the scene adds to his animator.
#include "platform/Math.h"

namespace kamar {

class Animator;
class GameObject;
class HeadAim;
class MeshRenderer;
class Scene;
class SceneContent;

struct Daddy {
    GameObject* ayah = nullptr;
    Animator* anim_cc_ayah = nullptr;
    MeshRenderer* mesh_body_ayah = nullptr;
    GameObject* badan = nullptr;              // his body, which turns a little as he looks aside
    GameObject* kepala = nullptr;             // his head, what the head-aim constraints turn
    GameObject* target_ayah = nullptr;        // his face, for the cutscene camera
    GameObject* target_ayah_bawah = nullptr;  // his lap, when he sits
};

Daddy build_daddy(Scene& scene, SceneContent& content, Vec3 at, float yaw);

// A head aim of his animator at `target`, within a neck's reach: a target behind him gets a
// look over the shoulder, not a wrung neck, and his body turns a little with it.
HeadAim& aim_head_at(Daddy& daddy, GameObject& target);

}  // namespace kamar
