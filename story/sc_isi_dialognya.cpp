/*
 * Turns rows of the dialog table into what the scene says, plays and stages. go_to places the
 * cursor; isi_dialog looks that row up, copies its speaker, line and timings into the public
 * fields and runs its first actions; line_shown later runs the second batch from the same
 * remembered row. Both batches pass through lakukan, which acts at once or starts a timed
 * sequence. Music fades are requested by setting flags, and update steps them frame by frame.
 */
#include "story/sc_isi_dialognya.h"

#include <array>
#include <utility>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "story/sc_raycast.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_skenario.h"
#include "common/MusicFade.h"
#include "story/sc_script_utama.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {

// The clips a row of dialog.txt may name.
constexpr std::array<std::pair<const char*, AudioClip* sc_isi_dialognya::*>, 12> kKlip = {{
    {"suara_suasana_tegang_1", &sc_isi_dialognya::suara_suasana_tegang_1},
    {"suara_suasana_tenang_1", &sc_isi_dialognya::suara_suasana_tenang_1},
    {"suara_ketawa_anak_1", &sc_isi_dialognya::suara_ketawa_anak_1},
    {"suara_ketawa_anak_2", &sc_isi_dialognya::suara_ketawa_anak_2},
    {"suara_ketawa_anak_3", &sc_isi_dialognya::suara_ketawa_anak_3},
    {"suara_ketawa_anak_4", &sc_isi_dialognya::suara_ketawa_anak_4},
    {"suara_ketawa_ayah_1", &sc_isi_dialognya::suara_ketawa_ayah_1},
    {"suara_ketawa_ayah_2", &sc_isi_dialognya::suara_ketawa_ayah_2},
    {"suara_ketawa_ayah_3", &sc_isi_dialognya::suara_ketawa_ayah_3},
    {"musik_tegang_1", &sc_isi_dialognya::musik_tegang_1},
    {"musik_sedih_2", &sc_isi_dialognya::musik_sedih_2},
    {"musik_sedih_1", &sc_isi_dialognya::musik_sedih_1},
}};

// Checks the name against the table only; whether the scene has filled the clip's field is not
// looked at.
bool klip_dikenal(const std::string& name) {
    for (const auto& [n, field] : kKlip)
        if (name == n) return true;
    return false;
}

// The search resumes behind the inserted answer, so an answer that itself contains the slot is not
// expanded again and the loop ends. With the answer "B", "{jawabanku}? {jawabanku}!" becomes "B?
// B!".
std::string ganti_jawaban(std::string line, const std::string& jawabanku) {
    static constexpr std::string_view kTempat = "{jawabanku}";
    for (size_t at = line.find(kTempat); at != std::string::npos; at = line.find(kTempat, at + jawabanku.size()))
        line.replace(at, kTempat.size(), jawabanku);
    return line;
}

}  // namespace

void sc_isi_dialognya::awake() {
    // Must run before isi_dialog, which reads the table through this pointer; shown_row_ points
    // into the same table.
    teks_ = &StoryTexts::shared(engine());
    // A clip name the code does not know is a mistake in dialog.txt: say so before it is needed.
    for (const DialogRow& row : teks_->dialog)
        for (const auto* actions : {&row.actions, &row.once_shown})
            for (const DialogAction& a : *actions)
                if ((a.kind == DialogAction::Kind::Music || a.kind == DialogAction::Kind::OneShot) &&
                    !klip_dikenal(a.clip))
                    engine().warn("dialog.txt: dialog " + std::to_string(row.dialog) + " row " +
                                  std::to_string(row.row) + " names the unknown sound \"" + a.clip + "\"");
}

void sc_isi_dialognya::start() { camera_cutscene->set_active(false); }

void sc_isi_dialognya::update() {
    step_music_fade({volume_musik, timer_musik, time_peralpa, fade_in_musik, fade_out_musik},
                    {kNaikPerLangkah, kTurunPerLangkah}, time().delta_time, *audio_ss_musik);
}

// Moves the cursor only: the speaker, line and timings stay those of the earlier row until
// isi_dialog runs, and line_shown still acts for that earlier row.
void sc_isi_dialognya::go_to(int dialog, int row) {
    id_dialog = dialog;
    dialog_ke = row;
}

void sc_isi_dialognya::isi_dialog() {
    // Defaults come first because a cursor with no row returns early below: the timings are then
    // 0.035 and 0.5, akhir_dialog is false, and the old speaker and line remain.
    sc_Script_Utama->durasi_perkata = 0.035f;
    sc_Script_Utama->durasi_muncul_tombol_next = 0.5f;
    akhir_dialog = false;

    const DialogRow* row = teks_->row(id_dialog, dialog_ke, sc_Script_Utama->aku_jawab_benar);
    // Stored even when null, so that line_shown does nothing after a missing row instead of
    // repeating the previous row's actions.
    shown_row_ = row;
    if (!row) return;
    if (row->speaker) nama_orang = *row->speaker;
    // A line with no text for the saved language leaves dialognya as it was.
    if (const std::string* line = row->line.pick(store().get_int(saved::id_bahasa)))
        dialognya = ganti_jawaban(*line, jawabanku);
    sc_Script_Utama->durasi_perkata = row->per_letter;
    sc_Script_Utama->durasi_muncul_tombol_next = row->next;
    if (row->last) akhir_dialog = true;
    for (const DialogAction& a : row->actions) lakukan(a);
}

