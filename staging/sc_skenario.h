#pragma once
// Timed scenario events: Daddy at the door and coming in, and the light of the bombs, the last
// of which ends in a white flash over the whole screen.
#include "platform/Behaviour.h"

namespace kamar {

class Animator;
class GameObject;
class Light;
class sc_gerakan_ayah;

class sc_skenario : public Behaviour {
public:
    GameObject* ayah = nullptr;
    GameObject* Cube_pemuncul_cahaya_1 = nullptr;
    GameObject* Panel_putih = nullptr;
    Animator* anim_cc_cahaya = nullptr;
    Animator* anim_cc_pintu = nullptr;
    Animator* anim_cc_panel_putih = nullptr;
    sc_gerakan_ayah* sc_Gerakan_Ayah = nullptr;
    Light* lampu_kamar = nullptr;  // the room light; held for the scene, nothing switches it

    void start() override;

    // 0: Daddy appears at the door; 1: he comes in and walks to the lamp.
    Sequence proses_skenarionya(int id);
    void skenario(int id);
    // 0: a short flash; 1: the first bomb; 2: the second bomb, ending in the white flash.
    Sequence proses_cahaya_bom_muncul(int id);
    void cahaya_bom_muncul(int id);

    // A game controller shakes as each bomb's light flares: this strong (0 to 1), this long.
    static constexpr float kGetaranKuat = 0.4f;
    static constexpr double kGetaranLama = 0.3;

private:
    void getaran_ledakan();
};

}  // namespace kamar
