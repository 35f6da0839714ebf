#pragma once
#include "platform/Behaviour.h"

namespace kamar {

class GameObject;

// The first scene: normal game speed, the saved defaults, then the main menu after 5 s.
class sc_splash_screen : public Behaviour {
public:
    // The progress bar's two objects; the script holds them but never changes them.
    GameObject* bg_panel_progressbar = nullptr;
    GameObject* image_progressbar = nullptr;

    void start() override;

    // Not called by the game itself; the scene may call it to move on after 0.5 s.
    void normalkan_progressbar();
    // Reloads the splash scene.
    void fungsi_restart();

private:
    void buat_database();
    Sequence proses_ke_scene_selanjutnya();
    Sequence buka_iklannya();
};

}  // namespace kamar
