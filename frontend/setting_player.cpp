#include "frontend/setting_player.h"

#include <algorithm>
#include <cmath>

#include "common/KeyBindings.h"
#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "player/CharacterControl.h"
#include "player/FirstPersonController.h"

namespace kamar {

namespace {
constexpr float kDefaultPositionHandheld = 0.25f;
constexpr float kDefaultPositionDesktop = 0.5f;
// The desktop controller turns by the slider position times this.
constexpr float kDesktopLookFactor = 4.0f;
}  // namespace

void setting_player::awake() {
    // Runs at creation, before any scene start: the scripts of the rig, camera and controls
    // hidden here never start.
    if (engine().device_kind() == DeviceKind::Handheld) {
        id_perangkat = 0;
        PlayerGame_PC->set_active(false);
        Camera_PC->set_active(false);
        raycastnya->transform().set_parent(&Camera_HP->transform(), true);
    } else {
        id_perangkat = 1;
        TouchScreen->set_active(false);
        analog->set_active(false);
        PlayerGame_HP->set_active(false);
        Camera_HP->set_active(false);
        Button_run->set_active(false);
        Button_pause->set_active(false);
        raycastnya->transform().set_parent(&Camera_PC->transform(), true);
    }
}

void setting_player::start() {
    panel_pause->set_active(false);
    panel_game_over->set_active(false);
    panel_hitam_animasi->set_active(false);
    angka = float(saved::sensitivity(store()));
    // The slider's fill, handle and number follow it however it moves.
    slider->on_value_changed = [this](float) { show_sensitivity(); };
    slider->set_max_value(1.0f);
    slider->set_value(angka / 100.0f);
    show_sensitivity();
    if (engine().device_kind() == DeviceKind::Handheld) {
        characterControl->lookSpeed = slider->value();
    } else {
        personController->RotationSpeed = slider->value() * kDesktopLookFactor;
        personController->kec_mousenya = slider->value() * kDesktopLookFactor;
    }
}

void setting_player::update() {
    const Input& in = engine().input();
    // Escape (or the key the player chose), or the pad's Start, opens the pause panel and
    // closes it again, as players expect; unless a menu over it took the press as its way
    // back, or the settings wait for a key.
    if (id_perangkat == 1 && (bindings::pressed(in, bindings::kPause) || in.pad_pressed(pad::kPause))) {
        if (lg_pause) fungsi_tombol_back_pause_menu();
        else fungsi_tombol_pause();
    }
    // Switching to another window (or another app on a phone) pauses the same way, and so does
    // a controller that goes away (a cable pulled, a battery flat) while playing.
    if (in.focus_changed() && !in.focused() && !lg_pause) fungsi_tombol_pause();
    if (in.pad_lost() && !lg_pause) fungsi_tombol_pause();
}

void setting_player::show_sensitivity() {
    if (!Text_sensitivity_value) return;
    Text_sensitivity_value->set_text(std::to_string(sensitivity_to_save(slider->value())));
}

void setting_player::klik() { audio_ss_singkat->play_one_shot(suara_klik); }

size_t setting_player::listed_sounds() const {
    // More sources than marks would write past the marks; the extra ones are left playing.
    return std::min(audio_sourcenya.size(), size_t(kMaxPausedSounds));
}

void setting_player::fungsi_tombol_pause() {
    if (lg_pause) return;
    klik();
    lg_pause = true;
    panel_pause->set_active(true);
    slider->set_max_value(1.0f);
    slider->set_value(float(saved::sensitivity(store())) / 100.0f);
    hentikan_permainan();
}

void setting_player::jeda_dengan(GameObject& panel) {
    if (lg_pause) return;
    klik();
    lg_pause = true;
    panel_lain = &panel;
    panel.set_active(true);
    hentikan_permainan();
}

void setting_player::hentikan_permainan() {
    if (id_perangkat == 1) {
        store().set_int(saved::lagi_pause, 1);
        engine().input().cursor_visible = true;
        engine().input().cursor_lock = CursorLock::Confined;
    }
    engine().set_time_scale(0.0f);
    if (audio_ss_panjang->is_playing()) {
        ada_suara_yg_dipause = true;
        audio_ss_panjang->pause();
    }
    for (size_t i = 0; i < listed_sounds(); ++i) {
        id_audio_yg_play[i] = 0;
        if (audio_sourcenya[i]->is_playing()) {
            audio_sourcenya[i]->pause();
            id_audio_yg_play[i] = 1;
        }
    }
}

void setting_player::fungsi_tombol_reset_sensitivity() {
    klik();
    if (id_perangkat == 0) {
        slider->set_value(kDefaultPositionHandheld);
    } else if (id_perangkat == 1) {
        slider->set_value(kDefaultPositionDesktop);
    }
}

int setting_player::sensitivity_to_save(float slider_position) {
    const double percent = double(slider_position * 100.0f);
    const double hundredths = std::nearbyint(percent * 100.0) / 100.0;
    return std::clamp(int(std::round(hundredths)), saved::kMinSensitivity, saved::kMaxSensitivity);
}

void setting_player::fungsi_tombol_back_pause_menu() {
    if (panel_lain) {
        // Another panel paused the game (the dialog history): it closes, the sensitivity stays.
        klik();
        lg_pause = false;
        panel_lain->set_active(false);
        panel_lain = nullptr;
        lanjutkan_waktu();
        lanjutkan_suara();
        return;
    }
    // A sensitivity of 0 is never saved: the device's default takes its place.
    if (slider->value() == 0.0f) fungsi_tombol_reset_sensitivity();
    klik();
    lg_pause = false;
    panel_pause->set_active(false);
    if (panel_pengaturan) panel_pengaturan->set_active(false);
    lanjutkan_waktu();
    store().set_int(saved::mouse_sensitivity, sensitivity_to_save(slider->value()));
    if (id_perangkat == 0) {
        slider->set_max_value(1.0f);
        characterControl->lookSpeed = slider->value();
    } else if (id_perangkat == 1) {
        slider->set_max_value(1.0f);
        personController->RotationSpeed = slider->value() * kDesktopLookFactor;
        personController->kec_mousenya = slider->value() * kDesktopLookFactor;
    }
    lanjutkan_suara();
}

void setting_player::lanjutkan_waktu() {
    engine().set_time_scale(1.0f);
    store().set_int(saved::lagi_pause, 0);
    if (engine().device_kind() == DeviceKind::Desktop) {
        engine().input().cursor_visible = false;
        engine().input().cursor_lock = CursorLock::Locked;
    }
}

void setting_player::lanjutkan_suara() {
    if (ada_suara_yg_dipause) {
        audio_ss_panjang->play();
        ada_suara_yg_dipause = false;
    }
    for (size_t i = 0; i < listed_sounds(); ++i)
        if (id_audio_yg_play[i] == 1) audio_sourcenya[i]->play();
}

void setting_player::fungsi_tombol_ke_main_menu() {
    engine().set_time_scale(1.0f);
    engine().load_scene("scene_menu_utama");
}

void setting_player::aktifkan_analog_touchscreen(bool aktif) {
    Button_run->set_active(aktif);
    analog->set_active(aktif);
    TouchScreen->set_active(aktif);
}

}  // namespace kamar
