// The main menu scene: a dark room-coloured backdrop, the game's name, the three button
// panels on the left, the rating prompt and the reset confirmation over them, and the black
// panel of the fade into the game on top. Behind the UI lie the two sceneries: the stuffed toys
// before the story was finished, the photo plane after it.
//
// The scenery is lit by one warm lamp in a dim room; the camera frames it into the part of the
// window the buttons leave free: right of them on a wide window, below them on a tall phone.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/BlackPanelFade.h"
#include "frontend/LabelTexts.h"
#include "frontend/LanguageMark.h"
#include "frontend/OptionSettings.h"
#include "frontend/SceneBrightness.h"
#include "frontend/TextTable.h"
#include "frontend/sc_gerakan_foto_abis_tamat.h"
#include "frontend/sc_main_menu.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/Plush.h"
#include "scenes/Props.h"
#include "scenes/MenuCameraFraming.h"
#include "scenes/FlashWarningPanel.h"
#include "scenes/SceneContent.h"
#include "scenes/Scenes.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuilders.h"

namespace kamar {

namespace {

const Color kPanelColor{0.0f, 0.0f, 0.0f, 0.0f};
const Color kButtonColor{0.22f, 0.19f, 0.28f, 0.92f};
const Color kButtonText{0.98f, 0.92f, 0.80f, 1};
const Color kMarked{0.98f, 0.80f, 0.45f, 1};  // the language in use
const Color kDimColor{0.02f, 0.02f, 0.04f, 0.78f};
const Color kBoxColor{0.16f, 0.14f, 0.20f, 1};
const Vec2 kButtonSize{680, 84};
const Color kBackdrop{0.11f, 0.07f, 0.05f, 1};  // a warm, dim room
const Color kWall{0.17f, 0.11f, 0.08f, 1};  // dim: the lamp lights it from close by
const Color kShelf{0.36f, 0.23f, 0.14f, 1};
const Color kFrame{0.24f, 0.15f, 0.09f, 1};
const Color kMat{0.90f, 0.86f, 0.78f, 1};
constexpr float kButtonGap = 100;

// A button with its label: the label object is named as the menu's field that holds it.
Label& make_button(GameObject& parent, std::string name, std::string label_name, std::string text, Vec2 anchor,
                   Vec2 position, std::function<void()> on_click, Vec2 size = kButtonSize) {
    Image& face = make_image(parent, std::move(name), kButtonColor, anchor, size, position);
    face.game_object().add<Button>().on_click = std::move(on_click);
    Label& label = make_label(face.game_object(), std::move(label_name), std::move(text), 36, {0.5f, 0.5f}, size);
    rect_of(label.game_object()).stretch(8);
    label.set_color(kButtonText);
    return label;
}

GameObject& button_of(Label& label) { return label.game_object().transform().parent()->game_object(); }
// Marks the button of `label` as its panel's way back (Escape presses it).
void mark_back(Label& label) { button_of(label).get<Button>()->back = true; }

// A panel of buttons stacked downwards from its top.
GameObject& make_panel(GameObject& canvas, std::string name) {
    // Held a fixed margin from the left edge, so that a narrow, tall screen cuts nothing off.
    Image& panel = make_image(canvas, std::move(name), kPanelColor, {0.0f, 0.5f}, {720, 760}, {60 + 360, -40});
    panel.game_object().add<FocusScope>();
    return panel.game_object();
}

Vec2 row(int k) { return {0, 330 - kButtonGap * float(k)}; }

// A full-screen dimmed layer with a box in its middle, for the prompt and the confirmation.
GameObject& make_dialog(GameObject& canvas, std::string name, GameObject*& box) {
    Image& layer = make_image(canvas, std::move(name), kDimColor, {0.5f, 0.5f}, {0, 0});
    rect_of(layer.game_object()).stretch();
    layer.game_object().add<FocusScope>();
    box = &make_image(layer.game_object(), layer.game_object().name() + "_kotak", kBoxColor, {0.5f, 0.5f},
                      {940, 460})
               .game_object();
    return layer.game_object();
}

}  // namespace

void build_scene_menu_utama(Scene& scene) {
    SceneContent& content = content_of(scene);

    GameObject& script = scene.create("sc_main_menu");
    sc_main_menu& menu = script.add<sc_main_menu>();

    // --- the sceneries behind the UI ---
    // The camera looks along +z onto a shelf against a wall; where it stands follows the window
    // (MenuCameraFraming, set up below once the UI is there).
    GameObject& eye = make_point(scene, "Main Camera", nullptr, {0, 0.75f, 0});
    eye.set_tag("MainCamera");
    eye.transform().set_local_euler_angles({3, 0, 0});
    Camera& camera = eye.add<Camera>();
    camera.field_of_view = 40;
    camera.background = kBackdrop;
    camera.set_depth(-1);
    RenderSettings::of(scene).ambient = {0.16f, 0.11f, 0.09f, 1};
    SceneBrightness::add_to(scene);  // the player's brightness on the scenery's light
    Light& lamp = make_point(scene, "cahaya_menu", nullptr, {0.3f, 1.5f, 2.0f}).add<Light>();
    lamp.color = {1.0f, 0.80f, 0.55f, 1};
    lamp.intensity = 1.4f;
    lamp.range = 7;
    // Wide and high enough that no edge shows behind a tall phone's buttons; a fine grid, since
    // the lamp lights it per corner and a bare quad this big would take almost none of it.
    make_shape(scene, "dinding_menu", nullptr, {0.9f, 2.0f, 3.65f}, Mesh::plane({14, 12}, 28),
               content.material("dinding_menu", kWall))
        .transform()
        .set_local_rotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    GameObject& rak = make_part(scene, content, "rak_menu", nullptr, {0.85f, 0.18f, 3.15f}, {1.7f, 0.06f, 1.0f}, kShelf);

    GameObject& boneka_kelinci = scene.create("boneka_kelinci");
    boneka_kelinci.transform().set_local_position({0.5f, 0.21f, 2.9f});
    boneka_kelinci.transform().set_local_euler_angles({0, 15, 0});
    boneka_kelinci.transform().set_local_scale(Vec3(1.2f));
    build_plush(scene, content, boneka_kelinci, Plush::Bunny);
    GameObject& boneka_beruang = scene.create("boneka_beruang");
    boneka_beruang.transform().set_local_position({1.2f, 0.21f, 3.0f});
    boneka_beruang.transform().set_local_euler_angles({0, -15, 0});
    boneka_beruang.transform().set_local_scale(Vec3(1.2f));
    build_plush(scene, content, boneka_beruang, Plush::Bear);

    // The photo stands on the shelf in a wooden frame with a pale mount, in the lamp's light.
    GameObject& plane = scene.create("plane_isinya_foto");
    plane.transform().set_local_position({0.9f, 0.62f, 3.0f});
    plane.transform().set_local_rotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)) *
                                         glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    MeshRenderer& plane_renderer = plane.add<MeshRenderer>();
    plane_renderer.mesh = Mesh::plane({0.8f, 0.6f});
    plane_renderer.set_materials({content.material("plane_kosong", {0.1f, 0.1f, 0.1f, 1})});
    make_part(scene, content, "bingkai_foto", &plane, {0, -0.03f, 0}, {0.98f, 0.02f, 0.78f}, kFrame);
    make_part(scene, content, "alas_foto", &plane, {0, -0.01f, 0}, {0.88f, 0.01f, 0.68f}, kMat);
    auto& cycle = plane.add<sc_gerakan_foto_abis_tamat>();
    for (int i = 0; i < sc_gerakan_foto_abis_tamat::kPositions; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "mat_foto_%02d", i);
        cycle.mat_foto.push_back(content.textured(name));
    }
    cycle.mesh_plane_foto = &plane_renderer;

    // --- sound ---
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

    // --- the UI ---
    // Each label starts with its English words from the text files; the menu puts up the saved
    // language as it starts, and a language the files do not have keeps these.
    TextTable menu_texts;
    sc_main_menu::load_texts(menu_texts);
    auto en = [&menu_texts](std::string_view row) {
        const std::string* t = menu_texts.text(row, 0);
        if (!t) t = LabelTexts::text(row, 0);
        return t ? *t : std::string();
    };
    GameObject& canvas = make_canvas(scene, "Canvas");
    Label& title = make_label(canvas, "Text_judul", en("Text_judul"), 120, {0.5f, 1.0f}, {900, 180}, {0, -130});
    title.set_color({0.98f, 0.86f, 0.62f, 1});
    title.bold = true;

    // Clear: the picture itself is the plane behind the UI.
    Image& foto = make_image(canvas, "Image_foto", {1.0f, 0.85f, 0.6f, 0.0f}, {0.7f, 0.48f}, {760, 520});
    menu.Image_foto = &foto.game_object();

    sc_main_menu* m = &menu;

    GameObject& utama = make_panel(canvas, "panel_tombol_utama_main_menu");
    menu.Text_tombol_new_game = &make_button(utama, "Button_new_game", "Text_tombol_new_game",
                                             en("Text_tombol_new_game"),
                                             {0.5f, 0.5f}, row(0), [m] { m->fungsi_tombol_new_game(); });
    menu.Text_tombol_another_ending =
        &make_button(utama, "Button_try_another_ending", "Text_tombol_another_ending",
                     en("Text_tombol_another_ending"),
                     {0.5f, 0.5f}, row(5), [m] { m->fungsi_tombol_try_another_ending(); });
    menu.Button_try_another_ending = &button_of(*menu.Text_tombol_another_ending);
    menu.Text_tombol_pilih_bahasa = &make_button(utama, "Button_pilih_bahasa", "Text_tombol_pilih_bahasa",
                                                 en("Text_tombol_pilih_bahasa"), {0.5f, 0.5f}, row(1),
                                                 [m] { m->fungsi_tombol_pilih_bahasa(); });
    menu.Text_tombol_coba_game_lain = &make_button(utama, "Button_coba_game_lain", "Text_tombol_coba_game_lain",
                                                   en("Text_tombol_coba_game_lain"), {0.5f, 0.5f}, row(2),
                                                   [m] { m->fungsi_tombol_try_another_game(4); });
    menu.Button_coba_game_lain = &button_of(*menu.Text_tombol_coba_game_lain);
    menu.Text_tombol_support_me = &make_button(utama, "Button_support_me", "Text_tombol_support_me",
                                               en("Text_tombol_support_me"), {0.5f, 0.5f}, row(3),
                                               [m] { m->fungsi_tombol_please_support_me(0); });
    menu.Text_tombol_exit_game = &make_button(utama, "Button_exit_game", "Text_tombol_exit_game",
                                              en("Text_tombol_exit_game"),
                                              {0.5f, 0.5f}, row(4), [m] { m->fungsi_tombol_exit(); });
    menu.Text_tombol_pengaturan = &make_button(utama, "Button_pengaturan", "Text_tombol_pengaturan",
                                               en("Text_tombol_pengaturan"),
                                               {0.5f, 0.5f}, row(6), [m] { m->fungsi_tombol_pengaturan(); });
    menu.Text_reset_data = &make_button(utama, "Button_reset_data", "Text_reset_data", en("Text_reset_data"),
                                        {0.5f, 0.5f}, row(7), [m] { m->fungsi_tombol_mau_reset(); }, {460, 64});
    menu.panel_tombol_utama_main_menu = &utama;

    GameObject& bahasa = make_panel(canvas, "panel_tombol_pilih_bahasa");
    LanguageMark& mark = bahasa.add<LanguageMark>();
    mark.text = kButtonText;
    mark.marked_text = kMarked;
    const std::function<void()> choose[3] = {[m] { m->fungsi_tombol_pilih_bahasa_inggris(); },
                                             [m] { m->fungsi_tombol_pilih_bahasa_indonesia(); },
                                             [m] { m->fungsi_tombol_pilih_bahasa_brazil(); }};
    const char* languages[3][2] = {{"Button_bahasa_inggris", "Text_bahasa_inggris"},
                                   {"Button_bahasa_indonesia", "Text_bahasa_indonesia"},
                                   {"Button_bahasa_brazil", "Text_bahasa_brazil"}};
    for (size_t i = 0; i < 3; ++i) {
        Label& label = make_button(bahasa, languages[i][0], languages[i][1], en(languages[i][1]), {0.5f, 0.5f},
                                   row(int(i)), choose[i]);
        // A bar along the button's left edge marks the language in use.
        Image& bar = make_image(button_of(label), std::string("tanda_") + languages[i][1], kMarked, {0.0f, 0.5f},
                                {10, 60}, {14, 0});
        bar.raycast_target = false;
        mark.labels[i] = &label;
        mark.marks[i] = &bar.game_object();
    }
    menu.Text_tombol_bahasa_back = &make_button(bahasa, "Button_bahasa_back", "Text_tombol_bahasa_back",
                                                en("Text_tombol_bahasa_back"),
                                                {0.5f, 0.5f}, row(4), [m] { m->fungsi_tombol_back(); });
    mark_back(*menu.Text_tombol_bahasa_back);
    menu.panel_tombol_pilih_bahasa = &bahasa;

    GameObject& support = make_panel(canvas, "panel_tombol_pilihan_support_me");
    menu.text_itch_io = &make_button(support, "Button_itch_io", "text_itch_io", en("text_itch_io"),
                                     {0.5f, 0.5f}, row(0), [m] { m->fungsi_tombol_support_itch(1); });
    menu.Text_youtube = &make_button(support, "Button_youtube", "Text_youtube", en("Text_youtube"),
                                     {0.5f, 0.5f}, row(1), [m] { m->fungsi_tombol_support_youtube(2); });
    menu.Button_itch_io = &button_of(*menu.text_itch_io);
    menu.Button_youtube = &button_of(*menu.Text_youtube);
    menu.Text_support_back = &make_button(support, "Button_support_back", "Text_support_back",
                                          en("Text_support_back"),
                                          {0.5f, 0.5f}, row(3), [m] { m->fungsi_tombol_back(); });
    mark_back(*menu.Text_support_back);
    menu.panel_tombol_pilihan_support_me = &support;

    OptionSettings& settings = scene.create("pengaturan").add<OptionSettings>();
    GameObject& settings_panel = make_panel(canvas, "panel_pengaturan");
    fill_settings_panel(settings_panel, settings, {kButtonColor, kButtonText, {0.98f, 0.80f, 0.45f, 1}, {0.46f, 0.36f, 0.52f, 0.96f}});
    settings.on_back = [m] { m->fungsi_tombol_back(); };
    menu.pengaturan = &settings;

    GameObject* box = nullptr;
    GameObject& rating = make_dialog(canvas, "Panel_minta_rating", box);
    menu.Text_suka_gamenya = &make_label(*box, "Text_suka_gamenya", en("Text_suka_gamenya"), 44, {0.5f, 0.5f},
                                         {880, 220}, {0, 80});
    menu.Button_ok_rating = &button_of(make_button(*box, "Button_ok_rating", "Text_ok_rating",
                                                   en("Text_ok_rating"), {0.5f, 0.5f},
                                                   {-200, -130}, [m] { m->fungsi_tombol_ok_rating(); }, {340, 84}));
    menu.Text_later_1 = &make_button(*box, "Button_later_rating", "Text_later_1", en("Text_later_1"), {0.5f, 0.5f},
                                     {200, -130}, [m] { m->fungsi_tombol_later_rating(); }, {340, 84});
    mark_back(*menu.Text_later_1);
    menu.Panel_minta_rating = &rating;

    GameObject& reset = make_dialog(canvas, "Panel_reset_data", box);
    menu.Text_reset_data_kah = &make_label(*box, "Text_reset_data_kah", en("Text_reset_data_kah"), 48,
                                           {0.5f, 0.5f}, {880, 220}, {0, 80});
    make_button(*box, "Button_delete", "Text_delete", en("Text_delete"), {0.5f, 0.5f}, {-200, -130},
                [m] { m->fungsi_tombol_delete(); }, {340, 84});
    menu.Text_cancel = &make_button(*box, "Button_cancel", "Text_cancel",
                                    en("Text_cancel"), {0.5f, 0.5f}, {200, -130},
                                    [m] { m->fungsi_cancel_mau_reset(); }, {340, 84});
    mark_back(*menu.Text_cancel);
    menu.Panel_reset_data = &reset;

    // Above the buttons' panel, where it is seen at once; hidden while the progress is saved.
    make_store_notice(canvas, {0.5f, 0.0f}, {0, 70}, 1200);

    // Last, so that it covers everything while the game is loaded.
    Image& hitam = make_image(canvas, "Panel_hitam", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam.game_object()).stretch();
    Animator& anim_hitam = hitam.game_object().add<Animator>();
    BlackPanelFade& fade = hitam.game_object().add<BlackPanelFade>();
    fade.image = &hitam;
    fade.animator = &anim_hitam;
    menu.Panel_hitam = &hitam.game_object();
    menu.anim_panel_hitam = &anim_hitam;
    // Over everything at a first start, until the player has read it.
    build_flash_warning(canvas);

    // On an object of its own: anything but a camera on the camera's object would cost the
    // camera an off-screen pass.
    MenuCameraFraming& framing = scene.create("framing_kamera_menu").add<MenuCameraFraming>();
    framing.camera = &camera;
    framing.field_of_view = camera.field_of_view;
    framing.subjects = {&rak, &boneka_kelinci, &boneka_beruang, &plane};
    framing.covers = {&title.game_object(), &utama, &bahasa, &support, &settings_panel};

    menu.boneka_kelinci = &boneka_kelinci;
    menu.boneka_beruang = &boneka_beruang;
    menu.plane_isinya_foto = &plane;
}

}  // namespace kamar