// Uses the remembered row rather than a new lookup, since the cursor or the right/wrong flag may
// have changed since isi_dialog chose it.
void sc_isi_dialognya::line_shown() {
    if (shown_row_)
        for (const DialogAction& a : shown_row_->once_shown) lakukan(a);
}

// Sequences are started, not awaited, so the actions of one row run side by side and a later
// action does not wait for an earlier one's delays.
void sc_isi_dialognya::lakukan(const DialogAction& a) {
    using K = DialogAction::Kind;
    switch (a.kind) {
        case K::Music: mulai_musik(klip(a.clip)); break;
        case K::FadeOutMusic: fade_out_musik = true; break;
        case K::ClearSekali: sekali = false; break;
        case K::Staging: start_sequence(proses_aksi_saat_berdialog(a.a)); break;
        case K::StagingOnce:
            // The latch is one flag shared by all rows: once set, every StagingOnce is skipped,
            // whatever its number, until a ClearSekali action resets it.
            if (!sekali) {
                sekali = true;
                start_sequence(proses_aksi_saat_berdialog(a.a));
            }
            break;
        case K::Head: sc_Gerakan_Ayah->ganti_arah_kepala(a.a, a.b); break;
        case K::Face: sc_Gerakan_Ayah->ganti_material(a.a); break;
        case K::DaddyAksi: sc_Gerakan_Ayah->anim_cc_ayah->set_integer("aksi", a.a); break;
        case K::BombLight: start_sequence(sc_Skenario->proses_cahaya_bom_muncul(a.a)); break;
        case K::LaughLater: start_sequence(delay_suara_ketawa_ayah(a.seconds, a.a)); break;
        case K::OneShot: audio_ss_singkat->play_one_shot(klip(a.clip)); break;
        case K::SecondAttack: start_sequence(sc_Script_Utama->proses_bom_muncul_2()); break;
        case K::Shake: start_sequence(sc_Script_Utama->proses_kamera_bergetar()); break;
    }
}

// Reads the field through its member pointer at the time of the call, so it gives whatever clip is
// assigned by then; an unknown name gives nullptr.
AudioClip* sc_isi_dialognya::klip(const std::string& name) const {
    for (const auto& [n, field] : kKlip)
        if (name == n) return this->*field;
    return nullptr;
}

// Starts the clip at volume zero and raises the flag, leaving the rise in volume to update. The
// source holds one clip, so this replaces the music before it.
void sc_isi_dialognya::mulai_musik(AudioClip* clip) {
    audio_ss_musik->clip = clip;
    audio_ss_musik->set_volume(0.0f);
    fade_in_musik = true;
    audio_ss_musik->play();
}

// An id outside 1 to 6 ends without doing anything. The waits add up within a case: in case 1 the
// camera comes on after 0.9 seconds and turns to its target at about 1.0.
Sequence sc_isi_dialognya::proses_aksi_saat_berdialog(int id) {
    switch (id) {
        case 1:
            co_await wait(0.9f);
            camera_cutscene->set_active(true);
            co_await wait(0.1f);
            sc_Gerakan_Camera_Cutscene->melihat_target(1);
            sc_Gerakan_Ayah->ganti_arah_kepala(0, 1);
            break;
        case 2:
            co_await wait(0.1f);
            sc_Gerakan_Ayah->ganti_arah_kepala(0, 1);
            sc_Gerakan_Ayah->menuju_target(3);
            break;
        case 3:
            // The old music has about 2.5 seconds to fade (0.25 + 0.75 + 1.5) before mulai_musik
            // puts the calm clip in its place.
            fade_out_musik = true;
            co_await wait(0.25f);
            start_sequence(sc_Gerakan_Ayah->proses_duduk());
            co_await wait(0.75f);
            camera_cutscene->set_active(true);
            sc_Gerakan_Camera_Cutscene->melihat_target(2);
            co_await wait(1.5f);
            mulai_musik(suara_suasana_tenang_1);
            log(audio_ss_musik->is_playing() ? "musiknya nyala" : "musiknya matiii");
            break;
        case 4:
            // Started alongside, so the half second below counts from the start of the light, not
            // from its end.
            start_sequence(sc_Skenario->proses_cahaya_bom_muncul(0));
            co_await wait(0.5f);
            sc_Gerakan_Ayah->ganti_arah_kepala(3, 1);
            fade_out_musik = true;
            break;
        case 5:
            co_await wait(1.0f);
            camera_cutscene->set_active(true);
            sc_Gerakan_Camera_Cutscene->melihat_target(4);
            break;
        case 6:
            co_await wait(1.0f);
            sc_Gerakan_Ayah->ganti_material(4);
            break;
        default: break;
    }
}

Sequence sc_isi_dialognya::delay_suara_ketawa_ayah(float durasi, int id) {
    co_await wait(durasi);
    // Ids 1 to 3 are the father's laughs and 4 is a child's; any other id waits out the delay and
    // plays nothing.
    AudioClip* tawa = id == 1   ? suara_ketawa_ayah_1
                      : id == 2 ? suara_ketawa_ayah_2
                      : id == 3 ? suara_ketawa_ayah_3
                      : id == 4 ? suara_ketawa_anak_4
                                : nullptr;
    if (tawa) audio_ss_singkat->play_one_shot(tawa);
}

void sc_isi_dialognya::mainkan_musik_game_over() { mulai_musik(musik_sedih_1); }

// Sets the given source directly and leaves volume_musik, the value handed to the fade, unchanged.
void sc_isi_dialognya::SetVol_musik(float vol, AudioSource* audio_ss_nya) { audio_ss_nya->set_volume(vol); }

}  // namespace kamar
