/*
 * Walks Daddy from point to point and plays what he does there. A call to menuju_target picks the
 * point and sets gerak, update then moves and turns him each frame, and on_trigger_enter stops him
 * or sends him on by the name of the point he entered. Reaching lok_1 can also start the lamp
 * sequence. The targets must be set before gerak or nengok, because update dereferences them once
 * the flag is true.
 */
#include "staging/sc_gerakan_ayah.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "staging/LevelTurn.h"
#include "staging/sc_matiin_lampu_baked.h"

namespace kamar {

namespace {

// Below this distance Daddy counts as standing on his target: no direction to walk in.
constexpr float kDiamDiTempat = 0.00001f;

}  // namespace

// Only slot 0 changes: the whole list is read, edited and handed back. The caller's mats is
// overwritten each time, so the face and the lamp can share one.
void ganti_slot_pertama(MeshRenderer& renderer, MaterialRef material, std::vector<MaterialRef>& mats) {
    mats = renderer.materials();
    // A renderer without materials is a set-up fault; it keeps what it has rather than crash.
    if (mats.empty()) return;
    mats[0] = std::move(material);
    renderer.set_materials(mats);
}

void sc_gerakan_ayah::start() {
    for (HeadAim* aim : head_aim) aim->set_weight(0);
    // The points wait inactive: menuju_target wakes the first three, and arriving at lok_3 wakes
    // lok_4.
    lok_1->set_active(false);
    lok_2->set_active(false);
    lok_3->set_active(false);
    lok_4->set_active(false);
}

void sc_gerakan_ayah::update() {
    const float dt = time().delta_time;
    if (gerak) {
        Transform& diri = transform();
        const Vec3 d = diri.position() - targetnya->transform().position();
        const float jarak = glm::length(d);
        const Vec3 arah = jarak > kDiamDiTempat ? d / jarak : Vec3(0);
        // The direction runs from the target to him, so it is subtracted: at x 3 with the target
        // at x 1, speed 2 and a frame of 0.1 s bring him to 2.8. Distance never ends the walk; the
        // trigger does.
        diri.set_position(diri.position() - arah * speed * dt);
        noleh_ke(*targetnya);
    }
    if (nengok) noleh_ke(*target_lihat);
}

void sc_gerakan_ayah::noleh_ke(const GameObject& sasaran) {
    // The factor is a share of the angle still left: speed 2 and a frame of 0.1 s close a fifth of
    // it, so the turn slows as it nears its end.
    turn_level_towards(transform(), sasaran.transform().position(), time().delta_time * speed_nengok);
}

void sc_gerakan_ayah::on_trigger_enter(GameObject& other) {
    // He arrives by walking in: his body leaving a point and coming back over it as he sits
    // down or bends over the lamp is no arrival.
    if (!gerak) return;
    const std::string& nama = other.name();
    if (nama == "lok_1") {
        log("sampe lok 1");
        gerak = false;
        if (!udah_proses) {
            udah_proses = true;
            start_sequence(proses_menyalakan_lampu());
        }
    }
    if (nama == "lok_2") {
        log("sampe lok 2");
        gerak = false;
        anim_cc_ayah->set_integer("aksi", 0);
        if (GameObject* ayah = scene().find("ayah")) ayah->set_tag("dialog");
    }
    // A point to pass through: gerak stays true, so he walks on to lok_4 without stopping.
    if (nama == "lok_3") {
        log("sampe lok 3");
        lok_4->set_active(true);
        targetnya = lok_4;
    }
    if (nama == "lok_4") {
        gerak = false;
        anim_cc_ayah->set_integer("aksi", 0);
    }
}

void sc_gerakan_ayah::ganti_arah_kepala(int id, int weight) {
    // All weights are cleared first, so at most one aim pulls at his head; a weight of 0 turns
    // them all off.
    for (HeadAim* aim : head_aim) aim->set_weight(0);
    // The game asks only for aim targets 0, 1 and 3; another one is a set-up fault, not a crash.
    if (id >= 0 && size_t(id) < head_aim.size()) head_aim[size_t(id)]->set_weight(float(weight));
}

void sc_gerakan_ayah::ganti_material(int id) {
    MaterialRef wajah = id == 1   ? mat_ayah_nyala
                      : id == 2 ? mat_ayah_mulut_buka
                      : id == 3 ? mat_mulut_senyum
                      : id == 4 ? mat_mulut_ketawa
                                : MaterialRef();
    // Other ids keep the present face; the empty material chosen above must not reach slot 0.
    if (id < 1 || id > 4) return;
    ganti_slot_pertama(*mesh_body_ayah, wajah, mats);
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
        // Heads for lok_3 like case 3 but with "aksi" 1, and relies on the point being active
        // already.
        case 4:
            anim_cc_ayah->set_integer("aksi", 1);
            targetnya = lok_3;
            gerak = true;
            log("ayo jalan lg");
            break;
        default: break;
    }
}

// The light, his face, the lamp's material and the click change together, 1.75 s in (0.5 + 1.25);
// the keepsakes follow at 2.25 s, once his head aim is back.
Sequence sc_gerakan_ayah::proses_menyalakan_lampu() {
    ganti_arah_kepala(0, 0);
    anim_cc_ayah->set_integer("aksi", 0);
    co_await wait(0.5f);
    anim_cc_ayah->set_integer("aksi", 3);
    co_await wait(1.25f);
    sc_Matiin_Lampu_Baked->menyalakan_lampu();
    ganti_slot_pertama(*mesh_body_ayah, mat_ayah_nyala, mats);
    ganti_slot_pertama(*mesh_lampu, mat_lampu_nyala, mats);
    audio_ss_singkat->play_one_shot(suara_lampu);
    co_await wait(0.25f);
    anim_cc_ayah->set_integer("aksi", 0);
    co_await wait(0.25f);
    ganti_arah_kepala(0, 1);
    sc_Raycast->rubah_tag_benda_komentar(1);  // the keepsakes can be looked at now
}

void sc_gerakan_ayah::ayah_duduk() { start_sequence(proses_duduk()); }

Sequence sc_gerakan_ayah::proses_duduk() {
    ganti_arah_kepala(0, 0);
    target_lihat = arah_lihat_duduk;
    // Stays true after the sequence ends, so update keeps him facing arah_lihat_duduk.
    nengok = true;
    co_await wait(1.0f);
    anim_cc_ayah->set_integer("aksi", 4);
    co_await wait(1.0f);
    ganti_arah_kepala(0, 1);
}

void sc_gerakan_ayah::muncul_lampu_bom() {}

}  // namespace kamar
