#pragma once
// Switches to a virtual camera that looks at a target and turns the player towards it; and the
// player's fall. Scene bindings call it; the game's own code does not.
#include "platform/Behaviour.h"

namespace kamar {

class Animator;
class GameObject;
class VirtualCamera;
class sc_player_melihat_target;

class sc_camera : public Behaviour {
public:
    VirtualCamera* currentCam = nullptr;
    VirtualCamera* camnya_melihat_target = nullptr;
    VirtualCamera* cam_asli = nullptr;
    sc_player_melihat_target* sc_Player_Melihat_Target = nullptr;
    GameObject* efek_geter_ditendang = nullptr;  // the shake source's object; nothing uses it yet
    GameObject* target_noleh = nullptr;
    GameObject* target_camera = nullptr;
    Animator* anim_cc_player = nullptr;

    // `newCam` goes live over the others (priority 20), looking at `target_camera`, and the
    // player turns towards `target_noleh`.
    void ganti_kamera(VirtualCamera* newCam);
    void berbicara_ke_cewek_penunggu_nenek();
    // Two seconds, then the player's fall ("aksi" 2).
    Sequence proses_player_jatoh();
};

}  // namespace kamar
