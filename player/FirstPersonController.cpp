/*
 * Walks a body from the frame's input and turns it with the look. Each update first settles the
 * vertical speed, using the ground state found in the frame before, then tests the ground again
 * and moves the controller once with both speeds combined. Looking waits for the late update, so a
 * turn steers the walk from the next frame. The footstep sound follows the wanted speed and is
 * switched by enabling its source.
 */
#include "player/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/FirstPersonInputs.h"

namespace kamar {

namespace {
// Footsteps stop for the scenarios after this one.
constexpr int kLastScenarioWithFootsteps = 8;

Vec3 normalized_or_zero(Vec3 v) {
    // A vector of almost no length gives zero, as dividing by its length could give NaN.
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

std::string shortest(float v) {
    char buf[32];
    return std::string(buf, write_shortest(buf, buf + sizeof buf, v));
}
}  // namespace

void FirstPersonController::awake() {
    if (!_mainCamera) _mainCamera = scene().find_with_tag("MainCamera");
}

void FirstPersonController::start() {
    _controller = game_object().get<CharacterController>();
    _input = game_object().get<FirstPersonInputs>();
    _playerInput = game_object().get<PlayerInput>();
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
    audio_s_melangkah->set_enabled(false);
    load_database();
}

void FirstPersonController::update() {
    JumpAndGravity();
    GroundedCheck();
    Move();
}

void FirstPersonController::late_update() { CameraRotation(); }

bool FirstPersonController::IsCurrentDeviceMouse() const {
    return _playerInput && _playerInput->current_control_scheme() == Input::kKeyboardMouse;
}

void FirstPersonController::load_database() {
    // A saved sensitivity of 50 gives 50 / 100 * 4 = 2. The field keeps the value so that
    // bisa_gerak(true) can bring it back.
    kec_mousenya = float(saved::sensitivity(store())) / 100.0f * 4.0f;
    log("kec mouse:" + shortest(kec_mousenya));
    RotationSpeed = kec_mousenya;
}

void FirstPersonController::JumpAndGravity() {
    const float dt = time().delta_time;
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        // On the ground the fall speed is reset to a small downward one, so gravity does not pile
        // up while standing.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        // The take-off speed that just reaches JumpHeight: 1.2 high under a gravity of -15 needs
        // sqrt(36) = 6. Gravity has to be negative here, or the root is NaN.
        if (_input->jump && _jumpTimeoutDelta <= 0.0f) _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        // Refilled in the air and counted down only on the ground, so the next jump waits this
        // long after landing.
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
        // A jump asked for in the air is dropped, not kept for the landing.
        _input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void FirstPersonController::GroundedCheck() {
    const Vec3 p = transform().position();
    const Vec3 sphere(p.x, p.y - GroundedOffset, p.z);
    Grounded = physics::check_sphere(scene(), sphere, GroundedRadius, GroundLayers, game_object());
}

void FirstPersonController::Move() {
    const float dt = time().delta_time;
    float targetSpeed = _input->sprint ? SprintSpeed : MoveSpeed;
    // Compares the squared length, so a stick vector shorter than about 0.00001 counts as no
    // input.
    const bool no_move = glm::dot(_input->move, _input->move) < 1e-10f;
    if (no_move) targetSpeed = 0.0f;

    if (targetSpeed > 0.0f) {
        if (store().get_int(saved::id_skenario) <= kLastScenarioWithFootsteps) audio_s_melangkah->set_enabled(true);
        // The pitch is picked by exact speed; a target that is none of these four keeps the pitch
        // set last.
        if (targetSpeed == 1.0f) {
            audio_s_melangkah->set_pitch(0.35f);
            audio_s_melangkah->set_volume(0.5f);
        } else if (targetSpeed == 2.0f) {
            audio_s_melangkah->set_pitch(0.75f);
        } else if (targetSpeed == 4.0f) {
            audio_s_melangkah->set_pitch(1.0f);
        } else if (targetSpeed == 6.0f) {
            audio_s_melangkah->set_pitch(1.25f);
        }
    } else {
        audio_s_melangkah->set_enabled(false);
    }

    const Vec3 v = _controller->velocity();
    // Measured from the controller without its vertical part, so falling does not count as
    // walking.
    const float currentHorizontalSpeed = glm::length(Vec3(v.x, 0.0f, v.z));
    const float speedOffset = 0.1f;
    const float inputMagnitude = _input->analogMovement ? glm::length(_input->move) : 1.0f;
    if (currentHorizontalSpeed < targetSpeed - speedOffset || currentHorizontalSpeed > targetSpeed + speedOffset) {
        // Covers a share of the gap each frame: from 0 towards 4, with a rate of 10 and a 0.02 s
        // frame, t is 0.2 and the speed 0.8. The clamp keeps a long frame from overshooting.
        const float t = std::clamp(dt * SpeedChangeRate, 0.0f, 1.0f);
        _speed = currentHorizontalSpeed + (targetSpeed * inputMagnitude - currentHorizontalSpeed) * t;
        // Three decimals, halves to the even neighbour (the default rounding mode).
        _speed = std::nearbyint(_speed * 1000.0f) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }

    inputDirection = normalized_or_zero(Vec3(_input->move.x, 0.0f, _input->move.y));
    // Stick x and y become the body's right and forward. Without input the direction stays zero,
    // so the body stops sideways at once even while _speed is still easing down.
    if (!no_move) inputDirection = transform().right() * _input->move.x + transform().forward() * _input->move.y;

    // Normalizing again keeps a diagonal from being faster than a straight walk.
    _controller->move(normalized_or_zero(inputDirection) * (_speed * dt) + Vec3(0.0f, _verticalVelocity, 0.0f) * dt);
}

void FirstPersonController::CameraRotation() {
    const Vec2 look = _input->look;
    if (glm::dot(look, look) < _threshold) return;
    // Mouse input is already a distance for the frame, so scaling it by time would tie the turn to
    // the frame rate; other devices are treated as a rate per second.
    const float deltaTimeMultiplier = IsCurrentDeviceMouse() ? 1.0f : time().delta_time;
    _cameraTargetPitch += look.y * RotationSpeed * deltaTimeMultiplier;
    _rotationVelocity = look.x * RotationSpeed * deltaTimeMultiplier;
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
    CameraTarget->transform().set_local_rotation(quat_from_euler(Vec3(_cameraTargetPitch, 0.0f, 0.0f)));
    // Pitch tilts only the camera target, while yaw turns the whole body, so walking follows the
    // look.
    transform().rotate(Vec3(0.0f, _rotationVelocity, 0.0f));
}

float FirstPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    // At most one turn is taken off before the limits apply: 370 becomes 10.
    if (lfAngle < -360.0f) lfAngle += 360.0f;
    if (lfAngle > 360.0f) lfAngle -= 360.0f;
    if (lfAngle < lfMin) return lfMin;
    if (lfAngle > lfMax) return lfMax;
    return lfAngle;
}

void FirstPersonController::bisa_gerak(bool bisa) {
    // Walking, once taken away for a dialog, stays away: only looking comes back.
    MoveSpeed = 0.0f;
    // With both speeds at 0 the target in Move() is 0 too, which also silences the footsteps.
    SprintSpeed = 0.0f;
    RotationSpeed = bisa ? kec_mousenya : 0.0f;
}

// Holds only until Move() next sees a target speed above 0 in a scenario with footsteps.
void FirstPersonController::hentikan_suara_langkah_kaki() { audio_s_melangkah->set_enabled(false); }

}  // namespace kamar
