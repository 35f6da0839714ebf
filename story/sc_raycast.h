#pragma once
// The interaction ray on the player's camera: every frame it looks along the view and reacts to
// the tag of what it hits (nothing, a keepsake's comment, a trigger that fires when looked at,
// or an interactable that offers the interact prompt and opens the next dialog). It also runs
// the opening of the game scene and switches the player's movement off and on around dialogs.
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "staging/KeepsakeTagger.h"

namespace kamar {

class Animator;
class FirstPersonController;
class GameObject;
class Label;
class sc_JoyStick;
class sc_gerakan_ayah;
class sc_isi_dialognya;
class sc_script_utama;
class sc_skenario;
class setting_player;
struct StoryTexts;

class sc_raycast : public Behaviour, public KeepsakeTagger {
public:
    float maxDistance = 3.0f;  // the scene sets the ray's length
    Label* text_e_to_intract = nullptr;
    Label* nama_interaksinya = nullptr;
    Label* Text_komentar = nullptr;
    Label* Text_panel_hitam = nullptr;  // held for the scene's sake
    FirstPersonController* personController = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* bg_progressbar = nullptr;
    GameObject* image_progressbar = nullptr;
    GameObject* Button_interact = nullptr;
    GameObject* Sphere_titik_kena_raycast = nullptr;
    GameObject* panel_hitam = nullptr;
    std::vector<GameObject*> benda_komentar;
    std::vector<GameObject*> benda_pemnuncul;  // element 0 goes live after the opening
    setting_player* setting_Player = nullptr;
    class sc_JoyStick* sc_JoyStick = nullptr;  // may be absent
    sc_script_utama* sc_Script_Utama = nullptr;
    sc_skenario* sc_Skenario = nullptr;
    sc_gerakan_ayah* sc_Gerakan_Ayah = nullptr;
    sc_isi_dialognya* sc_Isi_Dialognya = nullptr;
    Animator* anim_cc_panel_hitam = nullptr;

    int jml_interaksi_benda = 0;
    int jml_interaksi_jendela = 0;
    std::string nama_interact;
    std::string benda_yg_disorot;  // ",name" for every keepsake looked at
    bool sekali_aksi = false;
    bool bs_interak = false;
    Vec3 lok{0};

    void awake() override;
    void start() override;
    void update() override;

    // 0: the keepsakes go silent ("Untagged"); 1: they can be commented on; others: nothing.
    void rubah_tag_benda_komentar(int id) override;
    void invoke_benda_pemuncul_ayah();
    // Moves `obj` to the named collision layer; a name the project lacks leaves it where it is.
    void rubah_layer(GameObject& obj, const std::string& layer);
    void munculkan_komentar();
    void munculkan_pemuncul();
    void kena_tag();
    // Clears the interact display unless a dialog is open; the crosshair comes back unless a
    // quiz question is on screen.
    void hilangkan_kena_tag();
    // Hides the crosshair and clears the interact display, whatever is open.
    void hilangkan_crosshair();
    // E on desktops, the interact button on handhelds: uses the object under the ray once.
    void aksi_interactnya();
    // Switches the player's movement off or on for the device in use.
    void bisa_gerakan_player(bool aktif);

    Sequence proses_awal_game();

private:
    void kosongkan_tampilan_interaksi();
    void buka_dialog(GameObject* benda, int dialog);
    bool sudah_disorot(const std::string& nama) const;

    const StoryTexts* teks_ = nullptr;
};

}  // namespace kamar
