// The game scene: the girl's bedroom at night with Daddy, the two player rigs (desktop and
// handheld) and their cameras, the cutscene camera, the ending video's screen, and the UI: the
// dialog box, the quiz, the comments and the interact prompt, the touch controls, the pause
// menu and the panels of the opening and the ending. Every script sits on its own object and
// reaches the others through the references the wiring sets (GameWiring.h).
//
// The UI is laid out on a 1920x1080 reference canvas that always shows whole, and on a 1080x1920
// one on a phone held upright, where the elements that need it move to places of their own;
// everything that belongs to an edge is anchored to that edge.
//
// The order of the builders is the order of the scene's objects, and so of their updates and of
// what lies over what on the canvas.
#include "frontend/OptionSettings.h"
#include "frontend/SceneBrightness.h"
#include "frontend/setting_player.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameWiring.h"
#include "scenes/SceneContent.h"
#include "scenes/Scenes.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_skenario.h"
#include "story/DialogHistory.h"
#include "story/sc_isi_dialognya.h"
#include "story/sc_script_utama.h"

namespace kamar {

void build_scene_game_utama(Scene& s) {
    SceneContent& c = content_of(s);
    GameParts p;

    // The scripts, each on its own object.
    p.utama = &s.create("sc_script_utama").add<sc_script_utama>();
    p.isi = &s.create("sc_isi_dialognya").add<sc_isi_dialognya>();
    p.skenario = &s.create("sc_skenario").add<sc_skenario>();
    p.settings = &s.create("setting_player").add<setting_player>();
    p.pengaturan = &s.create("pengaturan").add<OptionSettings>();
    p.riwayat = &s.create("riwayat").add<DialogHistory>();

    // The room, Daddy and his walk.
    p.room = build_room(s, c);
    SceneBrightness::add_to(s);  // the player's brightness on the room's light
    const RoomLightmaps room_light = use_baked_light(s, p.room);
    p.daddy = build_daddy(s, c, p.room.in_the_doorway, 90);
    p.ayah = &p.daddy.ayah->add<sc_gerakan_ayah>();
    p.walk = build_walking_points(s, p.room);
    p.room.mesh_lampu->set_materials({c.textured("mesh_lampu")});

    // The player, what she looks through and what she hears.
    p.rigs = build_player_rigs(s, c, p.room.player_start);
    const Vec3 eye = p.room.player_start + Vec3(0, kEyeHeight, 0);
    p.ray = build_interaction_ray(s, eye);
    p.cutscene = build_cutscene_camera(s, eye);
    // The camera the story ends on: the touch rig's on a handheld, else the desktop's.
    GameObject& last_camera = s.engine().device_kind() == DeviceKind::Handheld ? *p.rigs.Camera_HP : *p.rigs.Camera_PC;
    p.screen = build_video_screen(s, c, last_camera);
    p.sounds = build_game_sounds(s, c, *p.daddy.ayah);

    // The UI, from the bottom up.
    p.canvas = build_game_canvas(s);
    GameCanvas view = play_view_layer(p.canvas);
    build_touch_look_area(view, p.touch);
    p.hud = build_interaction_hud(view);
    build_touch_controls(view, p.touch);
    p.dialog = build_dialog_box(view);
    p.quiz = build_quiz_panel(view);
    p.ending = build_ending_screens(p.canvas);
    p.bar = build_loading_bar(p.canvas);
    p.pause = build_pause_menu(p.canvas, *p.pengaturan);
    p.history = build_history_panel(p.canvas);
    make_touch_controls_give_way(p, *view.object);
    build_fps_counter(p.canvas);

    wire_main_script(p, c);
    wire_dialog_script(p, c);
    wire_dialog_history(p);
    size_dialog_text(p);
    wire_interaction_ray(p);
    wire_touch_controls(p);
    wire_device_setup(p, c);
    wire_video_screen(p);
    aim_daddys_head(p, last_camera);
    p.baked = &build_lamp_light(s, *p.daddy.ayah, room_light);
    wire_daddy(p, c);
    wire_scenario(p);
    wire_cutscene(p, c);
}

}  // namespace kamar
