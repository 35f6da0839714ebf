#pragma once
// The child's bedroom at night: floor, walls and ceiling that hold the player in, the bed, the
// window with its curtain, the door, the bedside lamp, the two stuffed toys and the three
// drawings on the wall, and the light of the bombs outside the window.
#include <vector>

#include "platform/Math.h"
#include "scenes/RoomLightmaps.h"

namespace kamar {

class Animator;
class GameObject;
class Light;
class MeshRenderer;
class Scene;
class SceneContent;

struct Room {
    GameObject* Cube_pemuncul_ayah = nullptr;  // the window's curtain, the story's trigger
    GameObject* pintu = nullptr;               // the door, turning on its hinge
    Animator* anim_cc_pintu = nullptr;
    GameObject* lampu_kamar = nullptr;
    MeshRenderer* mesh_lampu = nullptr;        // the shade: its first slot shows lit or unlit
    GameObject* Cube_pemuncul_cahaya_1 = nullptr;  // the bomb light outside the window
    Animator* anim_cc_cahaya = nullptr;
    GameObject* boneka_beruang = nullptr;
    GameObject* boneka_kelinci = nullptr;
    GameObject* gambar_1 = nullptr;
    GameObject* gambar_2 = nullptr;
    GameObject* gambar_3 = nullptr;
    Light* cahaya_bulan = nullptr;  // the moon through the curtain
    Light* cahaya_lampu = nullptr;  // the lamp's warm light, on with its lit shade
    Light* cahaya_bom = nullptr;    // the bombs' light through the window
    // The hallway's lamp, out of sight of the bed: baked only (the maps and the probes), and
    // what comes through the open doorway.
    Vec3 hall_lamp{0};
    Color hall_lamp_color{1, 1, 1, 1};
    float hall_lamp_power = 0;  // what a white floor facing it 1 m away shows

    // Everything drawn that never moves: the baked light maps light these.
    std::vector<MeshRenderer*> baked_renderers;

    // Where things stand, for Daddy's walk and the player's start.
    Vec3 player_start{0};
    Vec3 in_the_doorway{0};
    Vec3 lok[4]{};
    Vec3 sitting_looks_at{0};
};

namespace room {
inline constexpr float kWidth = 5.0f;   // x
inline constexpr float kDepth = 5.0f;   // z
inline constexpr float kHeight = 2.6f;  // y
}  // namespace room

Room build_room(Scene& scene, SceneContent& content);

// Loads the baked light maps and light probes (assets/lightmaps/) onto the room's still
// renderers and hands the dark set to the scene: the maps light what stands still, the probes
// what moves (Daddy, the door, the toys), and the moon and the lamp, being in both, light
// nothing live any more. Without usable maps (the warning names the file) the room keeps its
// live lights and the sets are empty.
RoomLightmaps use_baked_light(Scene& scene, Room& room);

}  // namespace kamar
