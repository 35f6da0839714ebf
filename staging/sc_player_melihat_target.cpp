/*
 * While nengok is set, each update turns this object a step towards target, scaled by the frame
 * time. Facing the target does not end the turn; it goes on until nengok is cleared.
 */
#include "staging/sc_player_melihat_target.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "player/FirstPersonController.h"
#include "staging/LevelTurn.h"

namespace kamar {

void sc_player_melihat_target::update() {
    if (nengok) turn_level_towards(transform(), target->transform().position(), time().delta_time * speed_nengok);
}

// A call during a turn replaces target and speed at once; no stop is needed between.
void sc_player_melihat_target::melihat_target(GameObject* targetnya, float kec_speed) {
    target = targetnya;
    speed_nengok = kec_speed;
    nengok = true;
}

void sc_player_melihat_target::stop_melihat_target() { nengok = false; }

void sc_player_melihat_target::bisa_gerak_lg() {
    nengok = false;
    personController->TopClamp = 55;
    personController->BottomClamp = -55;
}

void sc_player_melihat_target::cam_lihat_target() {}

}  // namespace kamar
