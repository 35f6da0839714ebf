#pragma once
// A small room for the staging tests: Daddy with his collider, four walking points with trigger
// volumes, the lamp, the light-map switcher, the door, the bomb light and the white panel, all
// wired as the game scene wires them, with a trace to read the timings back from.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadAim.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "story/sc_raycast.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "staging/sc_skenario.h"
#include "tests/scene_fixture.h"
#include "tests/trace_lines.h"

namespace kamar::testing {

// One trace line's time, or -1 when the line has no time.
inline double trace_time(const std::string& line) {
    const size_t at = line.find("\"t\":");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + 4));
}

struct StagingRoom {
    SceneFixture f;
    TraceFile trace;
    std::map<std::string, MaterialRef> materials;
    AudioClip suara_lampu{"suara_lampu", 0.3};

    GameObject* daddy = nullptr;
    sc_gerakan_ayah* ayah = nullptr;
    sc_skenario* skenario = nullptr;
    sc_matiin_lampu_baked* lampu = nullptr;
    GameObject* lok[5] = {};  // 1 to 4
    GameObject* keepsake = nullptr;  // one the child can comment on once the lamp is lit
    // Where each walking point stands; a test may move them before the scene is built.
    Vec3 where[5] = {Vec3(0), Vec3(0, 0, 5), Vec3(5, 0, 0), Vec3(0, 0, -5), Vec3(0, 0, -10)};

    // The scenario events hide Daddy when the scene starts; most tests want him in the room
    // at once. `more` adds to the scene after the room's own objects.
    explicit StagingRoom(bool ayah_di_kamar = true, std::function<void(StagingRoom&, Scene&)> more = {}) {
        f.engine.trace().open(trace.path());
        f.load([this, more](Scene& s) {
            build(s);
            if (more) more(*this, s);
        });
        if (ayah_di_kamar) daddy->set_active(true);
    }

    void frames(int n) { f.frames(n); }
    // Whole frames until `s` more seconds of game time have passed.
    void seconds(double s) {
        const double until = f.engine.time().time + s - 1e-9;
        while (f.engine.time().time < until) f.engine.step();
    }
    double now() const { return f.engine.time().unscaled_time; }
    // Steps until `done`, at most `limit` seconds; whether it came true.
    bool until(const std::function<bool()>& done, double limit = 30) {
        const double end = f.engine.time().time + limit;
        while (!done() && f.engine.time().time < end) f.engine.step();
        return done();
    }
    // Times of the trace lines holding every piece.
    std::vector<double> times(std::initializer_list<std::string_view> pieces) const {
        std::vector<double> out;
        for (const std::string& line : trace.matching(pieces)) out.push_back(trace_time(line));
        return out;
    }
    std::vector<double> anim_times(const char* obj, int value, const char* param = "aksi") const {
        const std::string o = std::string("\"obj\":\"") + obj + "\"";
        const std::string p = std::string("\"param\":\"") + param + "\"";
        const std::string v = "\"value\":" + std::to_string(value) + "}";
        return times({"\"ev\":\"anim\"", o, p, v});
    }

    std::string slot(const char* obj, size_t i) const {
        MeshRenderer* r = f.engine.scene()->find_any(obj)->get<MeshRenderer>();
        return r->materials()[i] ? r->materials()[i]->name : "";
    }
    int aksi() const { return ayah->anim_cc_ayah->get_integer("aksi"); }
    std::vector<float> weights() const {
        std::vector<float> out;
        for (HeadAim* a : ayah->head_aim) out.push_back(a->weight());
        return out;
    }

    MaterialRef material(const std::string& name) {
        auto& m = materials[name];
        if (!m) m = std::make_shared<Material>(name);
        return m;
    }

private:
    void build(Scene& s) {
        daddy = &s.create("ayah");
        daddy->add<SphereCollider>().radius = 0.3f;
        ayah = &daddy->add<sc_gerakan_ayah>();
        ayah->anim_cc_ayah = &daddy->add<Animator>();
        for (int i = 0; i < 4; ++i) {
            HeadAim& aim = ayah->anim_cc_ayah->add_head_aim(nullptr, nullptr);
            aim.set_weight(1);  // the scene start must clear these
            ayah->head_aim.push_back(&aim);
        }
        for (int i = 1; i <= 4; ++i) {
            lok[i] = &make_box(s, "lok_" + std::to_string(i), where[i], Vec3(1));
            lok[i]->get<BoxCollider>()->is_trigger = true;
        }
        ayah->lok_1 = lok[1];
        ayah->lok_2 = lok[2];
        ayah->lok_3 = lok[3];
        ayah->lok_4 = lok[4];
        ayah->arah_lihat_duduk = &s.create("arah_lihat_duduk");
        ayah->arah_lihat_duduk->transform().set_position({-3, 1, 0});
        ayah->mesh_body_ayah = &daddy->add<MeshRenderer>();
        ayah->mesh_body_ayah->set_materials({material("mat_ayah_gelap"), material("mat_baju")});
        GameObject& lamp = s.create("lampu");
        ayah->mesh_lampu = &lamp.add<MeshRenderer>();
        ayah->mesh_lampu->set_materials({material("mat_lampu_mati"), material("mat_kaki_lampu")});
        ayah->mat_ayah_nyala = material("mat_ayah_nyala");
        ayah->mat_ayah_mulut_buka = material("mat_ayah_mulut_buka");
        ayah->mat_mulut_senyum = material("mat_mulut_senyum");
        ayah->mat_mulut_ketawa = material("mat_mulut_ketawa");
        ayah->mat_lampu_nyala = material("mat_lampu_nyala");
        ayah->audio_ss_singkat = &s.create("audio_ss_singkat").add<AudioSource>();
        ayah->suara_lampu = &suara_lampu;
        ayah->speed = 2;
        ayah->speed_nengok = 4;

        // The ray sits on an inactive object: only what the lamp asks of it runs.
        GameObject& ray = s.create("raycast");
        ray.set_active(false);
        sc_raycast& raycast = ray.add<sc_raycast>();
        ayah->sc_Raycast = &raycast;
        keepsake = &s.create("gambar_1");
        raycast.benda_komentar = {keepsake};

        GameObject& baked = s.create("lightmaps");
        lampu = &baked.add<sc_matiin_lampu_baked>();
        lampu->penyinar_ayah = &s.create("penyinar_ayah");
        ayah->sc_Matiin_Lampu_Baked = lampu;

        GameObject& events = s.create("skenario");
        skenario = &events.add<sc_skenario>();
        skenario->ayah = daddy;
        skenario->Cube_pemuncul_cahaya_1 = &s.create("Cube_pemuncul_cahaya_1");
        skenario->Panel_putih = &s.create("Panel_putih");
        skenario->Panel_putih->set_active(false);
        skenario->anim_cc_cahaya = &s.create("anim_cc_cahaya").add<Animator>();
        skenario->anim_cc_pintu = &s.create("anim_cc_pintu").add<Animator>();
        skenario->anim_cc_panel_putih = &s.create("anim_cc_panel_putih").add<Animator>();
        skenario->sc_Gerakan_Ayah = ayah;
    }
};

}  // namespace kamar::testing
