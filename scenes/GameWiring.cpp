/*
 * Connects the parts built elsewhere: each function takes one script or component from GameParts
 * and fills its fields with the objects, sounds and other scripts it works with, and gives the
 * buttons their actions. Every part a function reads must therefore have been built before it is
 * called. The scripts point at one another, which is why this is done after all of them exist and
 * not while each is made. Many screens, such as the black panel, go to several scripts at once, so
 * a replaced object has to be changed in each place.
 */
#include "scenes/GameWiring.h"

#include <initializer_list>

#include "frontend/OptionSettings.h"
#include "frontend/setting_player.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/CharacterControl.h"
#include "player/MobileInput.h"
#include "platform/Engine.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "common/SavedSettings.h"
#include "scenes/TextSizeLayout.h"
#include "scenes/TouchControlsGiveWay.h"
#include "scenes/VideoScreenFit.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilders.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_skenario.h"
#include "story/sc_isi_dialognya.h"
#include "story/sc_raycast.h"
#include "story/DialogHistory.h"
#include "story/DragScroll.h"
#include "story/sc_script_utama.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {

// The scripts name their clip and picture fields as the game named the clips and pictures:
// each field gets the one of its own name, in the order given.
template <class Script, class Value>
struct OfItsName {
    // A pointer to member: it says which field of the script to fill without needing a script
    // object yet.
    Value Script::*field;
    const char* name;
};

// For the entry {&sc_script_utama::suara_klik, "suara_klik"} this does script.suara_klik =
// c.clip("suara_klik"). The compiler checks the field but not the string, so a renamed clip has to
// be changed in the string by hand.
template <class Script>
void give_clips(Script& script, SceneContent& c, std::initializer_list<OfItsName<Script, AudioClip*>> clips) {
    for (const auto& [field, name] : clips) script.*field = c.clip(name);
}

// The same for materials, which come from textured() instead of clip().
template <class Script>
void give_pictures(Script& script, SceneContent& c, std::initializer_list<OfItsName<Script, MaterialRef>> pictures) {
    for (const auto& [field, name] : pictures) script.*field = c.textured(name);
}

}  // namespace

