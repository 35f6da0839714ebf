/*
 * Holds the desktop player's tuning values, its running speeds and timers, and pointers to the
 * objects it works with, which are null until something sets them. The input record it points to
 * is filled in that component's own update, so the record has to run earlier in the frame for this
 * class to read current values.
 */
#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Layers.h"

namespace kamar {

class AudioClip;
class AudioSource;
class CharacterController;
class FirstPersonInputs;
class GameObject;
class PlayerInput;

// Walks, sprints, jumps and looks on desktop devices, with footsteps that follow the speed.
class FirstPersonController : public Behaviour {
public:
    float MoveSpeed = 4.0f;
    float SprintSpeed = 6.0f;
    float RotationSpeed = 1.0f;
    float SpeedChangeRate = 10.0f;
    // Height and gravity together fix the take-off speed: rising 1.2 under a pull of 15 needs
    // sqrt(2 * 1.2 * 15) = 6, so changing either one changes the jump.
    float JumpHeight = 1.2f;
    float Gravity = -15.0f;
    float JumpTimeout = 0.1f;
    float FallTimeout = 0.15f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    LayerMask GroundLayers = 0;
    GameObject* CameraTarget = nullptr;
    float TopClamp = 90.0f;
    float BottomClamp = -90.0f;

    float _cameraTargetPitch = 0;
    float _speed = 0;
    float _rotationVelocity = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0;
    float _fallTimeoutDelta = 0;

    AudioSource* audio_s_melangkah = nullptr;
    AudioClip* suara_langkah = nullptr;
    Vec3 inputDirection{0};

    PlayerInput* _playerInput = nullptr;
    CharacterController* _controller = nullptr;
    FirstPersonInputs* _input = nullptr;
    GameObject* _mainCamera = nullptr;
    static constexpr float _threshold = 0.01f;

    float kec_mousenya = 0;

    bool IsCurrentDeviceMouse() const;
    void load_database();
    // sc_raycast calls this when the device id is 1; for id 0 it switches the touch stick instead.
    void bisa_gerak(bool bisa);
    void hentikan_suara_langkah_kaki();
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;

private:
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void CameraRotation();
};

}  // namespace kamar
