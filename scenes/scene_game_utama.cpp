// The game scene: the girl's bedroom at night with Daddy, the two player rigs (desktop and
// handheld) and their cameras, the cutscene camera, the ending video's screen, and the UI: the
// dialog box, the quiz, the comments and the interact prompt, the touch controls, the pause
// menu and the panels of the opening and the ending. Every script sits on its own object and
// reaches the others through the references set here.
//
// The UI is laid out on a 1920x1080 reference canvas that always shows whole, and on a 1080x1920
// one on a phone held upright, where the elements that need it move to places of their own;
// everything that belongs to an edge is anchored to that edge.
#include <functional>
#include <string>
#include <utility>

#include "frontend/VolumeSettings.h"
#include "frontend/setting_player.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/video/VideoPlayer.h"
#include "effects/RGBShiftEffect.h"
#include "effects/br_sc_tampil_fps.h"
#include "player/CharacterControl.h"
#include "player/FallCatcher.h"
#include "player/FirstPersonController.h"
#include "player/FirstPersonInputs.h"
#include "player/FixedTouchField.h"
#include "player/MobileInput.h"
#include "player/sc_JoyStick.h"
#include "story/sc_raycast.h"
#include "scenes/AnimationSteps.h"
#include "scenes/PointerBridges.h"
#include "scenes/TallScreenLayout.h"
#include "scenes/TextSizeLayout.h"
#include "scenes/TouchControlsGiveWay.h"
#include "scenes/VideoScreenFit.h"
#include "scenes/daddy.h"
#include "scenes/props.h"
#include "scenes/room.h"
#include "scenes/scene_content.h"
#include "scenes/scenes.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_builders.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_matiin_lampu_baked.h"
#include "staging/sc_skenario.h"
#include "story/DialogHistory.h"
#include "story/DragScroll.h"
#include "story/sc_isi_dialognya.h"
#include "story/sc_script_utama.h"
#include "story/text_tables.h"
#include "common/saved_settings.h"