// Fills the main script and gives the dialog, quiz and ending buttons their actions. It needs the
// dialog box, the quiz, the ending screens, the video screen, the cameras and the sounds, and the
// scripts it talks to.
void wire_main_script(GameParts& p, SceneContent& c) {
    sc_script_utama& utama = *p.utama;
    utama.Text_nama_orang = p.dialog.Text_nama_orang;
    utama.Text_dialognya = p.dialog.Text_dialognya;
    utama.Text_next_dialog = p.dialog.Text_next_dialog;
    utama.Panel_dialog = p.dialog.Panel_dialog;
    utama.Button_next_dialog = p.dialog.Button_next_dialog;
    utama.Text_pertanyaan = p.quiz.Text_pertanyaan;
    utama.Text_replay = p.quiz.Text_replay;
    // The quiz keeps its answers in arrays and the script in fields lettered A to C, so index 0 is
    // A, 1 is B and 2 is C.
    utama.Text_pilihan_A = p.quiz.Text_pilihan[0];
    utama.Text_pilihan_B = p.quiz.Text_pilihan[1];
    utama.Text_pilihan_C = p.quiz.Text_pilihan[2];
    utama.Text_button_pilihan_A = p.quiz.Text_button_pilihan[0];
    utama.Text_button_pilihan_B = p.quiz.Text_button_pilihan[1];
    utama.Text_button_pilihan_C = p.quiz.Text_button_pilihan[2];
    utama.Text_button_repeat = p.quiz.Text_button_repeat;
    utama.Panel_pilihan_jawaban = p.quiz.Panel_pilihan_jawaban;
    utama.tombol2x_jawab = p.quiz.tombol2x_jawab;
    utama.Text_pesan_game_over = p.ending.Text_pesan_game_over;
    utama.Text_game_over = p.ending.Text_game_over;
    utama.text_quote = p.ending.text_quote;
    utama.text_terjemahan_video = p.ending.text_terjemahan_video;
    utama.Text_panel_hitam = p.ending.Text_panel_hitam;
    utama.panel_hitam = p.ending.panel_hitam;
    utama.text_back_to_menu = p.ending.text_back_to_menu;
    utama.Button_back_to_menu = p.ending.Button_back_to_menu;
    utama.panel_putih = p.ending.panel_putih;
    utama.Panel_game_over_pesan = p.ending.Panel_game_over_pesan;
    utama.Image_border_text = p.ending.Image_border_text;
    utama.anim_cc_panel_hitam = p.ending.anim_cc_panel_hitam;
    utama.anim_cc_Text_pesan_game_over = p.ending.anim_cc_Text_pesan_game_over;
    utama.layar_video = p.screen.layar_video;
    utama.videoPlayer = p.screen.video;
    utama.crosshair = p.hud.crosshair;
    utama.camera_cutscene = p.cutscene.camera_cutscene;
    utama.camera_PC = p.rigs.camera_PC;
    utama.camera_HP = p.rigs.camera_HP;
    utama.audio_ss_suara_efek_singkat = p.sounds.audio_ss_suara_efek_singkat;
    utama.audio_ss_tebak_suara = p.sounds.audio_ss_tebak_suara;
    give_clips(utama, c, {
        {&sc_script_utama::suara_klik, "suara_klik"},
        {&sc_script_utama::clip_suara_tebak_1, "clip_suara_tebak_1"},
        {&sc_script_utama::clip_suara_tebak_2, "clip_suara_tebak_2"},
        {&sc_script_utama::clip_suara_tebak_3, "clip_suara_tebak_3"},
        {&sc_script_utama::suara_serangan_1, "suara_serangan_1"},
        {&sc_script_utama::suara_serangan_2, "suara_serangan_2"},
        {&sc_script_utama::suara_pesawat, "suara_pesawat"},
        {&sc_script_utama::suara_bom, "suara_bom"},
    });
    utama.sc_Isi_Dialognya = p.isi;
    utama.sc_Raycast = p.ray.ray;
    utama.sc_Gerakan_Ayah = p.ayah;
    utama.sc_Skenario = p.skenario;
    utama.sc_Gerakan_Camera_Cutscene = p.cutscene.cutscene;

    // The handlers copy this pointer and not `p`, so they do not depend on GameParts once the
    // wiring is done. The script itself has to outlive the buttons.
    sc_script_utama* u = p.utama;
    // The button and the box call different functions of the script, so a change to one way on
    // does not reach the other.
    p.dialog.next->on_click = [u] { u->fungsi_button_next_dialog(); };
    p.dialog.tap->on_click = [u] { u->tekan_next(); };
    // Counted from 1 here: the first button calls fungsi_tombol_jawab(1). The hint answers below
    // count from 0, and the first of them calls jawab_pilihan(0). The two numberings must not be
    // mixed.
    for (int i = 0; i < 3; ++i) p.quiz.answer[i]->on_click = [u, i] { u->fungsi_tombol_jawab(i + 1); };
    p.quiz.repeat->on_click = [u] { u->fungsi_tombol_repeat(); };
    for (int i = 0; i < 3; ++i) p.quiz.hint_answer[i]->on_click = [u, i] { u->jawab_pilihan(i); };
    // The repeat hint runs the same function as the repeat button.
    p.quiz.hint_repeat->on_click = [u] { u->fungsi_tombol_repeat(); };
    p.ending.back->on_click = [u] { u->fungsi_tombol_balik_ke_main_menu_game_over(); };
}

