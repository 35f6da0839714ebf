#pragma once
// A small game scene for the story's tests: the story's UI built and every script wired by the
// game scene's own builders and wiring, with stand-ins for the room, Daddy's figure and the
// player rigs, and a trace written to a temporary file so that checks read what a real run would
// report.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/SavedSettings.h"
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
#include "scenes/GameWiring.h"
#include "scenes/SceneContent.h"
#include "tests/stand_in_content.h"
#include "tests/trace_lines.h"

namespace kamar::testing {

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

    void build(Scene& s) {
        auto obj = [&](const char* name, GameObject* parent = nullptr) { return &s.create(name, parent); };
        auto source = [&](const char* name) { return &obj(name)->add<AudioSource>(); };
        auto anim = [&](const char* name) { return &obj(name)->add<Animator>(); };

        // Clips as long as the waits on them need: short clicks, long attacks, music that
        // outlasts any test.
        std::map<std::string, double> lengths = {
            {"suara_klik", 0.1}, {"suara_serangan_1", 10}, {"suara_serangan_2", 10}, {"suara_stop", 1}};
        for (const char* name : {"suara_suasana_tegang_1", "suara_suasana_tenang_1", "suara_ketawa_anak_1",
                                 "suara_ketawa_anak_2", "suara_ketawa_anak_3", "suara_ketawa_anak_4",
                                 "suara_ketawa_ayah_1", "suara_ketawa_ayah_2", "suara_ketawa_ayah_3", "musik_tegang_1",
                                 "musik_sedih_2", "musik_sedih_1"})
            lengths[name] = 60;
        SceneContent& content = testing::stand_in_content(s, lengths);

        // The story's scripts and the staging they drive, as stand-ins where the room, Daddy's
        // figure and the player rigs would be.
        GameParts p;
        p.utama = &s.create("story").add<sc_script_utama>();
        p.isi = &s.create("dialog_script").add<sc_isi_dialognya>();
        p.ray.raycastnya = &s.create("raycast");
        p.ray.ray = &p.ray.raycastnya->add<sc_raycast>();
        p.ray.Sphere_titik_kena_raycast = obj("Sphere_titik_kena_raycast");
        // The ray's own opening and per-frame look have their own tests; here only the
        // operations the story calls run, so the story's trace is the story's alone.
        p.ray.ray->set_enabled(false);
        daddy = obj("ayah");
        daddy->set_tag("dialog");
        p.daddy.ayah = daddy;
        p.ayah = &daddy->add<sc_gerakan_ayah>();
        p.daddy.anim_cc_ayah = &daddy->add<Animator>();
        // His rig's head-aim constraints, one per aim target; no bones: only the weights count here.
        for (int i = 0; i < 4; ++i) p.ayah->head_aim.push_back(&p.daddy.anim_cc_ayah->add_head_aim(nullptr, nullptr));
        p.daddy.mesh_body_ayah = &daddy->add<MeshRenderer>();
        p.daddy.mesh_body_ayah->set_materials({material("mat_ayah_gelap"), material("mat_baju")});
        p.daddy.target_ayah = obj("target_ayah");
        p.daddy.target_ayah_bawah = obj("target_ayah_bawah");
        curtain = obj("Cube_pemuncul_ayah");
        p.room.Cube_pemuncul_ayah = curtain;
        p.room.Cube_pemuncul_cahaya_1 = obj("Cube_pemuncul_cahaya_1");
        p.room.anim_cc_cahaya = anim("anim_cc_cahaya");
        p.room.anim_cc_pintu = anim("anim_cc_pintu");
        const char* lok[] = {"lok_1", "lok_2", "lok_3", "lok_4"};
        for (int i = 0; i < 4; ++i) p.walk.lok[i] = obj(lok[i]);
        p.walk.arah_lihat_duduk = obj("arah_lihat_duduk");
        p.skenario = &s.create("skenario").add<sc_skenario>();
        p.cutscene.camera_cutscene = obj("camera_cutscene");
        p.cutscene.cutscene = &p.cutscene.camera_cutscene->add<sc_gerakan_camera_cutscene>();
        p.cutscene.camera = &p.cutscene.camera_cutscene->add<Camera>();
        p.rigs.Camera_PC = obj("Camera_PC");
        p.rigs.camera_PC = camera_PC = &p.rigs.Camera_PC->add<Camera>();
        p.rigs.Camera_HP = obj("Camera_HP");
        p.rigs.camera_HP = camera_HP = &p.rigs.Camera_HP->add<Camera>();
        p.screen.layar_video = obj("layar_video");
        p.screen.video = &p.screen.layar_video->add<VideoPlayer>();
        p.screen.video->clip = "video/ending.webm";
        p.screen.video->expected_length = 25;
        p.sounds.audio_ss_suara_efek_singkat = source("audio_ss_suara_efek_singkat");
        p.sounds.audio_ss_tebak_suara = source("audio_ss_tebak_suara");
        p.sounds.audio_ss_musik = source("audio_ss_musik");
        p.sounds.audio_ss_musik->loop = true;
        p.sounds.audio_ss_singkat = source("audio_ss_singkat");
        // The player rig's scripts sit on an inactive object: only the operations the story
        // reaches through the ray are used.
        GameObject* rig = obj("player_rig");
        rig->set_active(false);
        settings = p.settings = &rig->add<setting_player>();
        settings->id_perangkat = engine.device_kind() == DeviceKind::Handheld ? 0 : 1;
        controller = p.rigs.fpc = &rig->add<FirstPersonController>();
        controller->kec_mousenya = 2.0f;
        p.touch.Button_interact = obj("Button_interact");
        settings->TouchScreen = obj("TouchScreen");
        settings->analog = obj("analog");
        settings->Button_run = obj("Button_run");

        // The story's UI, as the game scene builds it.
        p.canvas = build_game_canvas(s);
        p.hud = build_interaction_hud(p.canvas);
        p.dialog = build_dialog_box(p.canvas);
        p.quiz = build_quiz_panel(p.canvas);
        p.ending = build_ending_screens(p.canvas);
        p.bar = build_loading_bar(p.canvas);

        wire_main_script(p, content);
        wire_dialog_script(p, content);
        // One fade step a frame, so that a fade's length counts frames.
        p.isi->time_peralpa = 0.0f;
        wire_interaction_ray(p);
        wire_daddy(p, content);
        wire_scenario(p);
        wire_cutscene(p, content);

        utama = p.utama;
        isi = p.isi;
        ray = p.ray.ray;
        ayah = p.ayah;
        skenario = p.skenario;
        cutscene = p.cutscene.cutscene;
        next_button = p.dialog.next;
        back_button = p.ending.back;
        for (int i = 0; i < 3; ++i) answer_buttons[i] = p.quiz.answer[i];
        repeat_button = p.quiz.repeat;
        utama->Text_panel_hitam->set_text("(date)");
        if (more_) more_(*this, s);
    }
};

// Opens a dialog as the interaction ray or the quiz would.
inline void open_dialog(StoryScene& s, int id_dialog) {
    s.isi->go_to(id_dialog);
    s.utama->munculkan_dialognya();
}

// A press of a pad button in the next frame, and its release in the one after.
inline void tap_pad(StoryScene& s, PadButton b) {
    s.engine.input().script([b](Input& in) { in.set_pad_button(int(b), true); });
    s.frames(1);
    s.engine.input().script([b](Input& in) { in.set_pad_button(int(b), false); });
    s.frames(1);
}

}  // namespace kamar::testing