namespace kamar {

namespace {

const Color kBoxColor{0.05f, 0.04f, 0.08f, 0.82f};
const Color kButtonColor{0.22f, 0.19f, 0.28f, 0.92f};
const Color kButtonText{0.98f, 0.92f, 0.80f, 1};
const Color kHint{0.85f, 0.82f, 0.75f, 1};
const Color kClear{0, 0, 0, 0};

constexpr float kEyeHeight = 1.05f;  // a child's eyes

// A labelled on-screen button; returns the label (named as the field that holds it).
Label& button(GameObject& parent, std::string name, std::string label_name, std::string text, Vec2 anchor,
              Vec2 size, Vec2 position, std::function<void()> on_click) {
    Image& face = make_image(parent, std::move(name), kButtonColor, anchor, size, position);
    face.game_object().add<Button>().on_click = std::move(on_click);
    Label& label = make_label(face.game_object(), std::move(label_name), std::move(text), 40, {0.5f, 0.5f}, size);
    rect_of(label.game_object()).stretch(6);
    label.set_color(kButtonText);
    return label;
}

GameObject& parent_of(Label& l) { return l.game_object().transform().parent()->game_object(); }

AudioSource& source(Scene& s, const char* name, GameObject* parent = nullptr) {
    return s.create(name, parent).add<AudioSource>();
}

// A camera with the girl's view: a wide lens, close near plane, the night as its background.
Camera& player_camera(GameObject& o) {
    Camera& cam = o.add<Camera>();
    cam.field_of_view = 62;
    cam.near_clip = 0.05f;
    cam.far_clip = 40;
    cam.background = {0.01f, 0.01f, 0.03f, 1};
    cam.set_depth(0);
    return cam;
}

GameObject& walking_point(Scene& s, const char* name, Vec3 at) {
    GameObject& o = make_point(s, name, nullptr, at);
    BoxCollider& volume = o.add<BoxCollider>();
    volume.is_trigger = true;
    volume.size = {0.5f, 2.0f, 0.5f};
    volume.center = {0, 1.0f, 0};
    o.set_layer(kIgnoreRaycastLayer);  // the interaction ray looks through it
    return o;
}

}  // namespace

void build_scene_game_utama(Scene& s) {
    SceneContent& c = content_of(s);

    // --- the scripts, each on its own object ---
    sc_script_utama& utama = s.create("sc_script_utama").add<sc_script_utama>();
    sc_isi_dialognya& isi = s.create("sc_isi_dialognya").add<sc_isi_dialognya>();
    sc_skenario& skenario = s.create("sc_skenario").add<sc_skenario>();
    setting_player& settings = s.create("setting_player").add<setting_player>();
    // The player's saved volumes on the story's mix, and the settings panel of the pause menu.
    VolumeSettings& pengaturan = s.create("pengaturan").add<VolumeSettings>();

    // --- the room and Daddy ---
    Room room = build_room(s, c);
    RoomLightmaps room_light = use_baked_light(s, room);
    Daddy daddy = build_daddy(s, c, room.in_the_doorway, 90);
    sc_gerakan_ayah& ayah = daddy.ayah->add<sc_gerakan_ayah>();
    ayah.anim_cc_ayah = daddy.anim_cc_ayah;
    ayah.lok_1 = &walking_point(s, "lok_1", room.lok[0]);
    ayah.lok_2 = &walking_point(s, "lok_2", room.lok[1]);
    ayah.lok_3 = &walking_point(s, "lok_3", room.lok[2]);
    ayah.lok_4 = &walking_point(s, "lok_4", room.lok[3]);
    ayah.arah_lihat_duduk = &make_point(s, "arah_lihat_duduk", nullptr, room.sitting_looks_at);
    ayah.mesh_body_ayah = daddy.mesh_body_ayah;
    ayah.mat_ayah_nyala = c.textured("mat_ayah_nyala");
    ayah.mat_ayah_mulut_buka = c.textured("mat_ayah_mulut_buka");
    ayah.mat_mulut_senyum = c.textured("mat_mulut_senyum");
    ayah.mat_mulut_ketawa = c.textured("mat_mulut_ketawa");
    room.mesh_lampu->set_materials({c.textured("mesh_lampu")});

    // --- the desktop player: controller, inputs and the camera on its pitch pivot ---
    GameObject& pc = make_point(s, "PlayerGame_PC", nullptr, room.player_start);
    pc.set_tag("Player");
    CharacterController& pc_body = pc.add<CharacterController>();
    pc_body.radius = 0.25f;
    pc_body.height = 1.15f;
    pc_body.center = {0, 0.6f, 0};
    pc.add<PlayerInput>();
    FirstPersonInputs& pc_inputs = pc.add<FirstPersonInputs>();
    FirstPersonController& fpc = pc.add<FirstPersonController>();
    FallCatcher& pc_catcher = pc.add<FallCatcher>();
    pc_catcher.home = room.player_start;
    pc_catcher.desktop_walker = &fpc;
    GameObject& camera_root = make_point(s, "PlayerCameraRoot", &pc, {0, kEyeHeight, 0});
    GameObject& camera_pc = make_point(s, "Camera_PC", &camera_root, {0, 0, 0});
    camera_pc.set_tag("MainCamera");
    Camera& cam_pc = player_camera(camera_pc);
    fpc.CameraTarget = &camera_root;
    fpc.GroundLayers = layer_bit(kDefaultLayer);
    // A ball at the feet, just reaching below them: on the floor or a step, not in the air.
    fpc.GroundedOffset = -0.15f;
    fpc.GroundedRadius = 0.2f;
    fpc.MoveSpeed = 2.0f;
    fpc.SprintSpeed = 4.0f;
    fpc.TopClamp = 70.0f;
    fpc.BottomClamp = -70.0f;
    fpc.suara_langkah = c.clip("suara_langkah");
    fpc.audio_s_melangkah = &source(s, "audio_s_melangkah", &pc);
    fpc.audio_s_melangkah->clip = fpc.suara_langkah;
    fpc.audio_s_melangkah->loop = true;
    fpc.audio_s_melangkah->play_on_awake = true;

    // --- the handheld player: the simple mover with its camera ---
    GameObject& hp = make_point(s, "PlayerGame_HP", nullptr, room.player_start);
    hp.set_tag("Player");
    CharacterController& hp_body = hp.add<CharacterController>();
    FallCatcher& hp_catcher = hp.add<FallCatcher>();
    hp_catcher.home = room.player_start;
    hp_body.radius = 0.25f;
    hp_body.height = 1.15f;
    hp_body.center = {0, 0.6f, 0};
    CharacterControl& cc = hp.add<CharacterControl>();
    hp_catcher.handheld_walker = &cc;
    MobileInput& mobile = hp.add<MobileInput>();
    GameObject& camera_hp = make_point(s, "Camera_HP", &hp, {0, kEyeHeight, 0});
    Camera& cam_hp = player_camera(camera_hp);
    cc.playerCamera = &camera_hp;
    cc.gravity = 20.0f;
    cc.lookXLimit = 60.0f;
    cc.audio_s_melangkah = &source(s, "audio_s_melangkah_HP", &hp);
    cc.audio_s_melangkah->clip = fpc.suara_langkah;
    cc.audio_s_melangkah->loop = true;

    // --- the interaction ray: setting_player puts it on the camera in use ---
    // Both cameras start at the same eye, so it keeps its place on whichever it goes to.
    GameObject& raycastnya = make_point(s, "raycastnya", nullptr, room.player_start + Vec3(0, kEyeHeight, 0));
    sc_raycast& ray = raycastnya.add<sc_raycast>();
    GameObject& marker = make_point(s, "Sphere_titik_kena_raycast", nullptr, {0, -10, 0});

    // --- the cutscene camera (its object turns to Daddy; the shake moves the rig above it, so a
    // cut stays on the player's pose and shakes around it) ---
    GameObject& cutscene_rig = make_point(s, "camera_cutscene_rig", nullptr, {0, 0, 0});
    GameObject& camera_cutscene =
        make_point(s, "camera_cutscene", &cutscene_rig, room.player_start + Vec3(0, kEyeHeight, 0));
    sc_gerakan_camera_cutscene& cutscene = camera_cutscene.add<sc_gerakan_camera_cutscene>();
    cutscene.camTransform = &cutscene_rig;
    // Over the player's camera while it is shown.
    Camera& cam_cut = player_camera(camera_cutscene);
    // The colours of the picture split while a bomb shakes it.
    RGBShiftEffect& shift = camera_cutscene.add<RGBShiftEffect>();
    shift.material = std::make_shared<Material>("mat_rgb_shift", Color{1, 1, 1, 1}, RGBShiftEffect::kShader);
    shift.amount = 0.012f;
    shift.speed = 6;
    cutscene.warna_goyang = &shift;
    cutscene.Camera_PC = &cam_pc;
    cutscene.Camera_HP = &cam_hp;
    cutscene.Camera_cutscene = &cam_cut;
    camera_cutscene.set_active(false);

    // --- the ending video's screen, on the one layer the player camera keeps at the end ---
    // It rides on the camera the story ends on: the touch rig's on a handheld, else the desktop's.
    GameObject& layar_kamera = s.engine().device_kind() == DeviceKind::Handheld ? camera_hp : camera_pc;
    GameObject& layar_video = make_part(s, c, "layar_video", &layar_kamera, {0, 0, 0.5f}, {0.62f, 0.35f, 0.001f}, {0, 0, 0, 1});
    layar_video.set_layer(kWaterLayer);
    VideoPlayer& video = layar_video.add<VideoPlayer>();
    // The whole picture in the window, whatever its shape.
    VideoScreenFit& fit = layar_video.add<VideoScreenFit>();
    fit.camera = layar_kamera.get<Camera>();
    fit.video = &video;
    video.clip = "video/videoPlayer.webm";
    video.expected_length = 24.0f;
    // The picture is drawn as it is, whatever light the room has.
    Material& layar = *layar_video.get<MeshRenderer>()->material();
    layar.shader = "Unlit";
    layar.color = {1, 1, 1, 1};
    layar.texture = std::make_shared<Texture>();
    layar.texture->name = "tex_layar_video";
    layar.texture->repeat = false;
    video.texture = layar.texture;

    // --- sound ---
    AudioSource& efek_singkat = source(s, "audio_ss_suara_efek_singkat");  // clicks, the attacks
    AudioSource& tebak_suara = source(s, "audio_ss_tebak_suara", daddy.ayah);
    tebak_suara.group = AudioSource::Group::Voice;  // Daddy's imitations
    AudioSource& musik = source(s, "audio_ss_musik");
    musik.group = AudioSource::Group::Music;
    musik.loop = true;
    AudioSource& singkat = source(s, "audio_ss_singkat");
    singkat.group = AudioSource::Group::Voice;  // the laughs
    AudioSource& ayah_singkat = source(s, "audio_ss_singkat_ayah", daddy.ayah);
    // The room at night, quiet under everything from the first moment to the last.
    AudioSource& suasana_malam = source(s, "audio_ss_suasana_malam");
    suasana_malam.group = AudioSource::Group::Ambience;
    suasana_malam.clip = c.clip("suara_suasana_malam");
    suasana_malam.loop = true;
    suasana_malam.play_on_awake = true;

    // --- the UI ---
    // The whole 1920x1080 reference always shows (a wider or a squarer window shows more canvas
    // round it); a phone held upright is laid out on a 1080x1920 one, by `tall` below.
    GameObject& canvas = make_canvas(s, "Canvas");
    canvas.get<Canvas>()->expand = true;
    canvas.get<Canvas>()->portrait_reference = {1080, 1920};
    TallScreenLayout& tall = canvas.add<TallScreenLayout>();
    using P = TallScreenLayout;

    // The look area lies under every other control, so that those take their fingers first.
    Image& touch = make_image(canvas, "TouchScreen", kClear, {0.5f, 0.5f}, {0, 0});
    rect_of(touch.game_object()).stretch();
    FixedTouchField& touch_field = touch.game_object().add<FixedTouchField>();
    touch.game_object().add<TouchFieldEvents>().field = &touch_field;
    Image& crosshair = make_image(canvas, "crosshair", {1, 1, 1, 0.8f}, {0.5f, 0.5f}, {10, 10});
    crosshair.raycast_target = false;
    Label& komentar = make_label(canvas, "Text_komentar", "", 48, {0.5f, 0.5f}, {1150, 80}, {0, -150});
    komentar.set_color({1.0f, 0.94f, 0.27f, 1});
    tall.add(rect_of(komentar.game_object()), P::at({0.5f, 0.5f}, {1000, 140}, {0, -190}));
    Label& e_to_intract = make_label(canvas, "text_e_to_intract", "", 42, {0.5f, 0.5f}, {800, 60}, {0, -90});
    Label& nama_interaksinya = make_label(canvas, "nama_interaksinya", "", 36, {0.5f, 0.5f}, {800, 50}, {0, -140});
    nama_interaksinya.set_color(kHint);

    sc_script_utama* u = &utama;
    // The touch controls: the stick bottom left, interact and run above it on the right, pause
    // top right. The dialog box and the quiz keep clear of them: between them on a wide window,
    // above them on an upright phone.
    Image& analog = make_image(canvas, "analog", {1, 1, 1, 0.18f}, {0.0f, 0.0f}, {300, 300}, {230, 230});
    tall.add(rect_of(analog.game_object()), P::at({0, 0}, {300, 300}, {200, 220}));
    Image& knob = make_image(analog.game_object(), "analog_knob", {1, 1, 1, 0.45f}, {0.5f, 0.5f}, {130, 130});
    sc_JoyStick& stick = analog.game_object().add<sc_JoyStick>();
    stick.jsContainer = &analog;
    stick.joystick = &knob;
    knob.raycast_target = false;  // the stick takes the finger, wherever on it
    analog.game_object().add<JoyStickEvents>().stick = &stick;
    mobile.joyStick = &stick;
    mobile.TouchField = &touch_field;
    // Run while the button is held.
    Label& run_label = button(canvas, "Button_run", "Text_button_run", "Run", {1.0f, 0.0f}, {200, 200}, {-180, 430},
                              nullptr);
    tall.add(rect_of(parent_of(run_label)), P::at({1, 0}, {200, 200}, {-420, 200}));
    Button& run = *parent_of(run_label).get<Button>();
    CharacterControl* ccp = &cc;
    run.on_press = [ccp] { ccp->sedang_lari(); };
    run.on_release = [ccp] { ccp->sedang_jalan(); };
    sc_raycast* rp = &ray;
    Label& interact_label = button(canvas, "Button_interact", "Text_button_interact", "Interact", {1.0f, 0.0f},
                                   {260, 200}, {-180, 200}, [rp] { rp->aksi_interactnya(); });
    setting_player* sp = &settings;
    Label& pause_label = button(canvas, "Button_pause", "Text_button_pause", "II", {1.0f, 1.0f}, {120, 120},
                                {-90, -90}, [sp] { sp->fungsi_tombol_pause(); });
    // The dialog history's button beside it (handhelds; a desktop has L).
    DialogHistory& riwayat = s.create("riwayat").add<DialogHistory>();
    DialogHistory* rw = &riwayat;
    Label& riwayat_label = button(canvas, "Button_riwayat", "Text_button_riwayat", "", {1.0f, 1.0f}, {200, 120},
                                  {-270, -90}, [rw] { rw->open(); });

    // The dialog box along the bottom edge.
    // A tap on the box is a press of next, as Space and a click are on a desktop; its size
    // follows the player's text size (`sizes` below).
    Image& panel_dialog = make_image(canvas, "Panel_dialog", kBoxColor, {0.5f, 0.0f}, {1150, 270}, {0, 175});
    GameObject& pd = panel_dialog.game_object();
    pd.add<Button>().on_click = [u] { u->tekan_next(); };
    Label& nama_orang = make_label(pd, "Text_nama_orang", "", 46, {0.0f, 1.0f}, {500, 60}, {290, -40});
    nama_orang.bold = true;
    Label& dialognya = make_label(pd, "Text_dialognya", "", 50, {0.5f, 0.5f}, {1100, 140}, {0, -10});
    Label& next_hint = make_label(pd, "Text_next_dialog", "[Space] Next", 38, {1.0f, 0.0f}, {360, 50}, {-200, 30});
    next_hint.set_color(kHint);
    // Where the history is, in the other corner (a handheld has its button instead).
    Label& history_hint = make_label(pd, "Text_petunjuk_riwayat", "", 38, {0.0f, 0.0f}, {360, 50}, {220, 30});
    history_hint.set_color(kHint);
    history_hint.align = TextAlign::Left;
    // On the box's top edge, clear of the thumbs' controls at the bottom corners.
    Label& next_label = button(pd, "Button_next_dialog", "Text_button_next_dialog", "Next", {1.0f, 1.0f}, {240, 90},
                               {-150, 50}, [u] { u->fungsi_button_next_dialog(); });

    // The quiz: the question and the three choices in the middle; the answer buttons of
    // handheld devices under them.
    Image& panel_jawaban = make_image(canvas, "Panel_pilihan_jawaban", kBoxColor, {0.5f, 0.5f}, {1150, 560}, {0, 60});
    GameObject& pj = panel_jawaban.game_object();
    tall.add(rect_of(pj), P::at({0.5f, 0}, {1040, 760}, {0, 960}, {0.5f, 0}));
    Label& pertanyaan = make_label(pj, "Text_pertanyaan", "", 50, {0.5f, 1.0f}, {1100, 110}, {0, -75});
    tall.add(rect_of(pertanyaan.game_object()), P::at({0.5f, 1}, {980, 170}, {0, -105}));
    Label* pilihan[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string("Text_pilihan_") + char('A' + i);
        pilihan[i] = &make_label(pj, name, "", 46, {0.5f, 1.0f}, {1100, 64}, {0, -190.0f - 72 * i});
        tall.add(rect_of(pilihan[i]->game_object()), P::at({0.5f, 1}, {980, 64}, {0, -245.0f - 80 * i}));
    }
    Label& pilihan_A = *pilihan[0];
    Label& pilihan_B = *pilihan[1];
    Label& pilihan_C = *pilihan[2];
    Label& replay = make_label(pj, "Text_replay", "", 38, {0.5f, 0.0f}, {1100, 56}, {0, 60});
    replay.set_color(kHint);
    tall.add(rect_of(replay.game_object()), P::at({0.5f, 0}, {980, 56}, {0, 80}));
    // The answer buttons of handheld devices carry the answers themselves: two by two under the
    // question on a wide window, one under the other on an upright phone, each wide enough for
    // the longest answer on one line.
    Image& tombol2x = make_image(pj, "tombol2x_jawab", kClear, {0.5f, 0.0f}, {1120, 230}, {0, 150});
    GameObject& tj = tombol2x.game_object();
    tall.add(rect_of(tj), P::at({0.5f, 0}, {1000, 470}, {0, 290}));
    const std::pair<const char*, const char*> keys[] = {{"Button_pilihan_A", "Text_button_pilihan_A"},
                                                        {"Button_pilihan_B", "Text_button_pilihan_B"},
                                                        {"Button_pilihan_C", "Text_button_pilihan_C"},
                                                        {"Button_repeat", "Text_button_repeat"}};
    Label* answer[4];
    for (int i = 0; i < 4; ++i) {
        const std::function<void()> press = i < 3 ? std::function<void()>([u, i] { u->fungsi_tombol_jawab(i + 1); })
                                                  : std::function<void()>([u] { u->fungsi_tombol_repeat(); });
        const char* text[] = {"A", "B", "C", "Repeat"};
        answer[i] = &button(tj, keys[i].first, keys[i].second, text[i], {0.5f, 0.5f}, {550, 100},
                            {i % 2 ? 285.0f : -285.0f, i < 2 ? 60.0f : -60.0f}, press);
        answer[i]->font_size = 44;
        tall.add(rect_of(parent_of(*answer[i])), P::at({0.5f, 0.5f}, {980, 100}, {0, 180.0f - 120 * i}));
    }
    Label& bA = *answer[0];
    Label& bB = *answer[1];
    Label& bC = *answer[2];
    Label& bR = *answer[3];

    // The ending: subtitles of the video, the closing messages, the way back.
    // The screen's fit places the subtitles: over the picture's foot, or under it on an upright phone.
    // On a wide window the frame hides the picture's own English captions.
    Image& border = make_image(canvas, "Image_border_text", {0.02f, 0.02f, 0.03f, 0.94f}, {0.5f, 0.0f}, {1500, 130}, {0, 110});
    fit.subtitles = &rect_of(border.game_object());
    fit.canvas = canvas.get<Canvas>();
    Label& terjemahan = make_label(border.game_object(), "text_terjemahan_video", "", 50, {0.5f, 0.5f}, {1440, 120});
    TextSizeLayout& sizes = canvas.add<TextSizeLayout>();
    sizes.panel = &rect_of(pd);
    sizes.name = &nama_orang;
    sizes.line = &dialognya;
    sizes.fit = &fit;
    sizes.subtitles = &terjemahan;
    Image& pesan = make_image(canvas, "Panel_game_over_pesan", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(pesan.game_object()).stretch();
    Label& pesan_text = make_label(pesan.game_object(), "Text_pesan_game_over", "", 56, {0.5f, 0.5f}, {1500, 500}, {0, 40});
    tall.add(rect_of(pesan_text.game_object()), P::at({0.5f, 0.5f}, {1000, 800}, {0, 40}));
    Label& quote = make_label(pesan.game_object(), "text_quote", "", 40, {0.5f, 0.5f}, {1500, 120}, {0, -300});
    tall.add(rect_of(quote.game_object()), P::at({0.5f, 0.5f}, {1000, 160}, {0, -460}));
    quote.set_color(kHint);
    Animator& anim_pesan = pesan_text.game_object().add<Animator>();
    AnimationSteps& fade_pesan = pesan_text.game_object().add<AnimationSteps>();
    fade_pesan.animator = &anim_pesan;
    fade_pesan.label = &pesan_text;
    // Each message fades in as it comes and out again before the next, ten seconds later.
    fade_pesan.steps[1] = {1.5f, {0, 0, 0}, 1.0f, 0.0f, 0.8f, 7.4f, 10.0f};
    pesan_text.set_color({1, 1, 1, 0});

    // The black panel of the opening (with the date) and of the last headline.
    Image& hitam = make_image(canvas, "panel_hitam", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam.game_object()).stretch();
    Label& tanggal = make_label(hitam.game_object(), "Text_panel_hitam", "", 56, {0.5f, 0.5f}, {1400, 100});
    tall.add(rect_of(tanggal.game_object()), P::at({0.5f, 0.5f}, {1000, 100}));
    Label& game_over = make_label(hitam.game_object(), "Text_game_over", "", 80, {0.5f, 0.5f}, {1700, 200}, {0, 40});
    tall.add(rect_of(game_over.game_object()), P::at({0.5f, 0.5f}, {1000, 300}, {0, 40}));
    game_over.bold = true;
    game_over.set_color({1, 1, 1, 0});
    Animator& anim_hitam = hitam.game_object().add<Animator>();
    AnimationSteps& fade_hitam = hitam.game_object().add<AnimationSteps>();
    fade_hitam.animator = &anim_hitam;
    fade_hitam.image = &hitam;
    fade_hitam.steps[1] = {3.5f, {0, 0, 0}, 0.0f};
    fade_hitam.steps[2] = {0.0f, {0, 0, 0}, 1.0f};
    AnimationSteps& fade_tanggal = tanggal.game_object().add<AnimationSteps>();
    fade_tanggal.animator = &anim_hitam;
    fade_tanggal.label = &tanggal;
    fade_tanggal.steps[1] = {2.5f, {0, 0, 0}, 0.0f};
    AnimationSteps& fade_headline = game_over.game_object().add<AnimationSteps>();
    fade_headline.animator = &anim_hitam;
    fade_headline.label = &game_over;
    fade_headline.steps[2] = {2.0f, {0, 0, 0}, 1.0f};
    GameObject& back_hint = make_label(hitam.game_object(), "text_back_to_menu", "[M] Back to main menu", 40,
                                       {0.5f, 0.0f}, {900, 60}, {0, 120})
                                .game_object();
    Label& back_label = button(hitam.game_object(), "Button_back_to_menu", "Text_button_back_to_menu", "Main Menu",
                               {0.5f, 0.0f}, {420, 110}, {0, 140},
                               [u] { u->fungsi_tombol_balik_ke_main_menu_game_over(); });

    // The white flash of the last bomb, over everything but the pause menu.
    Image& putih = make_image(canvas, "panel_putih", {1, 1, 1, 0}, {0.5f, 0.5f}, {0, 0});
    rect_of(putih.game_object()).stretch();
    Animator& anim_putih = putih.game_object().add<Animator>();
    AnimationSteps& flash = putih.game_object().add<AnimationSteps>();
    flash.animator = &anim_putih;
    flash.image = &putih;
    flash.steps[1] = {0.08f, {0, 0, 0}, 1.0f};
    putih.game_object().set_active(false);

    // Nothing of the thumbs' controls over the flash, the video, the black panels and the messages.
    TouchControlsGiveWay& give_way = canvas.add<TouchControlsGiveWay>();
    give_way.controls = {&analog.game_object(), &parent_of(run_label), &parent_of(interact_label)};
    give_way.screens = {&putih.game_object(), &layar_video, &hitam.game_object(), &pesan.game_object()};

    // The loading bar the ray hides when the room comes up.
    Image& bg_bar = make_image(canvas, "bg_progressbar", {0.20f, 0.18f, 0.25f, 1}, {0.5f, 0.0f}, {900, 24}, {0, 80});
    Image& bar = make_image(bg_bar.game_object(), "image_progressbar", {0.98f, 0.80f, 0.45f, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(bar.game_object()).stretch(4);

    // The pause menu.
    Image& pause = make_image(canvas, "panel_pause", {0.02f, 0.02f, 0.04f, 0.85f}, {0.5f, 0.5f}, {0, 0});
    rect_of(pause.game_object()).stretch();
    GameObject& pp = pause.game_object();
    make_label(pp, "Text_pause", "Pause", 70, {0.5f, 0.5f}, {800, 100}, {0, 300}).bold = true;
    make_label(pp, "Text_sensitivity", "Sensitivity", 42, {0.5f, 0.5f}, {800, 60}, {0, 170});
    Image& slider_bar = make_image(pp, "Slider_sensitivity", {0.35f, 0.32f, 0.40f, 1}, {0.5f, 0.5f}, {800, 36}, {0, 100});
    Slider& slider = slider_bar.game_object().add<Slider>();
    slider.min_value = 0.01f;  // 1, the least a saved sensitivity can be
    // Its fill from the left edge, a handle on the position and the number beside it.
    Image& slider_fill = make_image(slider_bar.game_object(), "Slider_fill", {0.98f, 0.80f, 0.45f, 1}, {0.0f, 0.5f}, {0, 0});
    RectTransform& fill_rect = rect_of(slider_fill.game_object());
    fill_rect.anchor_min = {0, 0};
    fill_rect.anchor_max = {0.5f, 1};
    fill_rect.size_delta = {0, 0};
    slider_fill.raycast_target = false;
    Image& handle = make_image(slider_bar.game_object(), "Slider_handle", {1, 0.97f, 0.9f, 1}, {0.5f, 0.5f}, {28, 64});
    handle.raycast_target = false;
    slider.fill_rect = &fill_rect;
    slider.handle_rect = &rect_of(handle.game_object());
    // The number beside the title, where a tall phone still shows it.
    Label& sensitivity_value = make_label(pp, "Text_sensitivity_value", "", 38, {0.5f, 0.5f}, {120, 60}, {165, 170});
    sensitivity_value.set_color({0.98f, 0.80f, 0.45f, 1});
    button(pp, "Button_reset_sensitivity", "Text_reset_sensitivity", "Reset", {0.5f, 0.5f}, {260, 80}, {-145, 10},
           [sp] { sp->fungsi_tombol_reset_sensitivity(); });
    // The volumes over the pause panel; Back returns to it.
    Image& settings_layer = make_image(canvas, "panel_pengaturan", {0.02f, 0.02f, 0.04f, 0.92f}, {0.5f, 0.5f}, {0, 0});
    rect_of(settings_layer.game_object()).stretch();
    fill_settings_panel(settings_layer.game_object(), pengaturan, {kButtonColor, kButtonText, {0.98f, 0.80f, 0.45f, 1}});
    GameObject* pause_object = &pp;
    pengaturan.on_back = [pause_object] { pause_object->set_active(true); };
    VolumeSettings* ps = &pengaturan;
    Label& settings_label = button(pp, "Button_pengaturan", "Text_tombol_pengaturan", "Settings", {0.5f, 0.5f},
                                   {260, 80}, {145, 10}, [ps, pause_object] {
                                       pause_object->set_active(false);
                                       ps->open();
                                   });
    pengaturan.open_label = &settings_label;
    button(pp, "Button_resume", "Text_resume", "Resume", {0.5f, 0.5f}, {520, 100}, {0, -120},
           [sp] { sp->fungsi_tombol_back_pause_menu(); });
    button(pp, "Button_ke_main_menu", "Text_ke_main_menu", "Main Menu", {0.5f, 0.5f}, {520, 100}, {0, -250},
           [sp] { sp->fungsi_tombol_ke_main_menu(); });
    make_store_notice(pp, {0.5f, 0.5f}, {0, -380}, 0);

    // The dialog history: the lines said so far, latest at the foot, each speaker over the line;
    // the thumb at the side shows where in the list the view is.
    Image& riwayat_panel = make_image(canvas, "panel_riwayat", {0.02f, 0.02f, 0.04f, 0.94f}, {0.5f, 0.5f}, {0, 0});
    rect_of(riwayat_panel.game_object()).stretch();
    GameObject& rp_ = riwayat_panel.game_object();
    Label& judul = make_label(rp_, "Text_judul_riwayat", "", 60, {0.5f, 1.0f}, {1500, 90}, {0, -70});
    judul.bold = true;
    tall.add(rect_of(judul.game_object()), P::at({0.5f, 1}, {1000, 90}, {0, -120}));
    Image& daftar = make_image(rp_, "daftar_riwayat", kClear, {0.5f, 0.5f}, {1500, 780}, {0, 5});
    tall.add(rect_of(daftar.game_object()), P::at({0.5f, 0.5f}, {960, 1500}, {0, 40}));
    daftar.game_object().add<DragScroll>().on_drag_up = [rw](float up) { rw->drag(up); };
    Label& kosong = make_label(daftar.game_object(), "Text_riwayat_kosong", "", 44, {0.5f, 0.5f}, {900, 80});
    kosong.set_color(kHint);
    for (int i = 0; i < 16; ++i) {
        const std::string n = std::to_string(i);
        GameObject& row = s.create("riwayat_baris_" + n, &daftar.game_object());
        row.add<RectTransform>();
        Label& siapa = make_label(row, "Text_riwayat_nama_" + n, "", 46, {0.5f, 1.0f}, {1500, 60});
        siapa.bold = true;
        Label& baris = make_label(row, "Text_riwayat_baris_" + n, "", 50, {0.5f, 1.0f}, {1500, 60});
        for (Label* l : {&siapa, &baris}) {
            l->align = TextAlign::Left;
            l->vertical_align = TextVAlign::Top;
        }
        riwayat.rows.push_back({&row, &siapa, &baris});
    }
    Image& jalur = make_image(rp_, "riwayat_jalur", {1, 1, 1, 0.12f}, {0.5f, 0.5f}, {12, 780}, {785, 5});
    tall.add(rect_of(jalur.game_object()), P::at({0.5f, 0.5f}, {10, 1500}, {505, 40}));
    jalur.raycast_target = false;
    Image& geser = make_image(jalur.game_object(), "riwayat_penggeser", {0.98f, 0.80f, 0.45f, 0.9f}, {0.5f, 1.0f}, {12, 100});
    geser.raycast_target = false;
    Label& tutup = button(rp_, "Button_tutup_riwayat", "Text_tutup_riwayat", "", {0.5f, 0.0f}, {420, 100}, {0, 80},
                          [rw] { rw->close(); });
    riwayat.panel_riwayat = &rp_;
    riwayat.Text_judul_riwayat = &judul;
    riwayat.Text_petunjuk_riwayat = &history_hint;
    riwayat.Text_riwayat_kosong = &kosong;
    riwayat.Text_tutup_riwayat = &tutup;
    riwayat.Button_riwayat = &parent_of(riwayat_label);
    riwayat.Text_button_riwayat = &riwayat_label;
    riwayat.daftar = &rect_of(daftar.game_object());
    riwayat.penggeser = &rect_of(geser.game_object());
    riwayat.setting_Player = &settings;
    utama.riwayat = &riwayat;
    // Hidden from the start, and its words in the saved language before the scene goes live.
    rp_.set_active(false);
    const bool handheld = s.engine().device_kind() == DeviceKind::Handheld;
    parent_of(riwayat_label).set_active(handheld);
    history_hint.game_object().set_active(!handheld);
    riwayat.set_texts(StoryTexts::shared(s.engine()), s.engine().store().get_int(saved::id_bahasa));
    Image& go_panel = make_image(canvas, "panel_game_over", {0, 0, 0, 0.9f}, {0.5f, 0.5f}, {0, 0});
    rect_of(go_panel.game_object()).stretch();
    Image& hitam_animasi = make_image(canvas, "panel_hitam_animasi", {0, 0, 0, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(hitam_animasi.game_object()).stretch();

    // The frame rate in the top left corner, over everything.
    Label& fps = make_label(canvas, "Text_fps", "", 30, {0.0f, 1.0f}, {300, 50}, {170, -35});
    fps.set_color({0.6f, 1.0f, 0.6f, 1});
    fps.game_object().add<br_sc_tampil_fps>().display_Text = &fps;

    // --- wiring: the main script ---
    utama.Text_nama_orang = &nama_orang;
    utama.Text_dialognya = &dialognya;
    utama.Text_next_dialog = &next_hint;
    utama.Text_pertanyaan = &pertanyaan;
    utama.Text_replay = &replay;
    utama.Text_pilihan_A = &pilihan_A;
    utama.Text_pilihan_B = &pilihan_B;
    utama.Text_pilihan_C = &pilihan_C;
    utama.Text_pesan_game_over = &pesan_text;
    utama.Text_game_over = &game_over;
    utama.text_quote = &quote;
    utama.text_terjemahan_video = &terjemahan;
    utama.Text_panel_hitam = &tanggal;
    utama.Text_button_pilihan_A = &bA;
    utama.Text_button_pilihan_B = &bB;
    utama.Text_button_pilihan_C = &bC;
    utama.Text_button_repeat = &bR;
    utama.Panel_dialog = &pd;
    utama.Button_next_dialog = &parent_of(next_label);
    utama.Panel_pilihan_jawaban = &pj;
    utama.panel_hitam = &hitam.game_object();
    utama.text_back_to_menu = &back_hint;
    utama.Button_back_to_menu = &parent_of(back_label);
    utama.panel_putih = &putih.game_object();
    utama.layar_video = &layar_video;
    utama.Panel_game_over_pesan = &pesan.game_object();
    utama.Image_border_text = &border.game_object();
    utama.crosshair = &crosshair.game_object();
    utama.camera_cutscene = &camera_cutscene;
    utama.tombol2x_jawab = &tj;
    utama.audio_ss_suara_efek_singkat = &efek_singkat;
    utama.suara_klik = c.clip("suara_klik");
    utama.sc_Isi_Dialognya = &isi;
    utama.sc_Raycast = &ray;
    utama.sc_Gerakan_Ayah = &ayah;
    utama.sc_Skenario = &skenario;
    utama.sc_Gerakan_Camera_Cutscene = &cutscene;
    utama.audio_ss_tebak_suara = &tebak_suara;
    utama.clip_suara_tebak_1 = c.clip("clip_suara_tebak_1");
    utama.clip_suara_tebak_2 = c.clip("clip_suara_tebak_2");
    utama.clip_suara_tebak_3 = c.clip("clip_suara_tebak_3");
    utama.suara_serangan_1 = c.clip("suara_serangan_1");
    utama.suara_serangan_2 = c.clip("suara_serangan_2");
    utama.suara_pesawat = c.clip("suara_pesawat");
    utama.suara_bom = c.clip("suara_bom");
    utama.videoPlayer = &video;
    utama.anim_cc_panel_hitam = &anim_hitam;
    utama.anim_cc_Text_pesan_game_over = &anim_pesan;
    utama.camera_PC = &cam_pc;
    utama.camera_HP = &cam_hp;

    // --- the dialog script ---
    isi.sc_Skenario = &skenario;
    isi.sc_Script_Utama = &utama;
    isi.sc_Gerakan_Ayah = &ayah;
    isi.sc_Gerakan_Camera_Cutscene = &cutscene;
    isi.sc_Raycast = &ray;
    isi.audio_ss_musik = &musik;
    isi.audio_ss_singkat = &singkat;
    isi.suara_suasana_tegang_1 = c.clip("suara_suasana_tegang_1");
    isi.suara_suasana_tenang_1 = c.clip("suara_suasana_tenang_1");
    isi.suara_ketawa_anak_1 = c.clip("suara_ketawa_anak_1");
    isi.suara_ketawa_anak_2 = c.clip("suara_ketawa_anak_2");
    isi.suara_ketawa_anak_3 = c.clip("suara_ketawa_anak_3");
    isi.suara_ketawa_anak_4 = c.clip("suara_ketawa_anak_4");
    isi.suara_ketawa_ayah_1 = c.clip("suara_ketawa_ayah_1");
    isi.suara_ketawa_ayah_2 = c.clip("suara_ketawa_ayah_2");
    isi.suara_ketawa_ayah_3 = c.clip("suara_ketawa_ayah_3");
    isi.musik_tegang_1 = c.clip("musik_tegang_1");
    isi.musik_sedih_2 = c.clip("musik_sedih_2");
    isi.musik_sedih_1 = c.clip("musik_sedih_1");
    isi.camera_cutscene = &camera_cutscene;
    // One fade step every 20 ms: about four seconds from silence to full.
    isi.time_peralpa = 0.02f;
    isi.timer_musik = 0.0f;
    isi.volume_musik = 0.0f;

    // --- the interaction ray ---
    ray.text_e_to_intract = &e_to_intract;
    ray.nama_interaksinya = &nama_interaksinya;
    ray.Text_komentar = &komentar;
    ray.personController = &fpc;
    ray.crosshair = &crosshair.game_object();
    ray.Button_interact = &parent_of(interact_label);
    ray.setting_Player = &settings;
    ray.sc_JoyStick = &stick;
    ray.sc_Script_Utama = &utama;
    ray.maxDistance = 6.0f;  // across the room to the doorway
    ray.Text_panel_hitam = &tanggal;
    ray.Sphere_titik_kena_raycast = &marker;
    ray.bg_progressbar = &bg_bar.game_object();
    ray.image_progressbar = &bar.game_object();
    ray.panel_hitam = &hitam.game_object();
    ray.benda_komentar = {room.boneka_beruang, room.boneka_kelinci, room.gambar_1, room.gambar_2, room.gambar_3};
    ray.benda_pemnuncul = {room.Cube_pemuncul_ayah};
    ray.sc_Skenario = &skenario;
    ray.sc_Gerakan_Ayah = &ayah;
    ray.sc_Isi_Dialognya = &isi;
    ray.anim_cc_panel_hitam = &anim_hitam;

    // --- the device set-up and the pause menu ---
    settings.TouchScreen = &touch.game_object();
    settings.analog = &analog.game_object();
    settings.PlayerGame_PC = &pc;
    settings.PlayerGame_HP = &hp;
    settings.Camera_HP = &camera_hp;
    settings.Camera_PC = &camera_pc;
    settings.raycastnya = &raycastnya;
    settings.panel_pause = &pp;
    settings.panel_pengaturan = pengaturan.panel;
    settings.panel_game_over = &go_panel.game_object();
    settings.panel_hitam_animasi = &hitam_animasi.game_object();
    settings.Button_run = &parent_of(run_label);
    settings.Button_pause = &parent_of(pause_label);
    settings.audio_ss_singkat = &efek_singkat;
    settings.audio_ss_panjang = &musik;
    settings.characterController = &pc_body;
    settings.firstPersonInputs = &pc_inputs;
    settings.personController = &fpc;
    settings.characterControl = &cc;
    settings.suara_klik = utama.suara_klik;
    settings.audio_sourcenya = {&tebak_suara, &singkat, &efek_singkat};
    settings.slider = &slider;
    settings.Text_sensitivity_value = &sensitivity_value;

    // --- Daddy, the scenario events, the cutscene camera ---
    ayah.sc_Raycast = &ray;
    // Aim targets: 0 and 1 the girl (the camera of the rig she plays with), 2 the door, 3 the
    // window. A neck's reach: a target behind him gets a look over the shoulder, not a wrung neck.
    for (GameObject* t : {&layar_kamera, &layar_kamera, room.pintu, room.Cube_pemuncul_ayah}) {
        HeadAim& aim = daddy.anim_cc_ayah->add_head_aim(&daddy.kepala->transform(), &t->transform());
        aim.limit_degrees = 75;
        aim.pitch_limit_degrees = 25;
        aim.pitch_at_limit = 0.4f;
        aim.spine = &daddy.badan->transform();
        aim.spine_share = 0.4f;
        aim.spine_limit_degrees = 35;
        ayah.head_aim.push_back(&aim);
    }
    sc_matiin_lampu_baked& baked = s.create("sc_matiin_lampu_baked").add<sc_matiin_lampu_baked>();
    baked.penyinar_ayah = &make_point(s, "penyinar_ayah", daddy.ayah, {0, 2, 0.5f});
    baked.darkLightmapDir = room_light.dark_dir;
    baked.darkLightmapColor = room_light.dark_color;
    baked.brightLightmapDir = room_light.bright_dir;
    baked.brightLightmapColor = room_light.bright_color;
    baked.darkProbes = room_light.dark_probes;
    baked.brightProbes = room_light.bright_probes;
    // A soft warm fill on Daddy once the lamp is lit, over the lamp's light in the probes; the
    // baked room does not take it.
    Light& fill = baked.penyinar_ayah->add<Light>();
    fill.color = {1.0f, 0.82f, 0.6f, 1};
    fill.intensity = 0.35f;
    fill.range = 3;
    fill.moving_only = true;
    ayah.sc_Matiin_Lampu_Baked = &baked;
    ayah.mesh_lampu = room.mesh_lampu;
    ayah.mat_lampu_nyala = c.textured("mat_lampu_nyala", "Unlit");
    ayah.audio_ss_singkat = &ayah_singkat;
    ayah.suara_lampu = c.clip("suara_lampu");
    ayah.speed = 1.1f;
    ayah.speed_nengok = 4.0f;
    skenario.ayah = daddy.ayah;
    skenario.Cube_pemuncul_cahaya_1 = room.Cube_pemuncul_cahaya_1;
    skenario.Panel_putih = &putih.game_object();
    skenario.anim_cc_cahaya = room.anim_cc_cahaya;
    skenario.anim_cc_pintu = room.anim_cc_pintu;
    skenario.anim_cc_panel_putih = &anim_putih;
    skenario.sc_Gerakan_Ayah = &ayah;
    cutscene.ayah = daddy.target_ayah;
    cutscene.ayah_bawah = daddy.target_ayah_bawah;
    cutscene.Sphere_titik_kena_raycast = &marker;
    cutscene.audio_ss_singkat = &singkat;
    cutscene.suara_stop = c.clip("suara_stop");
    cutscene.speed_nengok = 5.0f;
}

}  // namespace kamar
