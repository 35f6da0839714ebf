#include "player/CharacterControl.h"

#include <algorithm>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"

namespace kamar {

void CharacterControl::start() {
    characterController = game_object().get<CharacterController>();
    kec_awal = 4.0f;
    kec_lari = 5.5f;
    walkingSpeed = 4.0f;
    runningSpeed = 5.5f;
}

void CharacterControl::update() {
    const Vec3 forward = transform().forward();
    const Vec3 right = transform().right();
    const float speed = engine().input().sprint() ? runningSpeed : walkingSpeed;
    const float curSpeedX = canMove ? speed * RunAxis.y : 0.0f;
    const float curSpeedY = canMove ? speed * RunAxis.x : 0.0f;
    moveDirection.x = forward.x * curSpeedX + right.x * curSpeedY;
    moveDirection.z = forward.z * curSpeedX + right.z * curSpeedY;
    // On the ground the vertical speed keeps its last value.
    if (!characterController->is_grounded()) moveDirection.y -= gravity * time().delta_time;
    characterController->move(moveDirection * time().delta_time);
    // Footsteps while walking on the ground, silence otherwise.
    const bool walking = canMove && glm::length(RunAxis) > 0.05f && characterController->is_grounded();
    if (audio_s_melangkah && walking != audio_s_melangkah->is_playing()) {
        if (walking) audio_s_melangkah->play();
        else audio_s_melangkah->stop();
    }

    if (canMove) {
        // One pixel of finger movement turns by lookSpeed degrees, whatever the frame time; a
        // finger moving up looks up, or down with the look inverted.
        const float up = saved::option(store(), saved::invert_look) != 0 ? 1.0f : -1.0f;
        rotationX += up * LookAxis.y * lookSpeed;
        rotationX = std::clamp(rotationX, -lookXLimit, lookXLimit);
        playerCamera->transform().set_local_rotation(quat_from_euler(Vec3(rotationX, 0, 0)));
        transform().rotate(Vec3(0, LookAxis.x * lookSpeed, 0));
    }
}

void CharacterControl::bisa_gerak(bool bisa) {
    canMove = bisa;
    if (!bisa) moveDirection = Vec3(0);
}

void CharacterControl::sedang_jalan() {
    walkingSpeed = kec_awal;
    audio_s_melangkah->set_pitch(1.0f);
}

void CharacterControl::sedang_lari() {
    walkingSpeed = kec_lari;
    audio_s_melangkah->set_pitch(1.25f);
}

void CharacterControl::melihat_musuh(GameObject* arahnya) {
    arah_lihat = arahnya;
    mati_kena_satpam = true;
}

}  // namespace kamar
