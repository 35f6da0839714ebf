#include "staging/sc_gerakan_camera_cutscene.h"

#include "platform/audio/AudioSource.h"

namespace kamar {

void sc_gerakan_camera_cutscene::melihat_target(int id) {
    stop_lihat();
    switch (id) {
        case 1:
            target = ayah;
            nengok = nengok_atas = true;
            break;
        case 2:
            target = ayah_bawah;
            nengok = nengok_bawah = true;
            invoke(&sc_gerakan_camera_cutscene::invoke_stop_lihat, 0.5f);
            break;
        case 3:
            target = Sphere_titik_kena_raycast;
            nengok = nengok_atas = true;
            break;
        case 4:
            target = ayah_bawah;
            nengok = nengok_atas = true;
            break;
        default: break;
    }
}

void sc_gerakan_camera_cutscene::stop_lihat() { nengok = nengok_atas = nengok_bawah = false; }

void sc_gerakan_camera_cutscene::invoke_stop_lihat() { stop_lihat(); }

Sequence sc_gerakan_camera_cutscene::proses_kembali_ke_camera_player() {
    stop_lihat();
    melihat_target(3);
    co_await wait(1.0f);
    co_await wait(0.15f);
}

void sc_gerakan_camera_cutscene::kamera_bergetar() {
    shakeDuration = 1;
    audio_ss_singkat->play_one_shot(suara_stop);
}

}  // namespace kamar