// Joins the history to widgets that live in three places: its own panel, the key hint in the
// dialog box and the button among the touch controls. The main script is given the history too, so
// the two have to exist together.
void wire_dialog_history(GameParts& p) {
    DialogHistory& h = *p.riwayat;
    h.panel_riwayat = p.history.panel_riwayat;
    h.Text_judul_riwayat = p.history.Text_judul_riwayat;
    h.Text_petunjuk_riwayat = p.dialog.Text_petunjuk_riwayat;
    h.Text_riwayat_kosong = p.history.Text_riwayat_kosong;
    h.Text_tutup_riwayat = p.history.Text_tutup_riwayat;
    h.Button_riwayat = p.touch.Button_riwayat;
    h.Text_button_riwayat = p.touch.Text_button_riwayat;
    h.daftar = p.history.daftar;
    h.penggeser = p.history.penggeser;
    h.rows = p.history.rows;
    h.setting_Player = p.settings;
    p.utama->riwayat = &h;
    DialogHistory* rw = &h;
    p.touch.history->on_click = [rw] { rw->open(); };
    p.history.close->on_click = [rw] { rw->close(); };
    // The drag area only reports how far it was dragged up; the history decides what that does to
    // the list.
    p.history.drag->on_drag_up = [rw](float up) { rw->drag(up); };
    // Before the scene is live, so that a story's trace is what it was without it.
    Engine& engine = p.history.panel_riwayat->scene().engine();
    // The device decides which way in is offered: a handheld shows the button and hides the key
    // hint, other devices the reverse.
    const bool handheld = engine.device_kind() == DeviceKind::Handheld;
    p.history.panel_riwayat->set_active(false);
    p.touch.Button_riwayat->set_active(handheld);
    p.dialog.Text_petunjuk_riwayat->game_object().set_active(!handheld);
    // The language is read from the store at this moment, so the saved setting must be in the
    // store before this call.
    h.set_texts(StoryTexts::shared(engine), engine.store().get_int(saved::id_bahasa));
}

// Gives the text size layout what it resizes: the dialog box with its name and line, and the
// video's subtitles. The subtitles come with the screen's fit, which places the frame they stand
// in.
void size_dialog_text(GameParts& p) {
    TextSizeLayout& sizes = p.canvas.object->add<TextSizeLayout>();
    sizes.panel = &rect_of(*p.dialog.Panel_dialog);
    sizes.name = p.dialog.Text_nama_orang;
    sizes.line = p.dialog.Text_dialognya;
    sizes.fit = p.screen.fit;
    sizes.subtitles = p.ending.text_terjemahan_video;
}

// Connects the dialog script to the scripts and the camera it directs and to the two sources it
// plays on: one for music, one for laughs.
void wire_dialog_script(GameParts& p, SceneContent& c) {
    sc_isi_dialognya& isi = *p.isi;
    isi.sc_Skenario = p.skenario;
    isi.sc_Script_Utama = p.utama;
    isi.sc_Gerakan_Ayah = p.ayah;
    isi.sc_Gerakan_Camera_Cutscene = p.cutscene.cutscene;
    isi.sc_Raycast = p.ray.ray;
    isi.camera_cutscene = p.cutscene.camera_cutscene;
    isi.audio_ss_musik = p.sounds.audio_ss_musik;
    isi.audio_ss_singkat = p.sounds.audio_ss_singkat;
    give_clips(isi, c, {
        {&sc_isi_dialognya::suara_suasana_tegang_1, "suara_suasana_tegang_1"},
        {&sc_isi_dialognya::suara_suasana_tenang_1, "suara_suasana_tenang_1"},
        {&sc_isi_dialognya::suara_ketawa_anak_1, "suara_ketawa_anak_1"},
        {&sc_isi_dialognya::suara_ketawa_anak_2, "suara_ketawa_anak_2"},
        {&sc_isi_dialognya::suara_ketawa_anak_3, "suara_ketawa_anak_3"},
        {&sc_isi_dialognya::suara_ketawa_anak_4, "suara_ketawa_anak_4"},
        {&sc_isi_dialognya::suara_ketawa_ayah_1, "suara_ketawa_ayah_1"},
        {&sc_isi_dialognya::suara_ketawa_ayah_2, "suara_ketawa_ayah_2"},
        {&sc_isi_dialognya::suara_ketawa_ayah_3, "suara_ketawa_ayah_3"},
        {&sc_isi_dialognya::musik_tegang_1, "musik_tegang_1"},
        {&sc_isi_dialognya::musik_sedih_2, "musik_sedih_2"},
        {&sc_isi_dialognya::musik_sedih_1, "musik_sedih_1"},
    });
    // One fade step every 20 ms: about four seconds from silence to full.
    isi.time_peralpa = 0.02f;
    // Timer and volume start together at zero, so the first music rises from silence.
    isi.timer_musik = 0.0f;
    isi.volume_musik = 0.0f;
}

