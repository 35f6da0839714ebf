#include "frontend/sc_main_menu.h"

#include <utility>

#include "common/FirstLanguage.h"
#include "common/SavedSettings.h"
#include "frontend/OptionSettings.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "common/MusicFade.h"

namespace kamar {

namespace {

constexpr const char* kTextFile = "text/main_menu.txt";

// Each label the language routine sets, with the section of the text file that holds its texts.
constexpr std::pair<const char*, Label* sc_main_menu::*> kLabelRows[] = {
    {"Text_tombol_new_game", &sc_main_menu::Text_tombol_new_game},
    {"Text_tombol_another_ending", &sc_main_menu::Text_tombol_another_ending},
    {"Text_tombol_pilih_bahasa", &sc_main_menu::Text_tombol_pilih_bahasa},
    {"Text_tombol_coba_game_lain", &sc_main_menu::Text_tombol_coba_game_lain},
    {"Text_tombol_pengaturan", &sc_main_menu::Text_tombol_pengaturan},
    {"Text_tombol_support_me", &sc_main_menu::Text_tombol_support_me},
    {"Text_tombol_exit_game", &sc_main_menu::Text_tombol_exit_game},
    {"Text_tombol_bahasa_back", &sc_main_menu::Text_tombol_bahasa_back},
    {"Text_support_back", &sc_main_menu::Text_support_back},
    {"text_itch_io", &sc_main_menu::text_itch_io},
    {"Text_youtube", &sc_main_menu::Text_youtube},
    {"Text_suka_gamenya", &sc_main_menu::Text_suka_gamenya},
    {"Text_later_1", &sc_main_menu::Text_later_1},
    {"Text_cancel", &sc_main_menu::Text_cancel},
    {"Text_reset_data_kah", &sc_main_menu::Text_reset_data_kah},
    {"Text_reset_data", &sc_main_menu::Text_reset_data},
};
// A link button whose page is not set: its face and label faded, and it takes no press.
constexpr float kGreyedFace = 0.35f;
constexpr Color kGreyedLabel{0.62f, 0.60f, 0.58f, 0.55f};
constexpr const char* kItchShort = "text_itch_io short";
constexpr const char* kYoutubeShort = "Text_youtube short";

}  // namespace

void sc_main_menu::awake() {
    // Only a desktop counts as one; every other kind of device rates in the store.
    id_perangkat = engine().device_kind() == DeviceKind::Desktop ? 1 : 0;

    // A text that cannot be found leaves its label as the scene made it; the player still has
    // a working menu, and the log says what is wrong with the file (the program checks the
    // file at start, so this is for runs that start without that check, such as tests).
    for (const std::string& p : load_texts(texts_)) engine().warn("main menu texts: " + p);

    std::vector<std::string> problems;
    set_links(MenuLinks::load(problems));
    for (const std::string& p : problems) engine().warn("main menu links: " + p);
}

std::vector<std::string> sc_main_menu::load_texts(TextTable& texts) {
    std::vector<std::string> problems;
    texts = TextTable::load(kTextFile, problems);
    for (const auto& [row, field] : kLabelRows)
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    for (const char* row : {kItchShort, kYoutubeShort})
        if (!texts.find(row)) problems.push_back(std::string(kTextFile) + " has no [" + row + "]");
    return problems;
}

void sc_main_menu::set_links(MenuLinks links) {
    links_ = std::move(links);
    for (const std::string& url : links_.urls()) engine().allow_link(url);
    show_link_buttons();
}

// Desktops rate on the game's page, every other kind of device in the store.
int sc_main_menu::rating_link() const { return id_perangkat == 0 ? 5 : 1; }

void sc_main_menu::show_link_buttons() {
    const std::pair<GameObject*, int> buttons[] = {
        {Button_coba_game_lain, 4}, {Button_itch_io, 1}, {Button_youtube, 2}, {Button_ok_rating, rating_link()}};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto [object, number] = buttons[i];
        if (!object) continue;
        Button* button = object->get<Button>();
        Image* face = object->get<Image>();
        Label* label = object->get_in_children<Label>();
        // The scene's own colours, kept the first time, so a page set later brings them back.
        LinkLook& look = link_looks_[i];
        if (!look.kept) look = {true, face ? face->color : Color{}, label ? label->color() : Color{}};
        const bool set = !links_.url_for(number).empty();
        if (button) button->interactable = set;
        if (face) face->color = set ? look.face : Color{look.face.r, look.face.g, look.face.b, look.face.a * kGreyedFace};
        if (label) label->set_color(set ? look.label : kGreyedLabel);
    }
}

