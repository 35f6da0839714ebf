#pragma once
// Daddy: walks from point to point at a constant speed, turns towards where he walks or looks,
// stops on reaching a point, aims his head, changes the face on his body's first material,
// lights the room lamp and sits down.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/render/Material.h"
#include "staging/KeepsakeTagger.h"

namespace kamar {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class HeadAim;
class MeshRenderer;
class sc_matiin_lampu_baked;

class sc_gerakan_ayah : public Behaviour {
public:
    Animator* anim_cc_ayah = nullptr;
    GameObject* lok_1 = nullptr;
    GameObject* lok_2 = nullptr;
    GameObject* lok_3 = nullptr;
    GameObject* lok_4 = nullptr;
    GameObject* arah_lihat_duduk = nullptr;
    // Head-aim constraints of his rig, by aim target (at least four).
    std::vector<HeadAim*> head_aim;
    sc_matiin_lampu_baked* sc_Matiin_Lampu_Baked = nullptr;
    KeepsakeTagger* sc_Raycast = nullptr;  // the interaction ray
    MeshRenderer* mesh_body_ayah = nullptr;  // the first material slot shows his face
    MeshRenderer* mesh_lampu = nullptr;
    MaterialRef mat_ayah_nyala;
    MaterialRef mat_ayah_mulut_buka;
    MaterialRef mat_mulut_senyum;
    MaterialRef mat_mulut_ketawa;
    MaterialRef mat_lampu_nyala;
    AudioSource* audio_ss_singkat = nullptr;
    AudioClip* suara_lampu = nullptr;
    std::vector<MaterialRef> mats;
    GameObject* targetnya = nullptr;
    GameObject* target_lihat = nullptr;
    bool gerak = false;
    bool nengok = false;
    float speed = 0;
    float speed_nengok = 0;
    bool udah_proses = false;

    void start() override;
    void update() override;
    // The arrival rules at his four points, while he walks.
    void on_trigger_enter(GameObject& other) override;

    // Weight 0 for every aim target, then `weight` for aim target `id`.
    void ganti_arah_kepala(int id, int weight);
    // Face: 1 neutral, 2 mouth open, 3 smiling, 4 laughing; other ids do nothing.
    void ganti_material(int id);
    // Starts walking to point 1 to 4; other ids do nothing.
    void menuju_target(int id);
    // He switches the lamp on; once per scene, on the first arrival at point 1.
    Sequence proses_menyalakan_lampu();
    void ayah_duduk();
    // Daddy sits down, facing `arah_lihat_duduk`.
    Sequence proses_duduk();
    void muncul_lampu_bom();

private:
    void noleh_ke(const GameObject& sasaran);
};

// Puts `material` in the first slot of the renderer's list (read, replace, give back) and keeps
// the list in `mats`. A renderer without materials is left as it is.
void ganti_slot_pertama(MeshRenderer& renderer, MaterialRef material, std::vector<MaterialRef>& mats);

}  // namespace kamar
