#pragma once
// The built-in player of --autoplay: it plays the whole story the way a person does, through
// the same input a person gives. It reads the screen (which panels, prompts and buttons are
// shown), turns the view with mouse motion or a finger on the look area, and presses keys or
// on-screen buttons with a person's small delays: the first start's warning (when the run
// shows it), the menu's language and "New Game", the trigger at the window, every dialog line,
// the keepsakes, the curtain, the five answers, the ending, and back to the menu. Once the menu is back it ends the program.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/KeyHints.h"
#include "platform/Engine.h"

namespace kamar {

class GameObject;

class Autoplay final : public FrameSystem {
public:
    struct Plan {
        int lang = 0;
        std::string answers = "CABAA";
        int rounds = 1;  // stories to play before the program ends (a soak plays many)
        // Its keys, mouse and fingers go in as a window's events would, through the backend's
        // input handling, so a recording of the run is a session a person could have played.
        bool through_events = false;
    };

    // Seconds without anything new on screen before the player gives up.
    static constexpr double kStuckAfter = 240.0;

    Autoplay(Engine& engine, Plan plan);
    ~Autoplay() override;

    void before_update(Scene& scene, const Time& time) override;

    // The story was played to its end and the menu came back.
    bool finished() const { return finished_; }
    // Where the player was, for the message when it did not get through.
    std::string where() const;

private:
    void play_menu(Scene& scene, double now);
    void play_game(Scene& scene, double now);
    void look_at(Scene& scene, GameObject& target);
    void finger_up(Scene& scene);
    void begin_round();

    void tap(const hints::HintedAction& action);
    void key_event(int scancode, bool down);
    void click(Vec2 at, bool down);
    void mouse_motion(Vec2 motion);
    void touch(int id, Vec2 at, TouchPhase phase);
    bool press_button(Scene& scene, const char* name);
    bool shown(Scene& scene, const char* name) const;
    bool ready(double now, double delay) const { return now >= since_ + delay; }
    void acted(double now) { since_ = now; }
    void watch(Scene& scene, double now);
    GameObject* next_target(Scene& scene);
    // The scene's object of that name, shown or not (looked up once per scene).
    GameObject* object(Scene& scene, const char* name) const;
    // Its label, while it is shown.
    const class Label* label_of(Scene& scene, const char* name) const;

    Engine& engine_;
    Plan plan_;
    std::vector<int> to_release_;
    std::string scene_name_;
    bool played_game_ = false;
    int rounds_done_ = 0;
    bool finished_ = false;
    bool language_chosen_ = false;
    double since_ = 0;  // when the player last acted, or when what it waits for appeared
    int answered_ = 0;
    bool answering_ = false;
    std::set<std::string> commented_;
    std::string looking_at_;
    double looking_since_ = 0;
    static constexpr int kLookFinger = 0, kTapFinger = 1;
    bool lift_pending_ = false;
    Vec2 pending_lift_{0};
    bool mouse_up_pending_ = false;
    bool finger_down_ = false;
    Vec2 finger_{0};
    mutable std::map<std::string, GameObject*, std::less<>> objects_;
    std::string screen_;  // what was on screen, to see that the story moves
    double screen_changed_ = 0;
    double next_watch_ = 0;
};

}  // namespace kamar
