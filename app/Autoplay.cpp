#include "app/Autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/KeyBindings.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace kamar {

namespace {
// The program's resident memory now, from the kernel (0 where it cannot be read).
double resident_megabytes() {
    long pages_total = 0, pages_resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
        std::fclose(f);
    }
    return double(pages_resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A person's pace: how long they look at something new before they act on it.
constexpr double kReadMenu = 0.8;     // a menu panel
constexpr double kReadLine = 0.4;     // a dialog line, once "next" shows
constexpr double kThinkAnswer = 1.2;  // a quiz question
constexpr double kPrompt = 0.3;       // the interact prompt
constexpr double kKeepsake = 1.0;     // a comment, read before turning to the next keepsake
constexpr double kGiveUpLooking = 6.0;

// How far mouse or finger goes per degree the view is off, and at most per frame.
constexpr float kMousePerDegree = 0.3f, kMouseMax = 30.0f;
constexpr float kFingerPerDegree = 1.6f, kFingerMax = 60.0f;

const char* const kKeepsakes[] = {"boneka_beruang", "boneka_kelinci", "gambar_1", "gambar_2", "gambar_3"};

float wrap_degrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// Yaw (turning right is positive) and pitch (looking down is positive) of a direction.
Vec2 yaw_pitch(Vec3 d) {
    const float len = glm::length(d);
    if (len < 1e-6f) return Vec2(0);
    d /= len;
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(-std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

Vec3 aim_point(GameObject& o) {
    if (Collider* c = o.get<Collider>()) return c->world_center();
    return o.transform().position();
}


}  // namespace

Autoplay::Autoplay(Engine& engine, Plan plan) : engine_(engine), plan_(std::move(plan)) { engine.add_system(*this); }

Autoplay::~Autoplay() {
    if (engine()) engine_.remove_system(*this);
}

// Everything the player does reaches the game as input of the next frame, where a window's
// events would come.
void Autoplay::tap(const hints::HintedAction& action) {
    // The key the player bound to it, as a person would press.
    const int key = bindings::scancode(engine_.input(), action);
    key_event(key, true);
    to_release_.push_back(key);
}

void Autoplay::key_event(int key, bool down) {
    if (plan_.through_events) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.name = Input::scancode_name(key);
        e.down = down;
        engine_.backend().input_feed().inject(std::move(e));
        return;
    }
    engine_.input().script([key, down](Input& in) { in.set_scancode(key, down); });
}

void Autoplay::click(Vec2 at, bool down) {
    if (plan_.through_events) {
        InputFeed& feed = engine_.backend().input_feed();
        InputEvent e;
        e.kind = InputEvent::Kind::Button;
        e.name = "left";
        e.down = down;
        e.at = feed.to_fractions(at);
        feed.inject(std::move(e));
        return;
    }
    engine_.input().script([at, down](Input& in) {
        if (down) in.set_mouse_position(at);
        in.set_mouse_button(0, down);
    });
}

void Autoplay::mouse_motion(Vec2 motion) {
    if (plan_.through_events) {
        InputEvent e;
        e.kind = InputEvent::Kind::Mouse;
        e.motion = Vec2(motion.x, -motion.y);  // a window counts y downwards
        engine_.backend().input_feed().inject(std::move(e));
        return;
    }
    engine_.input().script([motion](Input& in) { in.add_mouse_motion(motion); });
}

void Autoplay::touch(int id, Vec2 at, TouchPhase phase) {
    if (plan_.through_events) {
        InputFeed& feed = engine_.backend().input_feed();
        InputEvent e;
        e.kind = InputEvent::Kind::Touch;
        e.finger = id;
        e.phase = phase == TouchPhase::Began   ? InputEvent::Phase::Down
                  : phase == TouchPhase::Ended ? InputEvent::Phase::Up
                                               : InputEvent::Phase::Move;
        e.at = feed.to_fractions(at);
        feed.inject(std::move(e));
        return;
    }
    engine_.input().script([id, at, phase](Input& in) {
        std::vector<Touch> list;
        for (const Touch& t : in.touches())
            if (t.id != id && t.phase != TouchPhase::Ended) list.push_back(t);
        Touch t;
        t.id = id;
        t.position = at;
        t.phase = phase;
        for (const Touch& old : in.touches())
            if (old.id == id) t.delta = at - old.position;
        list.push_back(t);
        std::sort(list.begin(), list.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
        in.set_touches(std::move(list));
    });
}

const Label* Autoplay::label_of(Scene& s, const char* name) const {
    GameObject* o = object(s, name);
    return o && o->active_in_hierarchy() ? o->get<Label>() : nullptr;
}

GameObject* Autoplay::object(Scene& s, const char* name) const {
    auto it = objects_.find(name);
    if (it == objects_.end()) it = objects_.emplace(name, s.find_any(name)).first;
    return it->second;
}

bool Autoplay::shown(Scene& s, const char* name) const {
    GameObject* o = object(s, name);
    return o && o->active_in_hierarchy();
}

bool Autoplay::press_button(Scene& s, const char* name) {
    GameObject* o = object(s, name);
    if (!o || !o->active_in_hierarchy()) return false;
    Button* b = o->get<Button>();
    RectTransform* rect = o->get<RectTransform>();
    UiElement e;
    if (!b || !b->interactable || !rect || !find_ui_element(*rect, engine_.input().screen_size(), e)) return false;
    const Rect r = e.screen_rect();
    const Vec2 at = r.min + r.size * 0.5f;
    if (engine_.device_kind() == DeviceKind::Handheld) {
        // A tap: the finger goes down on the button and comes up there in the next frame.
        touch(kTapFinger, at, TouchPhase::Began);
        pending_lift_ = at;
        lift_pending_ = true;
    } else {
        click(at, true);
        pending_lift_ = at;
        mouse_up_pending_ = true;
    }
    return true;
}

std::string Autoplay::where() const {
    return "in scene \"" + scene_name_ + "\" with " + screen_ + " (answered " + std::to_string(answered_) +
           " of 5, keepsakes seen " + std::to_string(commented_.size()) + ")";
}

void Autoplay::before_update(Scene& scene, const Time& time) {
    for (int k : to_release_) key_event(k, false);
    to_release_.clear();
    if (lift_pending_) {
        touch(kTapFinger, pending_lift_, TouchPhase::Ended);
        lift_pending_ = false;
        return;  // one thing at a time
    }
    if (mouse_up_pending_) {
        click(pending_lift_, false);
        mouse_up_pending_ = false;
        return;
    }
    if (finished_) return;
    const double now = time.unscaled_time;
    if (scene.name() != scene_name_) {
        scene_name_ = scene.name();
        objects_.clear();
        finger_down_ = false;
        acted(now);
        screen_changed_ = now;
    }
    if (scene_name_ == "scene_menu_utama") {
        if (played_game_) {
            ++rounds_done_;
            char line[96];
            std::snprintf(line, sizeof line, "autoplay: round %d of %d over; resident memory %.1f MB", rounds_done_,
                          plan_.rounds, resident_megabytes());
            engine_.log(line);
            if (rounds_done_ < plan_.rounds) {
                begin_round();
            } else {
                finished_ = true;
                engine_.log("autoplay: the story is over and the menu is back");
                engine_.quit();
                return;
            }
        }
        play_menu(scene, now);
    } else if (scene_name_ == "scene_game_utama") {
        played_game_ = true;
        play_game(scene, now);
    }
    // What is on screen changes slowly; a look twice a second is enough to see it move.
    if (now >= next_watch_) {
        next_watch_ = now + 0.5;
        watch(scene, now);
    }
}

void Autoplay::begin_round() {
    // Back at the menu with everything a new player has, but the saved progress.
    played_game_ = false;
    language_chosen_ = false;
    answered_ = 0;
    answering_ = false;
    commented_.clear();
    looking_at_.clear();
}

void Autoplay::watch(Scene& s, double now) {
    std::string screen = "\"" + scene_name_ + "\"";
    for (const char* panel : {"Panel_dialog", "Panel_pilihan_jawaban", "Panel_game_over_pesan", "layar_video",
                              "Panel_minta_rating", "panel_pause"})
        if (shown(s, panel)) screen += std::string(", ") + panel;
    for (const char* text : {"Text_dialognya", "Text_komentar", "Text_pesan_game_over", "Text_game_over"})
        if (const Label* l = label_of(s, text); l && !l->text().empty()) screen += std::string(", ") + text + " \"" + l->text() + "\"";
    if (!looking_at_.empty()) screen += ", looking at " + looking_at_;
    if (screen != screen_) {
        screen_ = std::move(screen);
        screen_changed_ = now;
    } else if (now - screen_changed_ > kStuckAfter) {
        engine_.fail(1, "autoplay: nothing moved for " + std::to_string(int(kStuckAfter)) + " s " + where());
    }
}

void Autoplay::play_menu(Scene& s, double now) {
    if (!ready(now, kReadMenu)) return;
    // The first start's warning, when the run shows it: read, and on as it stands.
    if (shown(s, "Panel_peringatan_kilat")) {
        if (press_button(s, "Button_lanjut_peringatan")) acted(now);
        return;
    }
    if (shown(s, "Panel_minta_rating")) {
        if (press_button(s, "Button_later_rating")) acted(now);
        return;
    }
    if (!language_chosen_) {
        static const char* const kLanguages[] = {"Button_bahasa_inggris", "Button_bahasa_indonesia",
                                                 "Button_bahasa_brazil"};
        if (shown(s, "panel_tombol_pilih_bahasa")) {
            if (press_button(s, kLanguages[std::clamp(plan_.lang, 0, 2)])) {
                language_chosen_ = true;
                acted(now);
            }
        } else if (press_button(s, "Button_pilih_bahasa")) {
            acted(now);
        }
        return;
    }
    if (shown(s, "panel_tombol_pilih_bahasa")) {
        if (press_button(s, "Button_bahasa_back")) acted(now);
        return;
    }
    if (press_button(s, "Button_new_game")) acted(now + 1e9);  // the game loads in a few seconds
}

GameObject* Autoplay::next_target(Scene& s) {
    // What a player goes for: whatever calls them (the window at the start), then the keepsakes
    // they have not looked at yet, then whatever can be talked to or used.
    if (GameObject* o = s.find_with_tag("pemuncul"); o && o->active_in_hierarchy()) return o;
    for (const char* name : kKeepsakes) {
        GameObject* o = object(s, name);
        if (o && o->active_in_hierarchy() && o->compare_tag("komentar") && !commented_.count(name)) return o;
    }
    for (GameObject* o : s.find_all_with_tag("dialog"))
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

void Autoplay::play_game(Scene& s, double now) {
    const bool desktop = engine_.device_kind() != DeviceKind::Handheld;

    // The end: back to the menu.
    if (desktop ? shown(s, "text_back_to_menu") : shown(s, "Button_back_to_menu")) {
        if (!ready(now, kReadMenu)) return;
        if (desktop) tap(hints::kBackToMenu);
        else press_button(s, "Button_back_to_menu");
        acted(now + 1e9);
        return;
    }

    // A question: the next of the planned answers.
    if (shown(s, "Panel_pilihan_jawaban")) {
        finger_up(s);
        if (!answering_) {
            answering_ = true;
            acted(now);
        }
        if (!ready(now, kThinkAnswer) || answered_ >= int(plan_.answers.size())) return;
        const int choice = plan_.answers[size_t(answered_)] - 'A';
        static const hints::HintedAction* const kKeys[] = {&hints::kAnswerA, &hints::kAnswerB, &hints::kAnswerC};
        static const char* const kButtons[] = {"Button_pilihan_A", "Button_pilihan_B", "Button_pilihan_C"};
        if (desktop) tap(*kKeys[choice]);
        else press_button(s, kButtons[choice]);
        ++answered_;
        acted(now + 1e9);  // one answer per showing of the panel
        return;
    }
    if (answering_) {
        answering_ = false;
        acted(now);
    }

    // A dialog: the next line, once the control for it shows.
    if (shown(s, "Panel_dialog")) {
        finger_up(s);
        const bool next_shown = desktop ? shown(s, "Text_next_dialog") : shown(s, "Button_next_dialog");
        if (!next_shown) {
            acted(now);
            return;
        }
        if (!ready(now, kReadLine)) return;
        if (desktop) tap(hints::kNext);
        else press_button(s, "Button_next_dialog");
        acted(now);
        return;
    }

    // Free to look around: use what the prompt offers, else look for what comes next.
    const Label* prompt = label_of(s, "text_e_to_intract");
    if (prompt && !prompt->text().empty() && ready(now, kPrompt)) {
        if (desktop) tap(hints::kInteract);
        else press_button(s, "Button_interact");
        acted(now);
        return;
    }
    GameObject* target = next_target(s);
    if (!target) {
        looking_at_.clear();
        return;
    }
    if (target->name() != looking_at_) {
        looking_at_ = target->name();
        looking_since_ = now;
    }
    const Label* comment = label_of(s, "Text_komentar");
    if (target->compare_tag("komentar") && comment && !comment->text().empty() && now - looking_since_ > kKeepsake) {
        commented_.insert(target->name());
        return;
    }
    // A keepsake that never answers (hidden behind something) is left for the next one.
    if (target->compare_tag("komentar") && now - looking_since_ > kGiveUpLooking) {
        commented_.insert(target->name());
        return;
    }
    look_at(s, *target);
}

void Autoplay::look_at(Scene& s, GameObject& target) {
    const bool desktop = engine_.device_kind() != DeviceKind::Handheld;
    GameObject* camera = object(s, desktop ? "Camera_PC" : "Camera_HP");
    if (!camera) return;
    const Vec3 eye = camera->transform().position();
    const Vec2 now_dir = yaw_pitch(camera->transform().forward());
    const Vec2 want = yaw_pitch(aim_point(target) - eye);
    const Vec2 off{wrap_degrees(want.x - now_dir.x), want.y - now_dir.y};
    if (desktop) {
        // Mouse motion: x turns right, y looks up.
        const Vec2 motion = glm::clamp(Vec2(off.x, -off.y) * kMousePerDegree, Vec2(-kMouseMax), Vec2(kMouseMax));
        mouse_motion(motion);
        return;
    }
    // A finger on the look area: dragging right turns right, dragging up looks up.
    GameObject* area = object(s, "TouchScreen");
    if (!area || !area->active_in_hierarchy()) return;
    const Vec2 screen = engine_.input().screen_size();
    if (!finger_down_ || finger_.x < 0.45f * screen.x || finger_.x > screen.x - 60 || finger_.y < 0.3f * screen.y ||
        finger_.y > screen.y - 60) {
        // Lift it first (a frame of its own), then put it down again in the empty upper right
        // of the screen, away from the buttons.
        if (finger_down_) {
            finger_up(s);
            return;
        }
        finger_ = {screen.x * 0.75f, screen.y * 0.6f};
        touch(kLookFinger, finger_, TouchPhase::Began);
        finger_down_ = true;
        return;
    }
    const Vec2 step = glm::clamp(Vec2(off.x, -off.y) * kFingerPerDegree, Vec2(-kFingerMax), Vec2(kFingerMax));
    finger_ += step;
    touch(kLookFinger, finger_, TouchPhase::Moved);
}

void Autoplay::finger_up(Scene&) {
    if (!finger_down_) return;
    finger_down_ = false;
    touch(kLookFinger, finger_, TouchPhase::Ended);
}

}  // namespace kamar
