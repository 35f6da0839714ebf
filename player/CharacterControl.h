#pragma once
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class AudioSource;
class CharacterController;
class GameObject;

// The handheld player's mover: walks by the stick, runs with left Shift, falls, and turns the
// body and camera by the look area's pixels.
class CharacterControl : public Behaviour {
public:
    float walkingSpeed = 7.5f;
    float runningSpeed = 11.5f;
    float gravity = 20.0f;
    GameObject* playerCamera = nullptr;
    float lookSpeed = 2.0f;
    float lookXLimit = 45.0f;
    bool mati_kena_satpam = false;
    float speed_muter = 3.0f;
    static inline GameObject* arah_lihat = nullptr;

    Vec2 RunAxis{0};
    Vec2 LookAxis{0};

    CharacterController* characterController = nullptr;
    Vec3 moveDirection{0};
    float rotationX = 0;

    static inline bool canMove = true;
    AudioSource* audio_s_melangkah = nullptr;
    bool bs_gerak = false;
    bool cuma_bs_lihat = false;
    float kec_awal = 0;
    float kec_lari = 0;

    void start() override;
    void update() override;

    void bisa_gerak(bool bisa);
    void sedang_jalan();
    void sedang_lari();
    void melihat_musuh(GameObject* arahnya);
};

}  // namespace kamar
