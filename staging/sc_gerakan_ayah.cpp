#include "staging/sc_gerakan_ayah.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace kamar {

void sc_gerakan_ayah::start() {
    for (float& w : head_aim) w = 0.0f;
    lok_1->set_active(false);
    lok_2->set_active(false);
    lok_3->set_active(false);
    lok_4->set_active(false);
}

void sc_gerakan_ayah::ganti_arah_kepala(int id, int weight) {
    for (float& w : head_aim) w = 0.0f;
    // The game asks only for aim targets 0, 1 and 3; another one is a set-up fault, not a crash.
    if (id >= 0 && size_t(id) < head_aim.size()) head_aim[size_t(id)] = float(weight);
}

void sc_gerakan_ayah::ganti_material(int id) {
    MaterialRef wajah = id == 1   ? mat_ayah_nyala
                      : id == 2 ? mat_ayah_mulut_buka
                      : id == 3 ? mat_mulut_senyum
                      : id == 4 ? mat_mulut_ketawa
                                : nullptr;
    if (id < 1 || id > 4) return;
    mats = mesh_body_ayah->materials();
    // A body without materials is a set-up fault; it keeps what it has rather than crash.
    if (mats.empty()) return;
    mats[0] = wajah;
    mesh_body_ayah->set_materials(mats);
}

void sc_gerakan_ayah::menuju_target(int id) {
    switch (id) {
        case 1:
            lok_1->set_active(true);
            anim_cc_ayah->set_integer("aksi", 1);
            targetnya = lok_1;
            gerak = true;
            log("ayo jalan");
            break;
        case 2:
            lok_2->set_active(true);
            anim_cc_ayah->set_integer("aksi", 1);
            targetnya = lok_2;
            gerak = true;
            ganti_arah_kepala(1, 1);
            break;
        case 3:
            lok_3->set_active(true);
            anim_cc_ayah->set_integer("aksi", 5);
            targetnya = lok_3;
            gerak = true;
            break;
        case 4:
            anim_cc_ayah->set_integer("aksi", 1);
            targetnya = lok_3;
            gerak = true;
            log("ayo jalan lg");
            break;
        default: break;
    }
}

Sequence sc_gerakan_ayah::proses_duduk() {
    ganti_arah_kepala(0, 0);
    target_lihat = arah_lihat_duduk;
    nengok = true;
    co_await wait(1.0f);
    anim_cc_ayah->set_integer("aksi", 4);
    co_await wait(1.0f);
    ganti_arah_kepala(0, 1);
}

}  // namespace kamar
