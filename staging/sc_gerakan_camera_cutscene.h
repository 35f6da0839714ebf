#pragma once
// The cutscene camera, as far as the story calls it: the look moves, the shake and the way back
// to the player's camera. The turning, the shake motion and the cuts between cameras come with
// the staging work.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class AudioClip;
class AudioSource;
class GameObject;

class sc_gerakan_camera_cutscene : public Behaviour {
public:
    bool nengok_atas = false;
    bool nengok_bawah = false;
    bool nengok = false;
    float speed_nengok_atas = 7;
    float speed_nengok_bawah = 35;
    GameObject* ayah = nullptr;
    GameObject* ayah_bawah = nullptr;
    GameObject* Sphere_titik_kena_raycast = nullptr;
    AudioSource* audio_ss_singkat = nullptr;
    AudioClip* suara_stop = nullptr;
    GameObject* target = nullptr;
    float speed_nengok = 5;
    float shakeDuration = 0;
    float shakeAmount = 0.5f;
    float decreaseFactor = 1;

    // 1 and 4: cut to the cutscene camera and turn to Daddy; 2: look down at him for 0.5 s;
    // 3: turn to the last interacted point.
    void melihat_target(int id);
    void stop_lihat();
    void invoke_stop_lihat();
    Sequence proses_kembali_ke_camera_player();
    void kamera_bergetar();
};

}  // namespace kamar
