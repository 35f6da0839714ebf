#pragma once
// Turns the player's body smoothly towards a target, and gives the desktop view its pitch
// limits back afterwards. Scene bindings call it; the game's own code does not.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class Camera;
class FirstPersonController;
class GameObject;
class sc_raycast;

class sc_player_melihat_target : public Behaviour {
public:
    Quat lookRotation{1, 0, 0, 0};
    GameObject* target = nullptr;
    Camera* cam = nullptr;
    FirstPersonController* personController = nullptr;
    sc_raycast* sc_Raycast = nullptr;
    bool nengok = false;
    float speed_nengok = 0;

    void update() override;

    void melihat_target(GameObject* targetnya, float kec_speed);
    void stop_melihat_target();
    // Stops turning and limits the desktop pitch to 55 degrees up and down.
    void bisa_gerak_lg();
    void cam_lihat_target();
};

}  // namespace kamar
