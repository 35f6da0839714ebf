#include "story/sc_raycast.h"

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "frontend/PadHints.h"
#include "frontend/setting_player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/Layers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Label.h"
#include "player/FirstPersonController.h"
#include "player/sc_JoyStick.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_skenario.h"
#include "story/sc_isi_dialognya.h"
#include "story/sc_script_utama.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {

constexpr const char* kKomentar = "komentar";
constexpr const char* kPemuncul = "pemuncul";
constexpr const char* kAyah = "ayah";
constexpr const char* kJendela = "Cube_pemuncul_ayah";

void beri_tag(GameObject* benda, const char* tag) {
    // A name no object bears is a fault of the scene; it leaves things as they are.
    if (benda) benda->set_tag(tag);
}

// Shows or hides what the ray keeps up to date every frame: only a change is a show or a hide
// (and an event in the trace), not the same state again each frame.
void tampilkan(GameObject* benda, bool tampil) {
    if (benda->active_self() != tampil) benda->set_active(tampil);
}

}  // namespace

void sc_raycast::awake() { teks_ = &StoryTexts::shared(engine()); }

void sc_raycast::start() {
    rubah_tag_benda_komentar(0);
    for (GameObject* benda : benda_pemnuncul) benda->set_tag(kUntagged);
    jml_interaksi_jendela = 0;
    nama_interact.clear();
    text_e_to_intract->set_text("");
    bg_progressbar->set_active(false);
    image_progressbar->set_active(false);
    Button_interact->set_active(false);
    jml_interaksi_benda = 0;
    benda_yg_disorot.clear();
    start_sequence(proses_awal_game());
}

Sequence sc_raycast::proses_awal_game() {
    panel_hitam->set_active(true);
    co_await wait(0.5f);
    anim_cc_panel_hitam->set_integer("aksi", 1);
    co_await wait(3.5f);
    panel_hitam->set_active(false);
    co_await wait(5.0f);
    invoke_benda_pemuncul_ayah();
}

void sc_raycast::update() {
    const Vec3 asal = transform().position();
    Vec3 arah = transform().forward() * maxDistance;
    const float panjang = glm::length(arah);
    arah = panjang > 0.00001f ? arah / panjang : Vec3(0);

    RaycastHit kena;
    if (!physics::raycast(scene(), asal, arah, kena, maxDistance) || kena.object->compare_tag(kUntagged)) {
        hilangkan_kena_tag();
    } else {
        nama_interact = kena.object->name();
        lok = kena.point;
        // A copy: the reactions below may retag what was hit.
        const std::string tag = kena.object->tag();
        if (tag == kKomentar) {
            bs_interak = false;
            Text_komentar->set_text("");
            munculkan_komentar();
        } else if (tag == kPemuncul) {
            bs_interak = false;
            Text_komentar->set_text("");
            munculkan_pemuncul();
        } else {
            bs_interak = true;
            kena_tag();
        }
    }

    if (engine().device_kind() != DeviceKind::Desktop) return;
    Input& input = engine().input();
    // Held, not pressed: the one-use latch makes a held key interact once. The pad's button is
    // the dialog's next button too: a press while a dialog is open, or one the dialog took in
    // this frame, talks to no one, whichever of the two looks at the press first.
    const bool pad_talk = time().time_scale > 0 && input.pad_pressed(pad::kInteract) &&
                          !(sc_Script_Utama && sc_Script_Utama->ada_dialog);
    if (pad_talk) input.claim_pad(pad::kInteract);
    if ((bindings::held(input, hints::kInteract) || pad_talk) && bs_interak && !nama_interact.empty())
        aksi_interactnya();
    if (input.key(Key::O)) {
        log("restat");
        engine().load_scene(engine().active_scene_name());
    }
}

void sc_raycast::rubah_tag_benda_komentar(int id) {
    const char* tag = id == 0 ? kUntagged : id == 1 ? kKomentar : nullptr;
    if (!tag) return;
    for (GameObject* benda : benda_komentar) benda->set_tag(tag);
}

void sc_raycast::invoke_benda_pemuncul_ayah() {
    // Without any trigger in the list the scene is set up wrong; the opening just ends.
    if (!benda_pemnuncul.empty()) benda_pemnuncul[0]->set_tag(kPemuncul);
}

void sc_raycast::rubah_layer(GameObject& obj, const std::string& layer) {
    const int nomor = layers::index(layer);
    if (nomor >= 0) obj.set_layer(nomor);
}

bool sc_raycast::sudah_disorot(const std::string& nama) const {
    // Whole names between the commas: "gambar_1" is not taken for "gambar_10".
    return (benda_yg_disorot + ",").find("," + nama + ",") != std::string::npos;
}

