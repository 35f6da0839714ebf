#pragma once
// The interaction ray, as far as the story calls it: clearing the interact display, hiding the
// crosshair, handing the player's controls back, and the one-use latch the story re-arms.
// The ray itself, the opening and the comments come with the player's own work.
#include <string>

#include "platform/Behaviour.h"

namespace kamar {

class FirstPersonController;
class GameObject;
class Label;
class sc_JoyStick;
class sc_script_utama;
class setting_player;

class sc_raycast : public Behaviour {
public:
    Label* text_e_to_intract = nullptr;
    Label* nama_interaksinya = nullptr;
    Label* Text_komentar = nullptr;
    FirstPersonController* personController = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* Button_interact = nullptr;
    setting_player* setting_Player = nullptr;
    class sc_JoyStick* sc_JoyStick = nullptr;  // may be absent
    sc_script_utama* sc_Script_Utama = nullptr;

    std::string nama_interact;
    bool sekali_aksi = false;
    bool bs_interak = false;

    // Clears the interact display unless a dialog is open; the crosshair comes back unless a
    // quiz question is on screen.
    void hilangkan_kena_tag();
    // Hides the crosshair and clears the interact display, whatever is open.
    void hilangkan_crosshair();
    // Switches the player's movement off or on for the device in use.
    void bisa_gerakan_player(bool aktif);

private:
    void kosongkan_tampilan_interaksi();
};

}  // namespace kamar
