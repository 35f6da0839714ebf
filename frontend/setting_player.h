#pragma once
#include <array>
#include <vector>

#include "platform/Behaviour.h"

namespace kamar {

class AudioClip;
class AudioSource;
class CharacterControl;
class CharacterController;
class FirstPersonController;
class FirstPersonInputs;
class GameObject;
class Slider;

// The game scene's set-up for the device kind, and its pause menu with the look sensitivity.
class setting_player : public Behaviour {
public:
    static constexpr int kMaxPausedSounds = 10;

    GameObject* TouchScreen = nullptr;
    GameObject* analog = nullptr;
    GameObject* PlayerGame_PC = nullptr;
    GameObject* PlayerGame_HP = nullptr;
    GameObject* Camera_HP = nullptr;
    GameObject* Camera_PC = nullptr;
    GameObject* raycastnya = nullptr;
    GameObject* panel_pause = nullptr;
    GameObject* panel_pengaturan = nullptr;  // the volumes, opened from the pause panel
    GameObject* panel_game_over = nullptr;
    GameObject* panel_hitam_animasi = nullptr;
    GameObject* Button_run = nullptr;
    GameObject* Button_pause = nullptr;
    AudioSource* audio_ss_singkat = nullptr;
    AudioSource* audio_ss_panjang = nullptr;
    // Held for the scene's sake; no operation here uses them.
    CharacterController* characterController = nullptr;
    FirstPersonInputs* firstPersonInputs = nullptr;
    FirstPersonController* personController = nullptr;
    CharacterControl* characterControl = nullptr;
    AudioClip* suara_klik = nullptr;
    std::vector<AudioSource*> audio_sourcenya;  // at most kMaxPausedSounds
    Slider* slider = nullptr;
    class Label* Text_sensitivity_value = nullptr;  // the slider's number, 1 to 100

    int id_perangkat = 0;
    bool lg_pause = false;
    bool ada_suara_yg_dipause = false;
    std::array<int, kMaxPausedSounds> id_audio_yg_play{};
    float angka = 0;

    void awake() override;
    void start() override;
    void update() override;

    void fungsi_tombol_pause();
    // Pauses the game as the pause panel does, with `panel` shown instead of it; Escape and
    // fungsi_tombol_back_pause_menu close it again.
    void jeda_dengan(GameObject& panel);
    void fungsi_tombol_back_pause_menu();
    void fungsi_tombol_reset_sensitivity();
    void fungsi_tombol_ke_main_menu();
    void aktifkan_analog_touchscreen(bool aktif);

    // The saved form of a slider position: × 100, to hundredths with halves to even, then to a
    // whole number with halves away from zero.
    static int sensitivity_to_save(float slider_position);

private:
    void klik();
    void hentikan_permainan();
    void lanjutkan_waktu();
    void lanjutkan_suara();
    GameObject* panel_lain = nullptr;  // shown instead of the pause panel while paused
    void show_sensitivity();
    size_t listed_sounds() const;
};

}  // namespace kamar