void sc_raycast::munculkan_komentar() {
    log("munculkan_komentar");
    if (const Localized* komentar = teks_->comment(nama_interact))
        if (const std::string* teks = komentar->pick(store().get_int(saved::id_bahasa))) Text_komentar->set_text(*teks);

    if (sudah_disorot(nama_interact)) return;
    benda_yg_disorot += "," + nama_interact;
    ++jml_interaksi_benda;
    log("jumlah benda yg disorot:" + std::to_string(jml_interaksi_benda));
    if (jml_interaksi_benda == 1) sc_Gerakan_Ayah->ganti_arah_kepala(1, 1);
    if (jml_interaksi_benda == 3) {
        sc_Isi_Dialognya->go_to(1);
        sekali_aksi = false;
        sc_Gerakan_Ayah->menuju_target(2);
    }
}

void sc_raycast::munculkan_pemuncul() {
    if (nama_interact != kJendela) return;
    beri_tag(scene().find(kJendela), kUntagged);
    sc_Skenario->skenario(0);
}

void sc_raycast::kena_tag() {
    tampilkan(crosshair, false);
    // What a player calls it, in the saved language (the trace keeps the scene's name in the
    // log); nothing where the texts have no name for it.
    const int bahasa = store().get_int(saved::id_bahasa);
    auto in_language = [&](const Localized* t) {
        const std::string* picked = t ? t->pick(bahasa) : nullptr;
        return picked ? *picked : std::string();
    };
    nama_interaksinya->set_text(in_language(teks_->name(nama_interact)));
    switch (engine().device_kind()) {
        case DeviceKind::Handheld:
            text_e_to_intract->set_text(in_language(teks_->prompt("handheld")));
            tampilkan(Button_interact, true);
            break;
        case DeviceKind::Desktop:
            text_e_to_intract->set_text(
                PadHints::shared().fill(engine().input(), store(), in_language(teks_->prompt("desktop")), hints::kInteract));
            break;
        default: break;
    }
}

void sc_raycast::hilangkan_kena_tag() {
    if (sc_Script_Utama->ada_dialog) return;
    Text_komentar->set_text("");
    if (!sc_Script_Utama->lg_ada_pertanyaan) tampilkan(crosshair, true);
    kosongkan_tampilan_interaksi();
}

void sc_raycast::hilangkan_crosshair() {
    crosshair->set_active(false);
    kosongkan_tampilan_interaksi();
}

void sc_raycast::kosongkan_tampilan_interaksi() {
    nama_interact.clear();
    text_e_to_intract->set_text("");
    nama_interaksinya->set_text("");
    tampilkan(Button_interact, false);
}

void sc_raycast::aksi_interactnya() {
    Sphere_titik_kena_raycast->transform().set_position(lok);
    if (sekali_aksi) return;
    // The interact button can still be on screen after the view went from an interactable
    // straight to a keepsake; like key E it must not use up the latch there, or Daddy could
    // never be talked to again.
    if (!bs_interak || nama_interact.empty()) return;
    log("Q21-" + nama_interact);
    sekali_aksi = true;
    // Each opens its dialog from the first row; one that has none new opens the last again.
    int dialog = sc_Isi_Dialognya->id_dialog;
    if (nama_interact == kAyah) {
        if (jml_interaksi_jendela == 2) {
            dialog = 9;
            sc_Gerakan_Ayah->ganti_arah_kepala(0, 1);
        }
        buka_dialog(scene().find(kAyah), dialog);
    }
    // Empty after Daddy's dialog opened, so at most one of the two happens.
    if (nama_interact == kJendela) {
        if (jml_interaksi_jendela == 0) dialog = 2;
        else if (jml_interaksi_jendela == 1) dialog = 6;
        buka_dialog(scene().find(kJendela), dialog);
        ++jml_interaksi_jendela;
    }
}

void sc_raycast::buka_dialog(GameObject* benda, int dialog) {
    beri_tag(benda, kUntagged);
    sc_Isi_Dialognya->go_to(dialog);
    sc_Script_Utama->munculkan_dialognya();
    bisa_gerakan_player(false);
    hilangkan_crosshair();
}

void sc_raycast::bisa_gerakan_player(bool aktif) {
    if (setting_Player->id_perangkat == 0) {
        setting_Player->aktifkan_analog_touchscreen(aktif);
        if (sc_JoyStick) sc_JoyStick->bisa_gerak(aktif);
    } else if (setting_Player->id_perangkat == 1) {
        personController->bisa_gerak(aktif);
    }
}

}  // namespace kamar
