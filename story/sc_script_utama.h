#pragma once
// The main script of the game scene and the hub of the story: the dialog presenter (typing,
// speaker names, the next control, the end of each dialog), the sound-guessing quiz, the attacks,
// the ending video with its subtitles, the closing messages and the way back to the menu.
#include <string>
#include <utility>

#include "platform/Behaviour.h"
#include "story/TypedLine.h"

namespace kamar {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Label;
class Camera;
class VideoPlayer;
class DialogHistory;
class sc_gerakan_ayah;
class sc_gerakan_camera_cutscene;
class sc_isi_dialognya;
class sc_raycast;
class sc_skenario;
struct AfterDialog;
struct StoryTexts;

class sc_script_utama : public Behaviour {
public:
    // --- labels ---
    Label* Text_nama_orang = nullptr;
    Label* Text_dialognya = nullptr;
    Label* Text_next_dialog = nullptr;
    Label* Text_pertanyaan = nullptr;
    Label* Text_replay = nullptr;
    Label* Text_pilihan_A = nullptr;
    Label* Text_pilihan_B = nullptr;
    Label* Text_pilihan_C = nullptr;
    Label* Text_pesan_game_over = nullptr;
    Label* Text_game_over = nullptr;
    Label* text_quote = nullptr;
    Label* text_terjemahan_video = nullptr;
    Label* Text_panel_hitam = nullptr;
    Label* Text_button_pilihan_A = nullptr;
    Label* Text_button_pilihan_B = nullptr;
    Label* Text_button_pilihan_C = nullptr;
    Label* Text_button_repeat = nullptr;

    // --- scene objects ---
    GameObject* Panel_dialog = nullptr;
    GameObject* Button_next_dialog = nullptr;
    GameObject* Panel_pilihan_jawaban = nullptr;
    GameObject* panel_hitam = nullptr;
    GameObject* text_back_to_menu = nullptr;
    GameObject* Button_back_to_menu = nullptr;
    GameObject* panel_putih = nullptr;
    GameObject* layar_video = nullptr;
    GameObject* Panel_game_over_pesan = nullptr;
    GameObject* Image_border_text = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* camera_cutscene = nullptr;
    GameObject* tombol2x_jawab = nullptr;

    // --- media, cameras and the other scripts ---
    AudioSource* audio_ss_suara_efek_singkat = nullptr;
    AudioClip* suara_klik = nullptr;
    sc_isi_dialognya* sc_Isi_Dialognya = nullptr;
    sc_raycast* sc_Raycast = nullptr;
    sc_gerakan_ayah* sc_Gerakan_Ayah = nullptr;
    sc_skenario* sc_Skenario = nullptr;
    sc_gerakan_camera_cutscene* sc_Gerakan_Camera_Cutscene = nullptr;
    DialogHistory* riwayat = nullptr;  // every line shown, for the player to read again
    AudioSource* audio_ss_tebak_suara = nullptr;
    AudioClip* clip_suara_tebak_1 = nullptr;
    AudioClip* clip_suara_tebak_2 = nullptr;
    AudioClip* clip_suara_tebak_3 = nullptr;
    AudioClip* suara_serangan_1 = nullptr;
    AudioClip* suara_serangan_2 = nullptr;
    AudioClip* suara_pesawat = nullptr;
    AudioClip* suara_bom = nullptr;
    VideoPlayer* videoPlayer = nullptr;
    Animator* anim_cc_panel_hitam = nullptr;
    Animator* anim_cc_Text_pesan_game_over = nullptr;
    Camera* camera_PC = nullptr;
    Camera* camera_HP = nullptr;
    Camera* cameranya = nullptr;

    // --- state ---
    bool ada_dialog = false;
    bool lg_ada_pertanyaan = false;
    int jumlah_kata = 0;
    int id_action_setelah_dialog = 0;
    int jml_mati = 0;
    int id_perangkat = 0;
    int id_soal = 0;
    int id_pesan_game_over = 0;
    float time_perkata = 0;
    float timer = 0;
    std::string textToWrite;
    std::string text_dialog_selanjutnya;
    float durasi_perkata = 0.025f;
    float durasi_muncul_tombol_next = 1.0f;
    bool sekali_tekan_space = false;
    bool sekali_ayah_keluarin_suara = false;
    bool ada_soal = false;
    bool game_over = false;
    bool mengulang_pertanyaan = false;
    bool ada_text_pesan_game_over = false;
    bool aku_jawab_benar = false;
    bool bs_game_over = false;
    std::string jawabanku;

    void awake() override;
    void start() override;
    void update() override;

    // --- dialog presenter ---
    void munculkan_dialognya();
    void isi_dialognya();
    void ketik_per_kata(const std::string& textnya, float durasi_perkatanya);
    Sequence proses_kemunculan_button_next();
    void fungsi_button_next_dialog();
    // One step of what the story does once a dialog is closed (its last row's "after:" lines).
    void after_dialog(const AfterDialog& step);
    void hilangkan_dialognya();
    // The player's "next" from any device (Space, a click, a tap on the box, the pad): while the
    // line types it shows the line whole; once the next control shows it goes on; in between,
    // and while the game is paused, it does nothing.
    void tekan_next();
    bool sedang_mengetik() const;

    // --- quiz ---
    void mulai_soal(int n);
    void ayah_mengeluarkan_suara(int id);
    Sequence proses_mengeluarkan_suara(int id);
    void fungsi_tombol_jawab(int id);
    // The desktop's answer by position (0 A, 1 B, 2 C), as its key gives it; once a question.
    void jawab_pilihan(int c);
    void fungsi_tombol_repeat();
    void ini_jawabanku();

    // --- attacks, ending, game over ---
    Sequence proses_kamera_bergetar();
    void invoke_bisa_interak_tirai();
    void invoke_bisa_interak_ayah();
    Sequence proses_bom_muncul_1();
    Sequence proses_bom_muncul_2();
    void bom_muncul_2();
    Sequence proses_ending();
    Sequence isi_text_terjemahan_video();
    Sequence proses_ganti_text_pesan_game_over();
    void isi_text_pesan_game_over();
    void fungsi_tombol_balik_ke_main_menu_game_over();
    Sequence proses_menuju_main_menu();

private:
    void ketik();
    void tampilkan_sampai(int units);
    void lanjut_kalau_siap();
    void tombol_desktop();
    void jawab_dengan_tombol(Label* pilihan, int c, const char* huruf);
    // The desktop's hint around choice c (0 to 2) in the saved language, with its key: the text
    // before the choice and the text after it.
    std::pair<std::string, std::string> petunjuk_pilihan(int c, int b) const;
    void isi_label_soal(int id);
    int bahasa() const;

    const StoryTexts* teks_ = nullptr;
    TypedLine baris_;  // textToWrite as the typing counts it
    bool petunjuk_pad_ = false;  // the quiz's hints name the pad's buttons
};

}  // namespace kamar