bool sc_main_menu::desktop() const { return engine().device_kind() == DeviceKind::Desktop; }

void sc_main_menu::start() {
    cursor_for_menu();
    Panel_minta_rating->set_active(false);
    Panel_reset_data->set_active(false);
    Panel_hitam->set_active(false);
    Image_foto->set_active(false);
    fungsi_tombol_back();
    update_text_bahasanya();
    start_sequence(proses_kasih_musik_main_menu());

    musiknya_yg_mau_difade = audio_ss_suara_panjang;
    if (store().get_int(saved::sudah_tamat) != 0) {
        Image_foto->set_active(true);
        boneka_beruang->set_active(false);
        boneka_kelinci->set_active(false);
        plane_isinya_foto->set_active(true);
        mulai_musik(suara_musik_sedih);
        if (store().get_int(saved::sudah_rating) == 0) Panel_minta_rating->set_active(true);
    } else {
        boneka_beruang->set_active(true);
        boneka_kelinci->set_active(true);
        plane_isinya_foto->set_active(false);
        Image_foto->set_active(false);
        mulai_musik(suara_lagu_main_menu);
    }
}

void sc_main_menu::mulai_musik(AudioClip* music) {
    musiknya_yg_mau_difade->clip = music;
    volume_musik = 0;
    musiknya_yg_mau_difade->set_volume(volume_musik);
    fade_in_musik = true;
    musiknya_yg_mau_difade->play();
}

// The cursor belongs to the player on desktop devices only.
void sc_main_menu::cursor_for_menu() {
    if (!desktop()) return;
    engine().input().cursor_visible = true;
    engine().input().cursor_lock = CursorLock::Confined;
}

void sc_main_menu::cursor_for_game() {
    if (!desktop()) return;
    engine().input().cursor_visible = false;
    engine().input().cursor_lock = CursorLock::Locked;
}

void sc_main_menu::update() {
    if (!musiknya_yg_mau_difade) return;
    step_music_fade({volume_musik, timer_musik, time_peralpa, fade_in_musik, fade_out_musik},
                    {kFadeInStep, kFadeOutStep}, time().delta_time, *musiknya_yg_mau_difade);
}

Sequence sc_main_menu::proses_kasih_musik_main_menu() {
    co_await wait(1.0f);
    // Once the story is finished the sad music is all the menu plays: no song over it.
    if (store().get_int(saved::sudah_tamat) != 0) co_return;
    audio_ss_suara_panjang->play_one_shot(store().get_int(saved::ending_main_menu) == 3 ? suara_musik_sedih
                                                                                        : suara_lagu_main_menu);
}

// --- labels ---

void sc_main_menu::set_label(Label* label, std::string_view row, int language) {
    texts_.show(label, row, language);
}

void sc_main_menu::update_text_bahasanya() {
    // The saved language is read afresh for each test; a value outside 0 to 2 matches none and
    // leaves every label as it is.
    for (int language : {1, 0, 2}) {
        if (store().get_int(saved::id_bahasa) != language) continue;
        for (const auto& [row, field] : kLabelRows) set_label(this->*field, row, language);
    }
}

// --- panels ---

void sc_main_menu::klik() { audio_ss_suara_singkat->play_one_shot(suara_klik); }

void sc_main_menu::fungsi_tombol_back() {
    Button_try_another_ending->set_active(false);
    klik();
    panel_tombol_utama_main_menu->set_active(true);
    panel_tombol_pilih_bahasa->set_active(false);
    panel_tombol_pilihan_support_me->set_active(false);
    if (pengaturan && pengaturan->panel) pengaturan->panel->set_active(false);
    if (desktop()) store().set_int(saved::lagi_pause, 1);
    cursor_for_menu();
}

void sc_main_menu::fungsi_tombol_pilih_bahasa() {
    klik();
    panel_tombol_utama_main_menu->set_active(false);
    panel_tombol_pilih_bahasa->set_active(true);
    panel_tombol_pilihan_support_me->set_active(false);
}

