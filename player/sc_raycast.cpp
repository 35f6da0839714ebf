/*
 * Clears what the player sees of an interaction and routes the movement switch to the controls of
 * the device in use. Both ways of hiding the display share one helper, which also empties the
 * stored target name.
 */
#include "player/sc_raycast.h"

#include "frontend/setting_player.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "player/FirstPersonController.h"
#include "player/sc_JoyStick.h"
#include "story/sc_script_utama.h"

namespace kamar {

void sc_raycast::hilangkan_kena_tag() {
    // An open dialog keeps the comment text, crosshair and interact display as they are.
    if (sc_Script_Utama->ada_dialog) return;
    Text_komentar->set_text("");
    if (!sc_Script_Utama->lg_ada_pertanyaan) crosshair->set_active(true);
    kosongkan_tampilan_interaksi();
}

void sc_raycast::hilangkan_crosshair() {
    crosshair->set_active(false);
    kosongkan_tampilan_interaksi();
}

void sc_raycast::kosongkan_tampilan_interaksi() {
    nama_interact.clear();
    text_e_to_intract->set_text("");
    nama_interaksinya->set_text("");
    Button_interact->set_active(false);
}

void sc_raycast::bisa_gerakan_player(bool aktif) {
    // Id 0 means the touch controls and 1 the FirstPersonController; other ids change nothing.
    if (setting_Player->id_perangkat == 0) {
        setting_Player->aktifkan_analog_touchscreen(aktif);
        if (sc_JoyStick) sc_JoyStick->bisa_gerak(aktif);
    } else if (setting_Player->id_perangkat == 1) {
        personController->bisa_gerak(aktif);
    }
}

}  // namespace kamar
