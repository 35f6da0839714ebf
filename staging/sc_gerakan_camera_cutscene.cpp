#include "staging/sc_gerakan_camera_cutscene.h"

#include <algorithm>

#include "common/SavedSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "effects/RGBShiftEffect.h"
#include "staging/LevelTurn.h"

namespace kamar {

void sc_gerakan_camera_cutscene::awake() {
    if (!camTransform) camTransform = &game_object();
    // Chosen at creation, not at scene start: the dialog script hides this object when the
    // scene starts, so its own scene start may come only after the first cut has asked for the
    // player camera. The device does not change in between.
    cameranya = engine().device_kind() == DeviceKind::Handheld ? Camera_HP : Camera_PC;
}

void sc_gerakan_camera_cutscene::on_enable() { originalPos = camTransform->transform().local_position(); }

// Hidden in the middle of a shake, it is put at rest, so that showing it again finds it there.
void sc_gerakan_camera_cutscene::on_disable() {
    shakeDuration = 0;
    diam();
}

void sc_gerakan_camera_cutscene::diam() {
    if (!camTransform) return;
    Transform& goyang = camTransform->transform();
    goyang.set_local_position(originalPos);
    if (&goyang != &transform()) goyang.set_local_rotation(Quat(1, 0, 0, 0));
}

void sc_gerakan_camera_cutscene::update() {
    const float dt = time().delta_time;
    Transform& diri = transform();
    if (nengok_atas) {
        const Vec3 e = diri.local_euler_angles();
        diri.set_local_euler_angles({e.x - dt * speed_nengok_atas, e.y, e.z});
    }
    if (nengok_bawah) {
        const Vec3 e = diri.local_euler_angles();
        diri.set_local_euler_angles({e.x + dt * speed_nengok_bawah, e.y, e.z});
    }
    if (nengok && membingkai_ && wajah_ayah)
        turn_towards_tipped(diri, target->transform().position(), tunduk_bingkai(), dt * speed_nengok);
    else if (nengok)
        turn_level_towards(diri, target->transform().position(), dt * speed_nengok);
    bingkai(dt);
    if (nengok && membingkai_ && wajah_ayah) tetap_di_gambar();
    Transform& goyang = camTransform->transform();
    // With the player's shake off the time runs down the same, but the picture keeps still.
    const bool goyang_boleh = saved::shake_on(store());
    if (warna_goyang) warna_goyang->on = shakeDuration > 0 && goyang_boleh;
    if (shakeDuration > 0 && goyang_boleh && &goyang != &diri) {
        // One random pull a frame moves it and turns it; the turn is about the camera's own
        // place (where it sits on the shaking object), so the view trembles where it is.
        const float sisa = std::min(shakeDuration, 1.0f);
        const Vec3 tarik = random().inside_unit_sphere();
        const Quat putar = Quat(glm::radians(Vec3(tarik.y, tarik.z, tarik.x) * shakeDegrees * sisa));
        const Vec3 tempat = diri.local_position();
        goyang.set_local_rotation(putar);
        goyang.set_local_position(originalPos + tarik * shakeAmount * sisa + tempat - putar * tempat);
    } else if (shakeDuration > 0 && goyang_boleh) {
        goyang.set_local_position(originalPos + random().inside_unit_sphere() * shakeAmount * std::min(shakeDuration, 1.0f));
    } else {
        diam();
    }
    if (shakeDuration > 0) {
        shakeDuration -= dt * decreaseFactor;
    } else {
        shakeDuration = 0;
    }
}

float sc_gerakan_camera_cutscene::tinggi_pandang() const {
    const Vec2 layar = engine().input().screen_size();
    if (!Camera_cutscene || layar.x <= 0 || layar.y <= 0) return frame_wide_fov;
    return Camera_cutscene->field_of_view_for(layar.x / layar.y);
}

float sc_gerakan_camera_cutscene::lebar_pandang() const {
    const Vec2 layar = engine().input().screen_size();
    const float aspek = layar.x > 0 && layar.y > 0 ? layar.x / layar.y : 16.0f / 9.0f;
    return 2 * glm::degrees(std::atan(std::tan(glm::radians(tinggi_pandang()) / 2) * aspek));
}

float sc_gerakan_camera_cutscene::tunduk_bingkai() const {
    return std::max(0.0f, (tinggi_pandang() - frame_wide_fov) / 2);
}

float sc_gerakan_camera_cutscene::geser_perlu() const {
    const Transform& diri = transform();
    const Vec3 dada = wajah_ayah->transform().position() - Vec3(0, frame_chest, 0) - diri.position();
    const float maju = glm::dot(dada, diri.forward());
    if (maju < 0.1f) return 0;
    const float tinggi = glm::dot(dada, diri.up()) / maju / std::tan(glm::radians(tinggi_pandang()) / 2);
    return std::clamp(frame_chest_at - tinggi, 0.0f, frame_shift_max);
}

void sc_gerakan_camera_cutscene::tetap_di_gambar() {
    Transform& diri = transform();
    const Vec3 depan = diri.forward();
    Vec3 ke = wajah_ayah->transform().position() - diri.position();
    const Vec2 d(depan.x, depan.z), k(ke.x, ke.z);
    const float jarak = glm::length(k);
    if (glm::length(d) < 1e-4f || jarak < 1e-3f) return;
    // Signed: positive turns the view to its right, about the world's up.
    const float silang = d.y * k.x - d.x * k.y;
    const float sudut = std::atan2(silang, glm::dot(d, k));
    const float batas = glm::radians(std::max(0.0f, lebar_pandang() / 2 - frame_edge_degrees)) - std::atan(frame_side / jarak);
    const float lebih = std::abs(sudut) - std::max(0.0f, batas);
    // He walks into the picture with the turn; from then on he stays in it.
    if (lebih <= 0) terlihat_ = true;
    if (!terlihat_ || lebih <= 0) return;
    diri.set_rotation(glm::angleAxis(sudut > 0 ? lebih : -lebih, Vec3(0, 1, 0)) * diri.rotation());
}

float sc_gerakan_camera_cutscene::mundur_perlu() const {
    const Vec3 wajah = wajah_ayah->transform().position();
    const Vec3 mata = Vec3(camTransform->transform().local_to_world() * Vec4(mata_, 1));
    Vec3 datar = mata - wajah;
    datar.y = 0;
    const float jarak = glm::length(datar);
    const float perlu = std::max(frame_near, (wajah.y - mata.y) / std::tan(glm::radians(frame_face_degrees)));
    float mundur = std::clamp(perlu - jarak, 0.0f, frame_back_max);
    if (mundur <= 0) return 0;
    // Never into a wall or a wardrobe: looked for at her eyes and a little lower.
    for (float turun : {0.0f, 0.35f}) {
        RaycastHit kena;
        if (physics::raycast(scene(), mata - Vec3(0, turun, 0), arah_mundur_, kena, mundur + frame_clearance,
                             kDefaultRaycastLayers, QueryTriggers::Ignore))
            mundur = std::max(0.0f, kena.distance - frame_clearance);
    }
    return mundur;
}

namespace {

// `from` turned towards `to` about the world's up by at most `most` radians; both level and of
// unit length.
Vec3 ayun(Vec3 from, Vec3 to, float most) {
    const float sudut = std::atan2(from.z * to.x - from.x * to.z, glm::dot(from, to));
    if (std::abs(sudut) <= most) return to;
    return glm::angleAxis(sudut > 0 ? most : -most, Vec3(0, 1, 0)) * from;
}

}  // namespace

void sc_gerakan_camera_cutscene::bingkai(float dt) {
    // It steps back within the shaking object, which the idle shake would otherwise hold.
    if (!wajah_ayah || &camTransform->transform() == &transform()) return;
    if (membingkai_) {
        const Vec3 mata = Vec3(camTransform->transform().local_to_world() * Vec4(mata_, 1));
        Vec3 datar = mata - wajah_ayah->transform().position();
        datar.y = 0;
        // Stood back, it swings round her eyes no faster than a dolly on its track would, even
        // as he walks right past her.
        if (glm::length(datar) > 0.01f) arah_mundur_ = ayun(arah_mundur_, glm::normalize(datar), mundur_ > 0.01f ? glm::radians(frame_swing) * dt : 10.0f);
    }
    tahan_ = std::max(0.0f, tahan_ - dt);
    const float w = membingkai_ ? frame_spring : frame_spring_back;
    if (Camera_cutscene) {
        const float geser = membingkai_ && tahan_ <= 0 ? geser_perlu() : 0.0f;
        geser_ += (geser - geser_) * std::min(1.0f, w * dt);
        if (!membingkai_ && geser_ < 0.001f) geser_ = 0;
        Camera_cutscene->lens_shift = geser_;
    }
    const float mau = membingkai_ && tahan_ <= 0 ? mundur_perlu() : 0.0f;
    if (mau == 0 && mundur_ == 0) return;
    laju_mundur_ += (w * w * (mau - mundur_) - 2 * w * laju_mundur_) * dt;
    mundur_ = std::max(0.0f, mundur_ + laju_mundur_ * dt);
    if (!membingkai_ && mundur_ < 0.001f) mundur_ = laju_mundur_ = 0;
    transform().set_local_position(mata_ + arah_mundur_ * mundur_);
}

void sc_gerakan_camera_cutscene::melihat_target(int id) {
    stop_lihat();
    switch (id) {
        case 1:
            potong_ke_cutscene();
            target = ayah;
            nengok = nengok_atas = true;
            break;
        case 2:
            target = ayah_bawah;
            nengok = nengok_bawah = true;
            invoke(&sc_gerakan_camera_cutscene::invoke_stop_lihat, 0.5f);
            break;
        case 3:
            target = Sphere_titik_kena_raycast;
            nengok = nengok_atas = true;
            break;
        case 4:
            potong_ke_cutscene();
            target = ayah_bawah;
            nengok = nengok_atas = true;
            break;
        default: return;
    }
    membingkai_ = id != 3;
}

void sc_gerakan_camera_cutscene::sesaat_sebelum_rubah_ke_cutscene() {
    ke_pose_camera_player();
    Camera_cutscene->set_depth(1);
}

void sc_gerakan_camera_cutscene::ke_pose_camera_player() {
    // Taken at rest: a shake going on goes on around the player's pose, not off it.
    diam();
    const Transform& dari = cameranya->transform();
    Transform& ke = Camera_cutscene->transform();
    ke.set_position(dari.position());
    ke.set_rotation(dari.rotation());
    // Framing starts again from her eyes, through her camera's own lens.
    membingkai_ = terlihat_ = false;
    geser_ = 0;
    Camera_cutscene->lens_shift = 0;
    mata_ = transform().local_position();
    mundur_ = laju_mundur_ = 0;
    tahan_ = frame_hold;
    const Vec3 depan = transform().forward();
    arah_mundur_ = glm::length(Vec2(depan.x, depan.z)) > 0.01f ? -glm::normalize(Vec3(depan.x, 0, depan.z)) : Vec3(0, 0, -1);
}

void sc_gerakan_camera_cutscene::potong_ke_cutscene() {
    sesaat_sebelum_rubah_ke_cutscene();
    cameranya->set_depth(0);
    Camera_cutscene->set_depth(1);
}

void sc_gerakan_camera_cutscene::stop_lihat() { nengok = nengok_atas = nengok_bawah = false; }

void sc_gerakan_camera_cutscene::invoke_stop_lihat() { stop_lihat(); }

void sc_gerakan_camera_cutscene::kembali_ke_camera_player() { start_sequence(proses_kembali_ke_camera_player()); }

Sequence sc_gerakan_camera_cutscene::proses_kembali_ke_camera_player() {
    stop_lihat();
    melihat_target(3);
    co_await wait(1.0f);
    ke_pose_camera_player();
    co_await wait(0.15f);
    Camera_cutscene->set_depth(0);
    cameranya->set_depth(1);
}

void sc_gerakan_camera_cutscene::kamera_bergetar() {
    sesaat_sebelum_rubah_ke_cutscene();  // the player camera keeps its depth
    shakeDuration = 1;
    audio_ss_singkat->play_one_shot(suara_stop);
}

}  // namespace kamar
