#pragma once
// A small room for the staging tests: Daddy with his collider, four walking points with trigger
// volumes, the lamp, the light-map switcher, the door, the bomb light and the white panel, wired
// by the game scene's own wiring, with a trace to read the timings back from.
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
#include "scenes/GameWiring.h"
#include "scenes/SceneContent.h"
#include "tests/scene_fixture.h"
#include "tests/stand_in_content.h"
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
        SceneContent& content = stand_in_content(s, {{"suara_lampu", 0.3}});
        GameParts p;
        daddy = &s.create("ayah");
        daddy->add<SphereCollider>().radius = 0.3f;
        p.daddy.ayah = daddy;
        ayah = p.ayah = &daddy->add<sc_gerakan_ayah>();
        p.daddy.anim_cc_ayah = &daddy->add<Animator>();
        for (int i = 0; i < 4; ++i) {
            HeadAim& aim = p.daddy.anim_cc_ayah->add_head_aim(nullptr, nullptr);
            aim.set_weight(1);  // the scene start must clear these
            ayah->head_aim.push_back(&aim);
        }
        for (int i = 1; i <= 4; ++i) {
            lok[i] = &make_box(s, "lok_" + std::to_string(i), where[i], Vec3(1));
            lok[i]->get<BoxCollider>()->is_trigger = true;
            p.walk.lok[i - 1] = lok[i];
        }
        p.walk.arah_lihat_duduk = &s.create("arah_lihat_duduk");
        p.walk.arah_lihat_duduk->transform().set_position({-3, 1, 0});
        p.daddy.mesh_body_ayah = &daddy->add<MeshRenderer>();
        p.daddy.mesh_body_ayah->set_materials({material("mat_ayah_gelap"), material("mat_baju")});
        GameObject& lamp = s.create("lampu");
        p.room.mesh_lampu = &lamp.add<MeshRenderer>();
        p.room.mesh_lampu->set_materials({material("mat_lampu_mati"), material("mat_kaki_lampu")});
        p.sounds.audio_ss_singkat_ayah = &s.create("audio_ss_singkat").add<AudioSource>();

        // The ray sits on an inactive object: only what the lamp asks of it runs.
        GameObject& ray = s.create("raycast");
        ray.set_active(false);
        p.ray.ray = &ray.add<sc_raycast>();
        keepsake = &s.create("gambar_1");
        p.room.gambar_1 = keepsake;
        wire_interaction_ray(p);

        GameObject& baked = s.create("lightmaps");
        lampu = p.baked = &baked.add<sc_matiin_lampu_baked>();
        lampu->penyinar_ayah = &s.create("penyinar_ayah");

        GameObject& events = s.create("skenario");
        skenario = p.skenario = &events.add<sc_skenario>();
        p.room.Cube_pemuncul_cahaya_1 = &s.create("Cube_pemuncul_cahaya_1");
        p.ending.panel_putih = &s.create("Panel_putih");
        p.ending.panel_putih->set_active(false);
        p.room.anim_cc_cahaya = &s.create("anim_cc_cahaya").add<Animator>();
        p.room.anim_cc_pintu = &s.create("anim_cc_pintu").add<Animator>();
        p.ending.anim_cc_panel_putih = &s.create("anim_cc_panel_putih").add<Animator>();

        wire_daddy(p, content);
        wire_scenario(p);
        ayah->speed = 2;  // a quicker walk than the room's, over the test's longer distances
    }
};

}  // namespace kamar::testing
