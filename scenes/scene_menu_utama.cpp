// The main menu scene: a dark room-coloured backdrop, the game's name, the three button
// panels on the left, the rating prompt and the reset confirmation over them, and the black
// panel of the fade into the game on top. Behind the UI lie the two sceneries: the stuffed toys
// before the story was finished, the photo plane after it.
//
// The scenery is lit by one warm lamp in a dim room; the camera frames it into the part of the
// window the buttons leave free: right of them on a wide window, below them on a tall phone.
#include "frontend/sc_main_menu.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "scenes/FlashWarningPanel.h"
#include "scenes/MenuCameraFraming.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuScenery.h"
#include "scenes/SceneContent.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

// The clicks and the menu's music, each on a source of its own.
void build_menu_sound(Scene& scene, SceneContent& content, sc_main_menu& menu) {
    GameObject& singkat = scene.create("audio_ss_suara_singkat");
    AudioSource& click_source = singkat.add<AudioSource>();
    GameObject& panjang = scene.create("audio_ss_suara_panjang");
    AudioSource& music_source = panjang.add<AudioSource>();
    music_source.group = AudioSource::Group::Music;
    music_source.loop = true;
    menu.audio_ss_suara_singkat = &click_source;
    menu.audio_ss_suara_panjang = &music_source;
    menu.suara_klik = content.clip("suara_klik");
    menu.suara_lagu_main_menu = content.clip("suara_lagu_main_menu");
    menu.suara_musik_sedih = content.clip("musik_sedih_1");  // the finished game's sad piece
}

// The camera frames the scenery into what the title and the panels leave free. On an object of
// its own: anything but a camera on the camera's object would cost the camera an off-screen pass.
void frame_menu_camera(Scene& scene, const MenuScenery& scenery, const MenuPanels& panels) {
    MenuCameraFraming& framing = scene.create("framing_kamera_menu").add<MenuCameraFraming>();
    framing.camera = scenery.camera;
    framing.field_of_view = scenery.camera->field_of_view;
    framing.subjects = {scenery.rak_menu, scenery.boneka_kelinci, scenery.boneka_beruang, scenery.plane_isinya_foto};
    framing.covers = {panels.title, panels.main_buttons, panels.languages, panels.support, panels.settings};
}

}  // namespace

void build_scene_menu_utama(Scene& scene) {
    SceneContent& content = content_of(scene);
    sc_main_menu& menu = scene.create("sc_main_menu").add<sc_main_menu>();

    const MenuScenery scenery = build_menu_scenery(scene, content);
    build_menu_sound(scene, content, menu);

    GameObject& canvas = make_canvas(scene, "Canvas");
    const MenuPanels panels = build_menu_panels(scene, canvas, menu);
    // Above the buttons' panel, where it is seen at once; hidden while the progress is saved.
    make_store_notice(canvas, {0.5f, 0.0f}, {0, 70}, 1200);
    // Last, so that it covers everything while the game is loaded.
    build_menu_black_panel(canvas, menu);
    // Over everything at a first start, until the player has read it.
    build_flash_warning(canvas);

    frame_menu_camera(scene, scenery, panels);
    menu.boneka_kelinci = scenery.boneka_kelinci;
    menu.boneka_beruang = scenery.boneka_beruang;
    menu.plane_isinya_foto = scenery.plane_isinya_foto;
}

}  // namespace kamar
