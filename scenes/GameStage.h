#pragma once
// What the game scene stages the story with, besides the room, Daddy and the player rigs:
// Daddy's walking points, the interaction ray, the cutscene camera, the ending video's screen,
// the sound sources and the lamp's light on Daddy.
#include "platform/Math.h"

namespace kamar {

class AudioSource;
class Camera;
class GameObject;
class RGBShiftEffect;
class Scene;
class SceneContent;
class VideoPlayer;
class VideoScreenFit;
class sc_gerakan_camera_cutscene;
class sc_matiin_lampu_baked;
class sc_raycast;
struct Daddy;
struct Room;
struct RoomLightmaps;

struct WalkingPoints {
    GameObject* lok[4] = {};  // lok_1 to lok_4, trigger volumes the ray looks through
    GameObject* arah_lihat_duduk = nullptr;  // where Daddy looks once he sits
};

WalkingPoints build_walking_points(Scene& scene, const Room& room);

// The interaction ray: the device set-up puts it on the camera in use. Both cameras start at
// the same eye, so it keeps its place on whichever it goes to.
struct InteractionRay {
    GameObject* raycastnya = nullptr;
    sc_raycast* ray = nullptr;
    GameObject* Sphere_titik_kena_raycast = nullptr;  // where the ray meets something
};

InteractionRay build_interaction_ray(Scene& scene, Vec3 eye);

// The cutscene camera: its object turns to Daddy; the shake moves the rig above it, so a cut
// stays on the player's pose and shakes around it. Over the player's camera while it is shown.
struct CutsceneCamera {
    GameObject* rig = nullptr;
    GameObject* camera_cutscene = nullptr;
    sc_gerakan_camera_cutscene* cutscene = nullptr;
    Camera* camera = nullptr;
    RGBShiftEffect* shift = nullptr;  // the colours of the picture split while a bomb shakes it
};

CutsceneCamera build_cutscene_camera(Scene& scene, Vec3 eye);

// The ending video's screen, on the one layer the player camera keeps at the end, riding on
// `camera`: the camera the story ends on. The picture is drawn as it is, whatever light the
// room has, and whole in the window, whatever its shape.
struct VideoScreen {
    GameObject* layar_video = nullptr;
    VideoPlayer* video = nullptr;
    VideoScreenFit* fit = nullptr;
};

VideoScreen build_video_screen(Scene& scene, SceneContent& content, GameObject& camera);

struct GameSounds {
    AudioSource* audio_ss_suara_efek_singkat = nullptr;  // clicks, the attacks
    AudioSource* audio_ss_tebak_suara = nullptr;         // Daddy's imitations, from him
    AudioSource* audio_ss_musik = nullptr;
    AudioSource* audio_ss_singkat = nullptr;             // the laughs
    AudioSource* audio_ss_singkat_ayah = nullptr;        // the lamp's switch, from him
    AudioSource* audio_ss_suasana_malam = nullptr;       // the night, under everything
};

GameSounds build_game_sounds(Scene& scene, SceneContent& content, GameObject& daddy);

// The light maps' switcher, and a soft warm fill on Daddy once the lamp is lit, over the lamp's
// light in the probes; the baked room does not take it.
sc_matiin_lampu_baked& build_lamp_light(Scene& scene, GameObject& daddy, const RoomLightmaps& light);

}  // namespace kamar
