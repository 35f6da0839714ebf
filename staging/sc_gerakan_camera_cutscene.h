#pragma once
// The cutscene camera: at story moments the view cuts from the player's camera to this one,
// which starts from the player's exact pose and turns by itself towards Daddy (or tilts down or
// up); at bombs it shakes; at the end of a cutscene it turns towards the spot the player last
// interacted with and cuts back to the player's camera.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class AudioClip;
class AudioSource;
class Camera;
class GameObject;

class sc_gerakan_camera_cutscene : public Behaviour {
public:
    bool nengok_atas = false;
    bool nengok_bawah = false;
    bool nengok = false;
    float speed_nengok_atas = 7;   // degrees per second
    float speed_nengok_bawah = 35;  // degrees per second
    GameObject* ayah = nullptr;
    GameObject* ayah_bawah = nullptr;
    GameObject* Sphere_titik_kena_raycast = nullptr;
    Camera* Camera_PC = nullptr;
    Camera* Camera_HP = nullptr;
    Camera* Camera_cutscene = nullptr;
    AudioSource* audio_ss_singkat = nullptr;
    AudioClip* suara_stop = nullptr;
    GameObject* target = nullptr;
    Camera* cameranya = nullptr;  // the player camera in use
    float speed_nengok = 5;
    // What shakes; its own object unless the scene says. The idle shake puts it back on
    // `originalPos` every frame, so in the scene it is a parent of the cutscene camera's object:
    // were it the camera's own, each cut to the player's pose would be undone a frame later.
    GameObject* camTransform = nullptr;
    float shakeDuration = 0;
    // A tremble: the camera moves at most this far (metres) and turns at most `shakeDegrees`
    // about its own place, less and less as the shake runs out.
    float shakeAmount = 0.03f;
    float shakeDegrees = 1.5f;
    float decreaseFactor = 1;
    Vec3 originalPos{0};
    class RGBShiftEffect* warna_goyang = nullptr;  // on while it shakes, when the scene gives one

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;

    // 1 and 4: cut to the cutscene camera and turn to Daddy; 2: look down at him for 0.5 s;
    // 3: turn to the last interacted point. Every id first stops the motion.
    void melihat_target(int id);
    // The cutscene camera takes the player camera's pose and depth 1.
    void sesaat_sebelum_rubah_ke_cutscene();
    void stop_lihat();
    void invoke_stop_lihat();
    void kembali_ke_camera_player();
    Sequence proses_kembali_ke_camera_player();
    // Cuts to the cutscene camera and shakes it for a second.
    void kamera_bergetar();

private:
    void ke_pose_camera_player();
    // The shaking object back where it rests, unturned.
    void diam();
    // From the player's view to the cutscene camera's.
    void potong_ke_cutscene();
};

}  // namespace kamar
