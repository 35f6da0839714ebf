#pragma once
// Daddy, as far as the story drives him: head aim, face, walking targets, sitting down and his
// animation controller. Walking, arrivals and the lamp come with the staging work.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/render/Material.h"

namespace kamar {

class Animator;
class GameObject;
class MeshRenderer;
class sc_raycast;

class sc_gerakan_ayah : public Behaviour {
public:
    Animator* anim_cc_ayah = nullptr;
    GameObject* lok_1 = nullptr;
    GameObject* lok_2 = nullptr;
    GameObject* lok_3 = nullptr;
    GameObject* lok_4 = nullptr;
    GameObject* arah_lihat_duduk = nullptr;
    // Weights of the head-aim constraints of his rig, by aim target (at least four).
    std::vector<float> head_aim = std::vector<float>(4, 0.0f);
    sc_raycast* sc_Raycast = nullptr;
    MeshRenderer* mesh_body_ayah = nullptr;  // the first material slot shows his face
    MaterialRef mat_ayah_nyala;
    MaterialRef mat_ayah_mulut_buka;
    MaterialRef mat_mulut_senyum;
    MaterialRef mat_mulut_ketawa;
    std::vector<MaterialRef> mats;
    GameObject* targetnya = nullptr;
    GameObject* target_lihat = nullptr;
    bool gerak = false;
    bool nengok = false;

    void start() override;

    // Weight 0 for every aim target, then `weight` for aim target `id`.
    void ganti_arah_kepala(int id, int weight);
    // Face: 1 neutral, 2 mouth open, 3 smiling, 4 laughing; other ids do nothing.
    void ganti_material(int id);
    // Starts walking to point 1 to 4.
    void menuju_target(int id);
    // Daddy sits down, facing `arah_lihat_duduk`.
    Sequence proses_duduk();
};

}  // namespace kamar
