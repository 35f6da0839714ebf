#pragma once
// The two player rigs, both at the girl's place at the start; the device set-up keeps one:
// the desktop's (a character controller, its inputs, the camera on its pitch pivot) and the
// handheld's (the simple mover with its camera and the touch input).
#include "platform/Math.h"

namespace kamar {

class Camera;
class CharacterControl;
class CharacterController;
class FirstPersonController;
class FirstPersonInputs;
class GameObject;
class MobileInput;
class Scene;
class SceneContent;

inline constexpr float kEyeHeight = 1.1f;  // a girl of seven's eyes

struct PlayerRigs {
    GameObject* PlayerGame_PC = nullptr;
    CharacterController* pc_body = nullptr;
    FirstPersonInputs* pc_inputs = nullptr;
    FirstPersonController* fpc = nullptr;
    GameObject* PlayerCameraRoot = nullptr;
    GameObject* Camera_PC = nullptr;
    Camera* camera_PC = nullptr;

    GameObject* PlayerGame_HP = nullptr;
    CharacterController* hp_body = nullptr;
    CharacterControl* cc = nullptr;
    MobileInput* mobile = nullptr;
    GameObject* Camera_HP = nullptr;
    Camera* camera_HP = nullptr;
};

PlayerRigs build_player_rigs(Scene& scene, SceneContent& content, Vec3 start);

// A camera with the girl's view: a wide lens, close near plane, the night as its background.
Camera& player_camera(GameObject& o);

}  // namespace kamar
