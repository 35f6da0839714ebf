#pragma once
// A small game scene for the story's tests: the labels, panels, sources and the partial staging
// objects the story scripts hold, wired as the real scene wires them, with a trace written to a
// temporary file so that checks read what a real run would report.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/saved_settings.h"
#include "frontend/setting_player.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadAim.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"
#include "player/FirstPersonController.h"
#include "story/sc_raycast.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_skenario.h"
#include "story/sc_isi_dialognya.h"
#include "story/sc_script_utama.h"
#include "tests/trace_lines.h"

namespace kamar::test {

// One line of the trace, with the fields the story's events carry.
struct Ev {
    double t = 0;
    long f = 0;
    std::string ev, obj, value, source, op, clip, key, param, rgba, name;
};

inline std::string json_field(const std::string& line, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    size_t at = line.find(k);
    if (at == std::string::npos) return "";
    at += k.size();
    if (line[at] == '"') {
        std::string out;
        for (size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                out += line[i] == 'n' ? '\n' : line[i];
            } else {
                out += line[i];
            }
        }
        return out;
    }
    size_t end = at;
    int depth = 0;
    while (end < line.size() && (depth > 0 || (line[end] != ',' && line[end] != '}'))) {
        if (line[end] == '[') ++depth;
        if (line[end] == ']') --depth;
        ++end;
    }
    return line.substr(at, end - at);
}

class StoryScene {
public:
    // `more` adds to the scene after the story's own content, each time the scene is built.
    using More = std::function<void(StoryScene&, Scene&)>;

