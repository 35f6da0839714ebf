#pragma once
// Daddy: a low-poly figure (legs, body, arms, head with the face in the first material slot of
// his renderer), his animation controller, the collider that meets the walking points' trigger
// volumes, and the aim targets his head turns to.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class Animator;
class GameObject;
class MeshRenderer;
class Scene;
class SceneContent;

// Plays Daddy's animation steps on his limbs: "aksi" 0 standing, 1 walking, 2 appearing at the
// door, 3 switching the lamp on, 4 sitting, 5 walking slowly, 6 imitating a sound ("aksi2" 0 to
// 7), and turns his head by the head-aim weights.
class DaddyFigure : public Behaviour {
public:
    Animator* animator = nullptr;
    GameObject* pinggul = nullptr;  // hips: the legs, body and everything above hang from here
    GameObject* badan = nullptr;
    GameObject* kepala = nullptr;
    GameObject* kaki_kiri = nullptr;
    GameObject* kaki_kanan = nullptr;
    GameObject* lengan_kiri = nullptr;
    GameObject* lengan_kanan = nullptr;
    const std::vector<float>* head_aim = nullptr;  // weights, by aim target
    std::vector<GameObject*> aim_targets;          // what each aim target looks at

    void update() override;

private:
    float phase_ = 0;
    Quat head_{1, 0, 0, 0};
};

struct Daddy {
    GameObject* ayah = nullptr;
    Animator* anim_cc_ayah = nullptr;
    MeshRenderer* mesh_body_ayah = nullptr;
    GameObject* target_ayah = nullptr;        // his face, for the cutscene camera
    GameObject* target_ayah_bawah = nullptr;  // his knees, when he sits
    DaddyFigure* figure = nullptr;
};

Daddy build_daddy(Scene& scene, SceneContent& content, Vec3 at, float yaw);

}  // namespace kamar