// Gives the interaction ray the prompts it writes, the controls it works with and the things it
// can meet. It also holds the loading bar and the black panel with its date, which it shares with
// the main script.
void wire_interaction_ray(GameParts& p) {
    sc_raycast& ray = *p.ray.ray;
    ray.text_e_to_intract = p.hud.text_e_to_intract;
    ray.nama_interaksinya = p.hud.nama_interaksinya;
    ray.Text_komentar = p.hud.Text_komentar;
    ray.crosshair = p.hud.crosshair;
    ray.Sphere_titik_kena_raycast = p.ray.Sphere_titik_kena_raycast;
    ray.personController = p.rigs.fpc;
    ray.Button_interact = p.touch.Button_interact;
    ray.sc_JoyStick = p.touch.stick;
    ray.setting_Player = p.settings;
    ray.maxDistance = 6.0f;  // across the room to the doorway
    ray.Text_panel_hitam = p.ending.Text_panel_hitam;
    ray.panel_hitam = p.ending.panel_hitam;
    ray.anim_cc_panel_hitam = p.ending.anim_cc_panel_hitam;
    ray.bg_progressbar = p.bar.bg_progressbar;
    ray.image_progressbar = p.bar.image_progressbar;
    // What the room has of the keepsakes and the trigger that brings Daddy.
    ray.benda_komentar.clear();
    // A keepsake the room does not have is null and is left out, so the list holds real objects
    // only. Clearing it first keeps a second call from listing them twice.
    for (GameObject* keepsake :
         {p.room.boneka_beruang, p.room.boneka_kelinci, p.room.gambar_1, p.room.gambar_2, p.room.gambar_3})
        if (keepsake) ray.benda_komentar.push_back(keepsake);
    ray.benda_pemnuncul.clear();
    // With no such object in the room the list stays empty.
    if (p.room.Cube_pemuncul_ayah) ray.benda_pemnuncul.push_back(p.room.Cube_pemuncul_ayah);
    ray.sc_Script_Utama = p.utama;
    ray.sc_Skenario = p.skenario;
    ray.sc_Gerakan_Ayah = p.ayah;
    ray.sc_Isi_Dialognya = p.isi;
}

// Leads the thumbs' controls to the scripts that act on them: stick and touch field to the
// handheld player, interact to the ray, pause to the settings.
void wire_touch_controls(GameParts& p) {
    p.rigs.mobile->joyStick = p.touch.stick;
    p.rigs.mobile->TouchField = p.touch.touch_field;
    CharacterControl* cc = p.rigs.cc;
    // Running lasts as long as the button is held: the press starts it and the release goes back
    // to walking. Both handlers are needed, or she would keep running.
    p.touch.run->on_press = [cc] { cc->sedang_lari(); };
    p.touch.run->on_release = [cc] { cc->sedang_jalan(); };
    sc_raycast* ray = p.ray.ray;
    p.touch.interact->on_click = [ray] { ray->aksi_interactnya(); };
    setting_player* sp = p.settings;
    p.touch.pause->on_click = [sp] { sp->fungsi_tombol_pause(); };
}

