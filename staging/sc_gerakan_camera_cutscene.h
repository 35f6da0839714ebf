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

    // Framing him, where the scene gives his face: while the cut looks at Daddy (1, 2 and 4) the
    // camera keeps her eye height and steps back from him along the line from his face through
    // her eyes, until his face stands at most `frame_face_degrees` over the middle of a level
    // view (so a man close by is seen from the waist up, not as a shoulder) and at least
    // `frame_near` from it (so a man sitting close is seen with the bed he sits on, his chest
    // over the low panels), by at most `frame_back_max` and never nearer than `frame_clearance`
    // to what stands behind her. On a view taller than `frame_wide_fov` upright it looks down
    // by half the difference: its top sees what a wide view's top sees, and the rest of the
    // height goes to the floor of her room rather than to the ceiling. Once he is in the
    // picture, the turn never lets him out of it: his face stays `frame_side` (metres, his
    // arms' reach) and `frame_edge_degrees` inside its sides, on any shape, while he walks and
    // while it glides; stood back, it swings round her eyes at most `frame_swing` degrees a
    // second as the line from him through them turns. A cut first turns to him for
    // `frame_hold` seconds; then it glides, smoothly from rest as a dolly does (a spring of
    // `frame_spring` a second, critically damped), and faster (`frame_spring_back`) back to her
    // eyes as it turns away from him.
    GameObject* wajah_ayah = nullptr;
    float frame_face_degrees = 15;
    float frame_near = 1.7f;
    float frame_side = 0.45f;
    float frame_edge_degrees = 3;
    float frame_back_max = 1.6f;
    float frame_clearance = 0.35f;
    float frame_wide_fov = 62;
    float frame_hold = 0.25f;
    float frame_spring = 3.5f;
    float frame_spring_back = 5;
    float frame_swing = 35;  // degrees a second round her eyes, stood back
    // His chest (`frame_chest` under his face) stands at least `frame_chest_at` half-heights over
    // the picture's middle, above the dialog box and the quiz's panel in the lower half, by the
    // lens's shift (at most `frame_shift_max`) rather than by looking up at him.
    float frame_chest = 0.3f;
    float frame_chest_at = 0.25f;
    float frame_shift_max = 0.4f;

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

    // How far it stands back from her eyes now, and how far down the framing looks.
    float mundur() const { return mundur_; }
    float tunduk_bingkai() const;
    // The view's width and height now, in degrees.
    float lebar_pandang() const;
    float tinggi_pandang() const;

private:
    void ke_pose_camera_player();
    // The step back and the look down while it frames him.
    void bingkai(float dt);
    float mundur_perlu() const;
    // Turns the view no further from his face than keeps him inside its sides.
    void tetap_di_gambar();
    // The lens's shift that puts his chest where it should stand.
    float geser_perlu() const;
    // The shaking object back where it rests, unturned.
    void diam();
    // From the player's view to the cutscene camera's.
    void potong_ke_cutscene();

    bool membingkai_ = false;  // looking at Daddy
    bool terlihat_ = false;    // and he has come into the picture
    Vec3 mata_{0};             // her eyes where the cut began, in the shaking object's frame
    float mundur_ = 0, laju_mundur_ = 0, tahan_ = 0, geser_ = 0;
    Vec3 arah_mundur_{0, 0, -1};  // level, away from him
};

}  // namespace kamar
