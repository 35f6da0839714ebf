/*
 * Plays scenes as timed sequences that set the integer "aksi" on animators, wait, and set it
 * again, with calls to Daddy's script in between. The plain methods only start a sequence, so its
 * later steps run after they return. An id without a branch does nothing.
 */
#include "staging/sc_skenario.h"

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "staging/sc_gerakan_ayah.h"

namespace kamar {

void sc_skenario::start() {
    ayah->set_active(false);
    Cube_pemuncul_cahaya_1->set_active(false);
}

Sequence sc_skenario::proses_skenarionya(int id) {
    if (id == 0) {
        ayah->set_active(true);
        // The 0 is held for a quarter second; without the wait the next value would overwrite it
        // in the same frame.
        anim_cc_pintu->set_integer("aksi", 0);
        co_await wait(0.25f);
        anim_cc_pintu->set_integer("aksi", 1);
        sc_Gerakan_Ayah->anim_cc_ayah->set_integer("aksi", 2);
    } else if (id == 1) {
        sc_Gerakan_Ayah->anim_cc_ayah->set_integer("aksi", 0);
        anim_cc_pintu->set_integer("aksi", 0);
        co_await wait(0.25f);
        anim_cc_pintu->set_integer("aksi", 2);
        co_await wait(1.0f);
        // He sets off 1.25 s after the call: 0.25 s before the door's new value, then 1 s more.
        sc_Gerakan_Ayah->menuju_target(1);
    }
}

void sc_skenario::skenario(int id) { start_sequence(proses_skenarionya(id)); }

void sc_skenario::getaran_ledakan() {
    // Short and soft: the thud of a bomb far off, not a buzz in the hands. Never with the camera
    // shake turned off, for the players who turn it off for the same reason.
    if (saved::option(store(), saved::camera_shake) != 0) engine().rumble_pad(kGetaranKuat, kGetaranLama);
}

Sequence sc_skenario::proses_cahaya_bom_muncul(int id) {
    if (id == 0) {
        anim_cc_cahaya->set_integer("aksi", 0);
        co_await wait(0.5f);
        anim_cc_cahaya->set_integer("aksi", 1);
        getaran_ledakan();
    } else if (id == 1) {
        anim_cc_cahaya->set_integer("aksi", 0);
        co_await wait(12.25f);
        anim_cc_cahaya->set_integer("aksi", 1);
        getaran_ledakan();
    } else if (id == 2) {
        // Measured from the call, his head turns to aim target 3 at 3 s, returns to 0 with a smile
        // at 15.25 s, the light flares at 17.25 s and the white panel follows at 17.3 s.
        anim_cc_cahaya->set_integer("aksi", 0);
        co_await wait(3.0f);
        sc_Gerakan_Ayah->ganti_arah_kepala(3, 1);
        co_await wait(12.25f);
        sc_Gerakan_Ayah->ganti_arah_kepala(0, 1);
        sc_Gerakan_Ayah->ganti_material(3);
        co_await wait(2.0f);
        anim_cc_cahaya->set_integer("aksi", 1);
        getaran_ledakan();
        co_await wait(0.05f);
        Panel_putih->set_active(true);
        anim_cc_panel_putih->set_integer("aksi", 1);
    }
}

void sc_skenario::cahaya_bom_muncul(int id) { start_sequence(proses_cahaya_bom_muncul(id)); }

}  // namespace kamar
