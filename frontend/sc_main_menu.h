#pragma once
#include <array>

#include "frontend/MenuLinks.h"
#include "frontend/TextTable.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class GameObject;
class Label;
class AudioSource;
class AudioClip;
class Animator;

// The main menu: its three button panels, the labels in the saved language, the music that
// fades in and out, the two sceneries (before and after the story was finished), the rating
// prompt, the links, the reset of all saved data, a new game and quitting.
class sc_main_menu : public Behaviour {
public:
    // Scene objects, shown and hidden.
    GameObject* Panel_minta_rating = nullptr;
    GameObject* Panel_reset_data = nullptr;
    GameObject* Panel_hitam = nullptr;
    GameObject* Image_foto = nullptr;
    GameObject* panel_tombol_utama_main_menu = nullptr;
    GameObject* panel_tombol_pilih_bahasa = nullptr;
    GameObject* panel_tombol_pilihan_support_me = nullptr;
    class OptionSettings* pengaturan = nullptr;  // the settings panel
    GameObject* Button_try_another_ending = nullptr;
    GameObject* boneka_kelinci = nullptr;
    GameObject* boneka_beruang = nullptr;
    GameObject* plane_isinya_foto = nullptr;
    // The buttons that open a page; greyed out while their page is not set.
    GameObject* Button_coba_game_lain = nullptr;
    GameObject* Button_itch_io = nullptr;
    GameObject* Button_youtube = nullptr;
    GameObject* Button_ok_rating = nullptr;

    // Labels, all set by update_text_bahasanya.
    Label* Text_tombol_new_game = nullptr;
    Label* Text_tombol_another_ending = nullptr;
    Label* Text_tombol_pilih_bahasa = nullptr;
    Label* Text_tombol_coba_game_lain = nullptr;
    Label* Text_tombol_pengaturan = nullptr;
    Label* Text_tombol_support_me = nullptr;
    Label* Text_tombol_exit_game = nullptr;
    Label* Text_tombol_bahasa_back = nullptr;
    Label* Text_support_back = nullptr;
    Label* text_itch_io = nullptr;
    Label* Text_youtube = nullptr;
    Label* Text_suka_gamenya = nullptr;
    Label* Text_later_1 = nullptr;
    Label* Text_cancel = nullptr;
    Label* Text_reset_data_kah = nullptr;
    Label* Text_reset_data = nullptr;

    // Sound and animation.
    AudioSource* audio_ss_suara_singkat = nullptr;  // the click
    AudioSource* audio_ss_suara_panjang = nullptr;  // the music
    AudioClip* suara_klik = nullptr;
    AudioClip* suara_lagu_main_menu = nullptr;
    AudioClip* suara_musik_sedih = nullptr;
    Animator* anim_panel_hitam = nullptr;

    // State.
    float volume_musik = 0;
    float timer_musik = 0;
    float time_peralpa = 0;  // nothing sets it: one fade step every frame
    bool fade_in_musik = false;
    bool fade_out_musik = false;
    AudioSource* musiknya_yg_mau_difade = nullptr;
    int id_perangkat = 0;  // 1 desktop; 0 handheld and every other kind

    // Fade steps of the menu's music.
    static constexpr float kFadeInStep = 0.0025f;
    static constexpr float kFadeOutStep = 0.005f;

    void awake() override;
    void start() override;
    void update() override;

    void update_text_bahasanya();
    // Reads assets/text/main_menu.txt into `texts`; what is wrong or missing, one line each.
    static std::vector<std::string> load_texts(TextTable& texts);

    // The pages the links open (read from assets/text/links.txt when the menu is made); the link
    // buttons are greyed out or live to match.
    void set_links(MenuLinks links);
    const MenuLinks& links() const { return links_; }

    // Button handlers.
    void fungsi_tombol_new_game();
    void fungsi_tombol_try_another_ending();
    void fungsi_tombol_pilih_bahasa();
    void fungsi_tombol_pengaturan();
    void fungsi_tombol_pilih_bahasa_inggris();
    void fungsi_tombol_pilih_bahasa_indonesia();
    void fungsi_tombol_pilih_bahasa_brazil();
    void fungsi_tombol_please_support_me(int variant);  // 1: short link labels, 0: in the language
    void fungsi_tombol_back();
    void fungsi_tombol_try_another_game(int link);
    void fungsi_tombol_support_itch(int link);
    void fungsi_tombol_support_youtube(int link);
    void fungsi_tombol_support_ko_fi(int link);
    void OpenURL(int link);
    void fungsi_tombol_ok_rating();
    void fungsi_tombol_later_rating();
    void fungsi_tombol_mau_reset();
    void fungsi_cancel_mau_reset();
    void fungsi_tombol_delete();
    void fungsi_tombol_exit();

    // Nothing in the game starts it: after 1 s, "id_dialog" 3 leads to the outdoor scene.
    Sequence proses_ganti_scene();

private:
    Sequence proses_kasih_musik_main_menu();
    Sequence proses_tombol_new_game();
    Sequence proses_delete();

    void buat_database();
    void klik();
    bool desktop() const;
    void cursor_for_menu();
    void cursor_for_game();
    void mulai_musik(AudioClip* music);
    void pilih_bahasa(int id_bahasa);
    void set_label(Label* label, std::string_view row, int language);

    int rating_link() const;
    void show_link_buttons();

    TextTable texts_;
    MenuLinks links_;
    struct LinkLook {
        bool kept = false;
        Color face, label;
    };
    std::array<LinkLook, 4> link_looks_;  // the link buttons' colours as the scene made them
};

}  // namespace kamar
