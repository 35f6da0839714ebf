/*
 * Creates the objects the story is staged with and returns each group as a struct of pointers,
 * which the wiring later hands to the scripts. Little is started here: the cutscene camera is left
 * switched off, and the night ambience is the one sound set to play by itself. The video screen is
 * only half set up, as its fit gets the subtitle frame and the canvas in wire_video_screen.
 */
#include "scenes/GameStage.h"

#include <memory>

#include "effects/RGBShiftEffect.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/PlayerRigs.h"
#include "scenes/RoomLightmaps.h"
#include "scenes/VideoScreenFit.h"
#include "scenes/Props.h"
#include "scenes/Room.h"
#include "scenes/SceneContent.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "story/sc_raycast.h"

namespace kamar {

namespace {

// Makes a point on the floor with a trigger box around it. The box is 2 high and its centre is
// raised by 1, so it stands on the point instead of sinking halfway into the floor.
GameObject& walking_point(Scene& s, const char* name, Vec3 at) {
    GameObject& o = make_point(s, name, nullptr, at);
    BoxCollider& volume = o.add<BoxCollider>();
    volume.is_trigger = true;
    volume.size = {0.5f, 2.0f, 0.5f};
    volume.center = {0, 1.0f, 0};
    o.set_layer(kIgnoreRaycastLayer);  // the interaction ray looks through it
    return o;
}

AudioSource& source(Scene& s, const char* name, GameObject* parent = nullptr) {
    return s.create(name, parent).add<AudioSource>();
}

}  // namespace

WalkingPoints build_walking_points(Scene& s, const Room& room) {
    WalkingPoints w;
    const char* names[] = {"lok_1", "lok_2", "lok_3", "lok_4"};
    // The index runs from 0 while the names run from 1: lok[0] is "lok_1". The wiring hands them
    // on in this order.
    for (int i = 0; i < 4; ++i) w.lok[i] = &walking_point(s, names[i], room.lok[i]);
    w.arah_lihat_duduk = &make_point(s, "arah_lihat_duduk", nullptr, room.sitting_looks_at);
    return w;
}

InteractionRay build_interaction_ray(Scene& s, Vec3 eye) {
    InteractionRay r;
    r.raycastnya = &make_point(s, "raycastnya", nullptr, eye);
    r.ray = &r.raycastnya->add<sc_raycast>();
    // Parked 10 below the floor, out of sight until the ray has a hit to show.
    r.Sphere_titik_kena_raycast = &make_point(s, "Sphere_titik_kena_raycast", nullptr, {0, -10, 0});
    return r;
}

CutsceneCamera build_cutscene_camera(Scene& s, Vec3 eye) {
    CutsceneCamera c;
    // With the rig at the origin the camera's local place is also its place in the room, so `eye`
    // can be given unchanged. Moving the rig then shifts the camera without touching the camera's
    // own pose.
    c.rig = &make_point(s, "camera_cutscene_rig", nullptr, {0, 0, 0});
    c.camera_cutscene = &make_point(s, "camera_cutscene", c.rig, eye);
    c.cutscene = &c.camera_cutscene->add<sc_gerakan_camera_cutscene>();
    c.cutscene->camTransform = c.rig;
    c.camera = &player_camera(*c.camera_cutscene);
    c.shift = &c.camera_cutscene->add<RGBShiftEffect>();
    c.shift->material = std::make_shared<Material>("mat_rgb_shift", Color{1, 1, 1, 1}, RGBShiftEffect::kShader);
    c.shift->amount = 0.012f;
    c.shift->speed = 6;
    // Off until a cut is shown, and only after its components are in place.
    c.camera_cutscene->set_active(false);
    return c;
}

VideoScreen build_video_screen(Scene& s, SceneContent& c, GameObject& camera) {
    VideoScreen v;
    v.layar_video = &make_part(s, c, "layar_video", &camera, {0, 0, 0.5f}, {0.62f, 0.35f, 0.001f}, {0, 0, 0, 1});
    v.layar_video->set_layer(kWaterLayer);
    v.video = &v.layar_video->add<VideoPlayer>();
    v.fit = &v.layar_video->add<VideoScreenFit>();
    v.fit->camera = camera.get<Camera>();
    // The fit needs both the camera it fills and the video whose shape it keeps.
    v.fit->video = v.video;
    v.video->clip = "video/videoPlayer.webm";
    v.video->expected_length = 24.0f;
    // The part is made black and then changed to unlit white: white leaves the picture's colours
    // as they are, and unlit keeps the room's light off it.
    Material& layar = *v.layar_video->get<MeshRenderer>()->material();
    layar.shader = "Unlit";
    layar.color = {1, 1, 1, 1};
    layar.texture = std::make_shared<Texture>();
    layar.texture->name = "tex_layar_video";
    layar.texture->repeat = false;
    // The player and the material share this one texture, so the frames the player writes are what
    // the screen shows.
    v.video->texture = layar.texture;
    return v;
}

GameSounds build_game_sounds(Scene& s, SceneContent& c, GameObject& daddy) {
    GameSounds g;
    g.audio_ss_suara_efek_singkat = &source(s, "audio_ss_suara_efek_singkat");
    // Placed under Daddy, so that the sound comes from where he is and moves with him.
    g.audio_ss_tebak_suara = &source(s, "audio_ss_tebak_suara", &daddy);
    // The group decides the ducking: in the game's mix the music, the ambience and the effects all
    // step back under Voice.
    g.audio_ss_tebak_suara->group = AudioSource::Group::Voice;
    g.audio_ss_musik = &source(s, "audio_ss_musik");
    g.audio_ss_musik->group = AudioSource::Group::Music;
    g.audio_ss_musik->loop = true;
    g.audio_ss_singkat = &source(s, "audio_ss_singkat");
    g.audio_ss_singkat->group = AudioSource::Group::Voice;
    g.audio_ss_singkat_ayah = &source(s, "audio_ss_singkat_ayah", &daddy);
    g.audio_ss_suasana_malam = &source(s, "audio_ss_suasana_malam");
    g.audio_ss_suasana_malam->group = AudioSource::Group::Ambience;
    g.audio_ss_suasana_malam->clip = c.clip("suara_suasana_malam");
    g.audio_ss_suasana_malam->loop = true;
    g.audio_ss_suasana_malam->play_on_awake = true;
    return g;
}

sc_matiin_lampu_baked& build_lamp_light(Scene& s, GameObject& daddy, const RoomLightmaps& light) {
    sc_matiin_lampu_baked& baked = s.create("sc_matiin_lampu_baked").add<sc_matiin_lampu_baked>();
    baked.penyinar_ayah = &make_point(s, "penyinar_ayah", &daddy, {0, 2, 0.5f});
    baked.darkLightmapDir = light.dark_dir;
    baked.darkLightmapColor = light.dark_color;
    baked.brightLightmapDir = light.bright_dir;
    baked.brightLightmapColor = light.bright_color;
    // Light maps and probes are given in both states, dark and bright, because they have to change
    // together: the maps light the baked room, the probes what moves in it.
    baked.darkProbes = light.dark_probes;
    baked.brightProbes = light.bright_probes;
    Light& fill = baked.penyinar_ayah->add<Light>();
    fill.color = {1.0f, 0.82f, 0.6f, 1};
    fill.intensity = 0.35f;
    // From 2 above his feet and 0.5 in front, the feet are about 2.06 away, so a range of 3 takes
    // in all of him.
    fill.range = 3;
    fill.moving_only = true;
    return baked;
}

}  // namespace kamar