    explicit StoryScene(DeviceKind device = DeviceKind::Desktop, int fps = 60, int id_bahasa = 0, More more = {})
        : backend(fps), engine(backend, store, EngineOptions{device, 1, 0, false}), more_(std::move(more)) {
        engine.trace().open(trace_file.path());
        saved::create_defaults(store);
        store.set_int(saved::id_bahasa, id_bahasa);
        engine.add_scene("scene_game_utama", [this](Scene& s) { build(s); });
        engine.add_scene("scene_menu_utama", [](Scene&) {});
        engine.load_scene_now("scene_game_utama");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // Runs whole frames until `s` more seconds of game time have passed.
    void seconds(double s) {
        const double until = engine.time().time + s - 1e-9;
        while (engine.time().time < until) engine.step();
    }
    double now() const { return engine.time().unscaled_time; }
    void hold(Key k, bool down = true) { engine.input().set_key(k, down); }
    void set_language(int id) { store.set_int(saved::id_bahasa, id); }

    std::vector<Ev> trace() const {
        std::vector<Ev> out;
        for (const std::string& line : trace_file.lines()) {
            Ev e;
            e.t = std::stod(json_field(line, "t"));
            e.f = std::stol(json_field(line, "f"));
            e.ev = json_field(line, "ev");
            e.obj = json_field(line, "obj");
            e.value = json_field(line, "value");
            e.source = json_field(line, "source");
            e.op = json_field(line, "op");
            e.clip = json_field(line, "clip");
            e.key = json_field(line, "key");
            e.param = json_field(line, "param");
            e.rgba = json_field(line, "rgba");
            e.name = json_field(line, "name");
            out.push_back(e);
        }
        return out;
    }
    // Events of one kind about one object (or source), oldest first.
    std::vector<Ev> events(const std::string& ev, const std::string& obj) const {
        std::vector<Ev> out;
        for (const Ev& e : trace())
            if (e.ev == ev && (e.obj == obj || e.source == obj || e.key == obj)) out.push_back(e);
        return out;
    }
    // The first event of a kind about an object with a value, after time `after`; t < 0 if none.
    Ev first(const std::string& ev, const std::string& obj, const std::string& value, double after = -1) const {
        for (const Ev& e : events(ev, obj))
            if (e.t > after + 1e-9 && (value.empty() || e.value == value || e.clip == value)) return e;
        Ev none;
        none.t = -1;
        return none;
    }

    testing::TraceFile trace_file;
    HeadlessBackend backend;
    SavedStore store;
    Engine engine;

    std::map<std::string, std::unique_ptr<AudioClip>> clips;
    std::map<std::string, MaterialRef> materials;
    Camera* camera_PC = nullptr;
    Camera* camera_HP = nullptr;

    sc_script_utama* utama = nullptr;
    sc_isi_dialognya* isi = nullptr;
    sc_raycast* ray = nullptr;
    sc_gerakan_ayah* ayah = nullptr;
    sc_skenario* skenario = nullptr;
    sc_gerakan_camera_cutscene* cutscene = nullptr;
    Button* next_button = nullptr;
    Button* back_button = nullptr;
    Button* answer_buttons[3] = {};
    Button* repeat_button = nullptr;
    GameObject* daddy = nullptr;
    GameObject* curtain = nullptr;
    setting_player* settings = nullptr;
    FirstPersonController* controller = nullptr;

    // The weights of Daddy's head-aim constraints, by aim target.
    std::vector<float> head_weights() const {
        std::vector<float> out;
        for (const HeadAim* aim : ayah->head_aim) out.push_back(aim->weight());
        return out;
    }
    // Daddy's face: the material in the body's first slot.
    std::string face() const { return ayah->mesh_body_ayah->materials()[0]->name; }
    // Whether the player's controls are handed to the player (looking on desktop, the touch
    // controls on handhelds).
    bool controls_on() const {
        return settings->id_perangkat == 0 ? settings->TouchScreen->active_self() : controller->RotationSpeed > 0;
    }

private:
    More more_;

    MaterialRef material(const std::string& name) {
        auto& m = materials[name];
        if (!m) m = std::make_shared<Material>(name);
        return m;
    }

    AudioClip* clip(const std::string& name, double length = 2.0) {
        auto& c = clips[name];
        if (!c) c = std::make_unique<AudioClip>(name, length);
        return c.get();
    }

    void build(Scene& s) {
        auto obj = [&](const char* name, GameObject* parent = nullptr) { return &s.create(name, parent); };
        auto label = [&](const char* name, GameObject* parent = nullptr) { return &obj(name, parent)->add<Label>(); };
        auto source = [&](const char* name) { return &obj(name)->add<AudioSource>(); };
        auto anim = [&](const char* name) { return &obj(name)->add<Animator>(); };

        GameObject& story = s.create("story");
        utama = &story.add<sc_script_utama>();
        GameObject& script = s.create("dialog_script");
        isi = &script.add<sc_isi_dialognya>();
        GameObject& raycast = s.create("raycast");
        ray = &raycast.add<sc_raycast>();
        // The ray's own opening and per-frame look have their own tests; here only the
        // operations the story calls run, so the story's trace is the story's alone.
        ray->set_enabled(false);
        daddy = obj("ayah");
        daddy->set_tag("dialog");
        ayah = &daddy->add<sc_gerakan_ayah>();
        ayah->anim_cc_ayah = &daddy->add<Animator>();
        // His rig's head-aim constraints, one per aim target; no bones: only the weights count here.
        for (int i = 0; i < 4; ++i) ayah->head_aim.push_back(&ayah->anim_cc_ayah->add_head_aim(nullptr, nullptr));
        curtain = obj("Cube_pemuncul_ayah");
        GameObject& staging = s.create("skenario");
        skenario = &staging.add<sc_skenario>();
        GameObject* cutscene_camera = obj("camera_cutscene");
        cutscene = &cutscene_camera->add<sc_gerakan_camera_cutscene>();
        camera_PC = &obj("Camera_PC")->add<Camera>();
        camera_HP = &obj("Camera_HP")->add<Camera>();
        cutscene->Camera_PC = camera_PC;
        cutscene->Camera_HP = camera_HP;
        cutscene->Camera_cutscene = &cutscene_camera->add<Camera>();

        // The main script's scene content.
        auto& u = *utama;
        u.Text_nama_orang = label("Text_nama_orang");
        u.Text_dialognya = label("Text_dialognya");
        u.Text_next_dialog = label("Text_next_dialog");
        u.Text_pertanyaan = label("Text_pertanyaan");
        u.Text_replay = label("Text_replay");
        u.Text_pilihan_A = label("Text_pilihan_A");
        u.Text_pilihan_B = label("Text_pilihan_B");
        u.Text_pilihan_C = label("Text_pilihan_C");
        u.Text_pesan_game_over = label("Text_pesan_game_over");
        u.Text_game_over = label("Text_game_over");
        u.text_quote = label("text_quote");
        u.text_terjemahan_video = label("text_terjemahan_video");
        u.Text_panel_hitam = label("Text_panel_hitam");
        u.Text_panel_hitam->set_text("(date)");
        u.Panel_dialog = obj("Panel_dialog");
        u.Button_next_dialog = obj("Button_next_dialog");
        next_button = &u.Button_next_dialog->add<Button>();
        next_button->on_click = [this] { utama->fungsi_button_next_dialog(); };
        u.Panel_pilihan_jawaban = obj("Panel_pilihan_jawaban");
        u.tombol2x_jawab = obj("tombol2x_jawab", u.Panel_pilihan_jawaban);
        const char* button_names[3] = {"Button_pilihan_A", "Button_pilihan_B", "Button_pilihan_C"};
        const char* button_labels[3] = {"Text_button_pilihan_A", "Text_button_pilihan_B", "Text_button_pilihan_C"};
        Label** button_label_fields[3] = {&u.Text_button_pilihan_A, &u.Text_button_pilihan_B, &u.Text_button_pilihan_C};
        for (int i = 0; i < 3; ++i) {
            GameObject* b = obj(button_names[i], u.tombol2x_jawab);
            answer_buttons[i] = &b->add<Button>();
            answer_buttons[i]->on_click = [this, i] { utama->fungsi_tombol_jawab(i + 1); };
            *button_label_fields[i] = label(button_labels[i], b);
        }
        GameObject* repeat = obj("Button_repeat", u.tombol2x_jawab);
        repeat_button = &repeat->add<Button>();
        repeat_button->on_click = [this] { utama->fungsi_tombol_repeat(); };
        u.Text_button_repeat = label("Text_button_repeat", repeat);
        u.panel_hitam = obj("panel_hitam");
        u.text_back_to_menu = obj("text_back_to_menu");
        u.Button_back_to_menu = obj("Button_back_to_menu");
        back_button = &u.Button_back_to_menu->add<Button>();
        back_button->on_click = [this] { utama->fungsi_tombol_balik_ke_main_menu_game_over(); };
        u.panel_putih = obj("panel_putih");
        u.layar_video = obj("layar_video");
        u.Panel_game_over_pesan = obj("Panel_game_over_pesan");
        u.Image_border_text = obj("Image_border_text");
        u.crosshair = obj("crosshair");
        u.camera_cutscene = cutscene_camera;
        u.audio_ss_suara_efek_singkat = source("audio_ss_suara_efek_singkat");
        u.suara_klik = clip("suara_klik", 0.1);
        u.sc_Isi_Dialognya = isi;
        u.sc_Raycast = ray;
        u.sc_Gerakan_Ayah = ayah;
        u.sc_Skenario = skenario;
        u.sc_Gerakan_Camera_Cutscene = cutscene;
        u.audio_ss_tebak_suara = source("audio_ss_tebak_suara");
        u.clip_suara_tebak_1 = clip("clip_suara_tebak_1");
        u.clip_suara_tebak_2 = clip("clip_suara_tebak_2");
        u.clip_suara_tebak_3 = clip("clip_suara_tebak_3");
        u.suara_serangan_1 = clip("suara_serangan_1", 10);
        u.suara_serangan_2 = clip("suara_serangan_2", 10);
        u.suara_pesawat = clip("suara_pesawat");
        u.suara_bom = clip("suara_bom");
        u.videoPlayer = &u.layar_video->add<VideoPlayer>();
        u.videoPlayer->clip = "video/ending.webm";
        u.videoPlayer->expected_length = 25;
        u.anim_cc_panel_hitam = anim("anim_cc_panel_hitam");
        u.anim_cc_Text_pesan_game_over = anim("anim_cc_Text_pesan_game_over");
        u.camera_PC = camera_PC;
        u.camera_HP = camera_HP;

        // The dialog script's.
        auto& d = *isi;
        d.sc_Skenario = skenario;
        d.sc_Script_Utama = utama;
        d.sc_Gerakan_Ayah = ayah;
        d.sc_Gerakan_Camera_Cutscene = cutscene;
        d.sc_Raycast = ray;
        d.audio_ss_musik = source("audio_ss_musik");
        d.audio_ss_musik->loop = true;
        d.audio_ss_singkat = source("audio_ss_singkat");
        for (auto [field, name] : std::initializer_list<std::pair<AudioClip* sc_isi_dialognya::*, const char*>>{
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
                 {&sc_isi_dialognya::musik_sedih_1, "musik_sedih_1"}})
            d.*field = clip(name, 60);
        d.camera_cutscene = cutscene_camera;
        d.time_peralpa = 0.0f;

        // The interaction ray's display and what it reaches.
        ray->text_e_to_intract = label("text_e_to_intract");
        ray->nama_interaksinya = label("nama_interaksinya");
        ray->Text_komentar = label("Text_komentar");
        ray->crosshair = u.crosshair;
        ray->Button_interact = obj("Button_interact");
        ray->sc_Script_Utama = utama;
        ray->sc_Skenario = skenario;
        ray->sc_Gerakan_Ayah = ayah;
        ray->sc_Isi_Dialognya = isi;
        ray->Text_panel_hitam = u.Text_panel_hitam;
        ray->panel_hitam = u.panel_hitam;
        ray->anim_cc_panel_hitam = u.anim_cc_panel_hitam;
        ray->bg_progressbar = obj("bg_progressbar");
        ray->image_progressbar = obj("image_progressbar");
        ray->benda_pemnuncul = {curtain};
        // The player rig's scripts sit on an inactive object: only the operations the story
        // reaches through the ray are used.
        GameObject* rig = obj("player_rig");
        rig->set_active(false);
        settings = &rig->add<setting_player>();
        settings->id_perangkat = engine.device_kind() == DeviceKind::Handheld ? 0 : 1;
        settings->TouchScreen = obj("TouchScreen");
        settings->analog = obj("analog");
        settings->Button_run = obj("Button_run");
        controller = &rig->add<FirstPersonController>();
        controller->kec_mousenya = 2.0f;
        ray->setting_Player = settings;
        ray->personController = controller;

        // Daddy and the scenario events.
        ayah->lok_1 = obj("lok_1");
        ayah->lok_2 = obj("lok_2");
        ayah->lok_3 = obj("lok_3");
        ayah->lok_4 = obj("lok_4");
        ayah->arah_lihat_duduk = obj("arah_lihat_duduk");
        ayah->sc_Raycast = ray;
        ayah->mesh_body_ayah = &daddy->add<MeshRenderer>();
        ayah->mesh_body_ayah->set_materials({material("mat_ayah_gelap"), material("mat_baju")});
        ayah->mat_ayah_nyala = material("mat_ayah_nyala");
        ayah->mat_ayah_mulut_buka = material("mat_ayah_mulut_buka");
        ayah->mat_mulut_senyum = material("mat_mulut_senyum");
        ayah->mat_mulut_ketawa = material("mat_mulut_ketawa");
        skenario->ayah = daddy;
        skenario->Cube_pemuncul_cahaya_1 = obj("Cube_pemuncul_cahaya_1");
        skenario->Panel_putih = u.panel_putih;
        skenario->anim_cc_cahaya = anim("anim_cc_cahaya");
        skenario->anim_cc_pintu = anim("anim_cc_pintu");
        skenario->anim_cc_panel_putih = anim("anim_cc_panel_putih");
        skenario->sc_Gerakan_Ayah = ayah;
        cutscene->ayah = obj("target_ayah");
        cutscene->ayah_bawah = obj("target_ayah_bawah");
        cutscene->Sphere_titik_kena_raycast = obj("Sphere_titik_kena_raycast");
        ray->Sphere_titik_kena_raycast = cutscene->Sphere_titik_kena_raycast;
        cutscene->audio_ss_singkat = d.audio_ss_singkat;
        cutscene->suara_stop = clip("suara_stop", 1);
        if (more_) more_(*this, s);
    }
};

// Opens a dialog as the interaction ray or the quiz would.
inline void open_dialog(StoryScene& s, int id_dialog) {
    s.isi->id_dialog = id_dialog;
    s.isi->dialog_ke = 0;
    s.utama->munculkan_dialognya();
}

}  // namespace kamar::test