// Gives the settings script both player rigs, desktop and handheld, along with the touch controls
// and the pause menu, so that it can set up the one the device calls for.
void wire_device_setup(GameParts& p, SceneContent& c) {
    setting_player& settings = *p.settings;
    settings.TouchScreen = p.touch.TouchScreen;
    settings.analog = p.touch.analog;
    settings.Button_run = p.touch.Button_run;
    settings.Button_pause = p.touch.Button_pause;
    settings.PlayerGame_PC = p.rigs.PlayerGame_PC;
    settings.PlayerGame_HP = p.rigs.PlayerGame_HP;
    // The rigs have Camera_HP and camera_HP, and the same pair for PC, as separate members. This
    // script takes the capitalised ones; the main script and the cutscene take the others.
    settings.Camera_HP = p.rigs.Camera_HP;
    settings.Camera_PC = p.rigs.Camera_PC;
    settings.characterController = p.rigs.pc_body;
    settings.firstPersonInputs = p.rigs.pc_inputs;
    settings.personController = p.rigs.fpc;
    settings.characterControl = p.rigs.cc;
    settings.raycastnya = p.ray.raycastnya;
    settings.panel_pause = p.pause.panel_pause;
    settings.panel_pengaturan = p.pause.panel_pengaturan;
    settings.panel_game_over = p.pause.panel_game_over;
    settings.panel_hitam_animasi = p.pause.panel_hitam_animasi;
    settings.slider = p.pause.slider;
    settings.Text_sensitivity_value = p.pause.Text_sensitivity_value;
    // The same field name means another source in each script: here it is the one for clicks, in
    // the dialog script and the cutscene the one for laughs, and in Daddy's script the one he
    // carries.
    settings.audio_ss_singkat = p.sounds.audio_ss_suara_efek_singkat;
    settings.audio_ss_panjang = p.sounds.audio_ss_musik;
    // The music is not in this list, as it has its own field above; neither are the night and
    // Daddy's lamp switch.
    settings.audio_sourcenya = {p.sounds.audio_ss_tebak_suara, p.sounds.audio_ss_singkat,
                                p.sounds.audio_ss_suara_efek_singkat};
    settings.suara_klik = c.clip("suara_klik");

    setting_player* sp = p.settings;
    p.pause.reset_sensitivity->on_click = [sp] { sp->fungsi_tombol_reset_sensitivity(); };
    p.pause.resume->on_click = [sp] { sp->fungsi_tombol_back_pause_menu(); };
    p.pause.to_main_menu->on_click = [sp] { sp->fungsi_tombol_ke_main_menu(); };
}

// Completes the fit begun in build_video_screen, which could not do it itself because the ending
// screens and the canvas are not among its arguments. The fit gets the frame's rectangle and not
// the label's: the label is the frame's child and goes along with it.
void wire_video_screen(GameParts& p) {
    p.screen.fit->subtitles = &rect_of(*p.ending.Image_border_text);
    p.screen.fit->canvas = p.canvas.canvas;
}

// Sets up three separate rules on the canvas, each with a list of controls and the screens they
// give way to. `view` is the layer that carries the play view's HUD.
void make_touch_controls_give_way(GameParts& p, GameObject& view) {
    // The controls for moving and interacting give way to all four ending screens, as there is
    // nothing to walk to under them.
    TouchControlsGiveWay& thumbs = p.canvas.object->add<TouchControlsGiveWay>();
    thumbs.controls = {p.touch.analog, p.touch.Button_run, p.touch.Button_interact};
    thumbs.screens = {p.ending.panel_putih, p.screen.layar_video, p.ending.panel_hitam,
                      p.ending.Panel_game_over_pesan};
    // The video shows alone; over the closing messages pause is still the way out.
    TouchControlsGiveWay& corner = p.canvas.object->add<TouchControlsGiveWay>();
    corner.controls = {p.touch.Button_pause, p.touch.Button_riwayat};
    corner.screens = {p.ending.panel_putih, p.screen.layar_video};
    // Here the whole layer is the control, so the HUD goes and returns as one under the pause,
    // settings and history panels. Those panels must not be children of the layer, or they would
    // vanish with it.
    TouchControlsGiveWay& covered = p.canvas.object->add<TouchControlsGiveWay>();
    covered.controls = {&view};
    covered.screens = {p.pause.panel_pause, p.pause.panel_pengaturan, p.history.panel_riwayat};
}

