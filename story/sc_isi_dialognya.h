#pragma once
// The spoken script of the game scene and what its rows set going: the music and its fades, the
// small staged moments during a dialog, the delayed laughs and the sad music of the ending.
// The rows themselves are data (assets/text/dialog.txt).
#include <string>

#include "platform/Behaviour.h"

namespace kamar {

class AudioClip;
class AudioSource;
class GameObject;
class sc_gerakan_ayah;
class sc_gerakan_camera_cutscene;
class sc_raycast;
class sc_script_utama;
class sc_skenario;
struct DialogAction;
struct DialogRow;
struct StoryTexts;

class sc_isi_dialognya : public Behaviour {
public:
    std::string nama_orang;  // speaker key of the current row: "Saya:", "Ayah:" (or "xxx")
    std::string dialognya;   // the current row's line in the saved language
    std::string jawabanku;   // the label of the answer chosen for the last question
    // Where the story is in its dialogs: the dialog and its row. Read it here; change it with
    // go_to.
    int id_dialog = 0;
    int dialog_ke = 0;
    bool akhir_dialog = false;
    sc_skenario* sc_Skenario = nullptr;
    sc_script_utama* sc_Script_Utama = nullptr;
    sc_gerakan_ayah* sc_Gerakan_Ayah = nullptr;
    sc_gerakan_camera_cutscene* sc_Gerakan_Camera_Cutscene = nullptr;
    sc_raycast* sc_Raycast = nullptr;
    AudioSource* audio_ss_musik = nullptr;
    AudioSource* audio_ss_singkat = nullptr;
    AudioClip* suara_suasana_tegang_1 = nullptr;
    AudioClip* suara_suasana_tenang_1 = nullptr;
    AudioClip* suara_ketawa_anak_1 = nullptr;
    AudioClip* suara_ketawa_anak_2 = nullptr;
    AudioClip* suara_ketawa_anak_3 = nullptr;
    AudioClip* suara_ketawa_anak_4 = nullptr;
    AudioClip* suara_ketawa_ayah_1 = nullptr;
    AudioClip* suara_ketawa_ayah_2 = nullptr;
    AudioClip* suara_ketawa_ayah_3 = nullptr;
    AudioClip* musik_tegang_1 = nullptr;
    AudioClip* musik_sedih_2 = nullptr;
    AudioClip* musik_sedih_1 = nullptr;
    GameObject* camera_cutscene = nullptr;
    float volume_musik = 0;
    float timer_musik = 0;
    float time_peralpa = 0;
    bool fade_in_musik = false;
    bool fade_out_musik = false;
    bool sekali = false;

    // The music fade's steps in the game scene.
    static constexpr float kNaikPerLangkah = 0.0035f;
    static constexpr float kTurunPerLangkah = 0.0045f;

    void awake() override;
    void start() override;
    void update() override;

    // Puts the cursor on a row of a dialog.
    void go_to(int dialog, int row = 0);
    // Fills speaker, line, timings and the last-row flag for the row at the cursor and sets its
    // actions going.
    void isi_dialog();
    // Sets going what the row shown last does once its line is on screen.
    void line_shown();

    // Staging sequence 1 to 6 of the dialogs.
    Sequence proses_aksi_saat_berdialog(int id);
    // After `durasi` seconds, laugh `id` once.
    Sequence delay_suara_ketawa_ayah(float durasi, int id);
    void mainkan_musik_game_over();
    void SetVol_musik(float vol, AudioSource* audio_ss_nya);

private:
    void mulai_musik(AudioClip* clip);
    void lakukan(const DialogAction& action);
    AudioClip* klip(const std::string& name) const;

    const StoryTexts* teks_ = nullptr;
    const DialogRow* shown_row_ = nullptr;
};

}  // namespace kamar
