/*
 * Hands the view to a virtual camera while another script is told to turn the player, and plays a
 * timed fall through the player's animator.
 */
#include "staging/sc_camera.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/vcam/VirtualCamera.h"
#include "staging/sc_player_melihat_target.h"

namespace kamar {

void sc_camera::ganti_kamera(VirtualCamera* newCam) {
    currentCam = newCam;
    currentCam->priority = 20;
    sc_Player_Melihat_Target->target = target_noleh;
    sc_Player_Melihat_Target->speed_nengok = 2;
    sc_Player_Melihat_Target->nengok = true;
    // The camera and the player look at separate objects: target_camera here, target_noleh above.
    currentCam->look_at = &target_camera->transform();
}

void sc_camera::berbicara_ke_cewek_penunggu_nenek() { ganti_kamera(camnya_melihat_target); }

Sequence sc_camera::proses_player_jatoh() {
    co_await wait(2.0f);
    anim_cc_player->set_enabled(true);
    anim_cc_player->set_integer("aksi", 2);
}

}  // namespace kamar