// Gives Daddy's script his body, the points he walks to, the pictures of his face and the lamp he
// lights.
void wire_daddy(GameParts& p, SceneContent& c) {
    sc_gerakan_ayah& ayah = *p.ayah;
    ayah.anim_cc_ayah = p.daddy.anim_cc_ayah;
    ayah.mesh_body_ayah = p.daddy.mesh_body_ayah;
    // The array counts from 0 and the fields from 1, so lok[0] is lok_1.
    ayah.lok_1 = p.walk.lok[0];
    ayah.lok_2 = p.walk.lok[1];
    ayah.lok_3 = p.walk.lok[2];
    ayah.lok_4 = p.walk.lok[3];
    ayah.arah_lihat_duduk = p.walk.arah_lihat_duduk;
    give_pictures(ayah, c, {
        {&sc_gerakan_ayah::mat_ayah_nyala, "mat_ayah_nyala"},
        {&sc_gerakan_ayah::mat_ayah_mulut_buka, "mat_ayah_mulut_buka"},
        {&sc_gerakan_ayah::mat_mulut_senyum, "mat_mulut_senyum"},
        {&sc_gerakan_ayah::mat_mulut_ketawa, "mat_mulut_ketawa"},
    });
    ayah.sc_Raycast = p.ray.ray;
    ayah.sc_Matiin_Lampu_Baked = p.baked;
    ayah.mesh_lampu = p.room.mesh_lampu;
    // Unlit, so that the lit lamp looks bright by itself and not by the light that falls on it.
    ayah.mat_lampu_nyala = c.textured("mat_lampu_nyala", "Unlit");
    ayah.audio_ss_singkat = p.sounds.audio_ss_singkat_ayah;
    ayah.suara_lampu = c.clip("suara_lampu");
    // His walking speed, set apart from speed_nengok below, which is for turning.
    ayah.speed = 1.1f;
    ayah.speed_nengok = 4.0f;
}

// Gives the scenario script what it sets in motion: Daddy, the light, the door and the white
// flash. The flash panel comes with its own Animator, since both the object and its steps are
// needed to show it.
void wire_scenario(GameParts& p) {
    sc_skenario& skenario = *p.skenario;
    skenario.ayah = p.daddy.ayah;
    skenario.sc_Gerakan_Ayah = p.ayah;
    skenario.Cube_pemuncul_cahaya_1 = p.room.Cube_pemuncul_cahaya_1;
    skenario.anim_cc_cahaya = p.room.anim_cc_cahaya;
    skenario.anim_cc_pintu = p.room.anim_cc_pintu;
    skenario.Panel_putih = p.ending.panel_putih;
    skenario.anim_cc_panel_putih = p.ending.anim_cc_panel_putih;
}

// Gives the cutscene the two player cameras it cuts from, its own camera, and the targets on Daddy
// it turns to.
void wire_cutscene(GameParts& p, SceneContent& c) {
    sc_gerakan_camera_cutscene& cutscene = *p.cutscene.cutscene;
    // From the lower-case members of the rigs, although the field is capitalised; the capitalised
    // members are for the settings script.
    cutscene.Camera_PC = p.rigs.camera_PC;
    cutscene.Camera_HP = p.rigs.camera_HP;
    cutscene.Camera_cutscene = p.cutscene.camera;
    // The same effect object that build_cutscene_camera put on this camera, so the shake and the
    // split colours go together.
    cutscene.warna_goyang = p.cutscene.shift;
    cutscene.ayah = p.daddy.target_ayah;
    cutscene.ayah_bawah = p.daddy.target_ayah_bawah;
    cutscene.Sphere_titik_kena_raycast = p.ray.Sphere_titik_kena_raycast;
    cutscene.audio_ss_singkat = p.sounds.audio_ss_singkat;
    cutscene.suara_stop = c.clip("suara_stop");
    cutscene.speed_nengok = 5.0f;
    // A film's framing of a grown man by a child: from her eye height, level (a little down on
    // a tall screen), stepping back from him rather than looking up at him. So neither tilt of
    // the staging is wanted here.
    cutscene.wajah_ayah = p.daddy.target_ayah;
    // Zero turns off the tilt up and the tilt down; the turn towards him keeps its speed of 5 from
    // above.
    cutscene.speed_nengok_atas = 0;
    cutscene.speed_nengok_bawah = 0;
}

// Adds the targets Daddy's head can be aimed at, one constraint for each. They are appended
// without clearing, so this is to be called once, and the room must have both the door and the
// trigger object.
void aim_daddys_head(GameParts& p, GameObject& girl) {
    // The order counts, because the script knows the constraints by their place in the list. The
    // girl stands in it twice, so places 0 and 1 both look at her, 2 at the door and 3 at the
    // trigger.
    for (GameObject* t : {&girl, &girl, p.room.pintu, p.room.Cube_pemuncul_ayah})
        p.ayah->head_aim.push_back(&aim_head_at(p.daddy, *t));
}

}  // namespace kamar