void sc_main_menu::fungsi_tombol_pengaturan() {
    klik();
    panel_tombol_utama_main_menu->set_active(false);
    panel_tombol_pilih_bahasa->set_active(false);
    panel_tombol_pilihan_support_me->set_active(false);
    if (pengaturan) pengaturan->open();
}

void sc_main_menu::fungsi_tombol_please_support_me(int variant) {
    if (variant == 1) {
        set_label(text_itch_io, kItchShort, 0);
        set_label(Text_youtube, kYoutubeShort, 0);
    } else if (variant == 0) {
        const int language = store().get_int(saved::id_bahasa);
        set_label(text_itch_io, "text_itch_io", language);
        set_label(Text_youtube, "Text_youtube", language);
    }
    klik();
    panel_tombol_utama_main_menu->set_active(false);
    panel_tombol_pilih_bahasa->set_active(false);
    panel_tombol_pilihan_support_me->set_active(true);
}

// --- languages ---

void sc_main_menu::pilih_bahasa(int id_bahasa) {
    klik();
    store().set_int(saved::id_bahasa, id_bahasa);
    update_text_bahasanya();
}

void sc_main_menu::fungsi_tombol_pilih_bahasa_inggris() { pilih_bahasa(0); }
void sc_main_menu::fungsi_tombol_pilih_bahasa_indonesia() { pilih_bahasa(1); }
void sc_main_menu::fungsi_tombol_pilih_bahasa_brazil() { pilih_bahasa(2); }

// --- links ---

void sc_main_menu::OpenURL(int link) {
    // Whether the browser opened is not the menu's business; the click sounds either way.
    const std::string_view url = links_.url_for(link);
    if (!url.empty()) engine().open_url(url);
    klik();
}

void sc_main_menu::fungsi_tombol_try_another_game(int link) { OpenURL(link); }
void sc_main_menu::fungsi_tombol_support_itch(int link) { OpenURL(link); }
void sc_main_menu::fungsi_tombol_support_youtube(int link) { OpenURL(link); }
void sc_main_menu::fungsi_tombol_support_ko_fi(int link) { OpenURL(link); }

// --- rating prompt ---

void sc_main_menu::fungsi_tombol_ok_rating() {
    Panel_minta_rating->set_active(false);
    store().set_int(saved::sudah_rating, 1);
    OpenURL(rating_link());
}

void sc_main_menu::fungsi_tombol_later_rating() {
    Panel_minta_rating->set_active(false);
    klik();
}

// --- reset ---

void sc_main_menu::fungsi_tombol_mau_reset() {
    klik();
    Panel_reset_data->set_active(true);
}

void sc_main_menu::fungsi_cancel_mau_reset() { Panel_reset_data->set_active(false); }

void sc_main_menu::fungsi_tombol_delete() {
    klik();
    start_sequence(proses_delete());
}

// As on a first start: the system's language when the game has it.
void sc_main_menu::buat_database() { saved::create_defaults(store(), engine().backend().preferred_locales()); }

Sequence sc_main_menu::proses_delete() {
    store().delete_all();
    co_await wait(0.5f);
    buat_database();
    co_await wait(0.5f);
    engine().load_scene("scene_menu_utama");
}

// --- leaving the menu ---

void sc_main_menu::fungsi_tombol_new_game() {
    klik();
    store().set_int(saved::lanjut, 0);
    cursor_for_game();
    start_sequence(proses_tombol_new_game());
}

Sequence sc_main_menu::proses_tombol_new_game() {
    fade_in_musik = false;
    fade_out_musik = true;
    Panel_hitam->set_active(true);
    anim_panel_hitam->set_integer("aksi", 1);
    co_await wait(3.0f);
    engine().load_scene("scene_game_utama");
}

void sc_main_menu::fungsi_tombol_try_another_ending() {
    klik();
    store().set_int(saved::lanjut, 1);
    cursor_for_game();
}

void sc_main_menu::fungsi_tombol_exit() {
    klik();
    engine().quit();
}

Sequence sc_main_menu::proses_ganti_scene() {
    co_await wait(1.0f);
    if (store().get_int(saved::id_dialog) == 3) engine().load_scene("Scene_luar_gedung");
}

}  // namespace kamar
