#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/HeadAim.h"

namespace kamar {

class Transform;

// An animation controller: integer parameters by name ("aksi", "aksi2") choose which clip the
// object plays. Each set is reported to the trace (`anim`).
//
// States are tried in the order they were added; the first whose conditions all hold is played
// (a state without conditions is the fallback, so add it last). While no state matches the
// current one goes on. A new state starts from its clip's beginning and blends in from the pose
// the bones had over its `blend_seconds`. After the pose the head-aim constraints are applied,
// in the order they were added. The animation system (AnimationSystem.h) evaluates every
// active animator once a frame, after every behaviour's late update.
class Animator : public Component {
public:
    struct State {
        std::string name;
        std::vector<std::pair<std::string, int>> when;  // parameter == value, all of them
        std::shared_ptr<const AnimationClip> clip;       // none: the bones are left as they are
        float blend_seconds = 0.25f;
    };

    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;

    void add_state(State state);
    // Where a clip's number `property` goes each frame it is played.
    void bind_float(std::string property, std::function<void(float)> setter);
    HeadAim& add_head_aim(Transform* head, Transform* target);
    const std::vector<std::unique_ptr<HeadAim>>& head_aims() const { return head_aims_; }

    // The state being played (none before the first evaluation or when none matched yet).
    const State* current_state() const { return current_ < 0 ? nullptr : &states_[size_t(current_)]; }
    float state_time() const { return state_time_; }

    // One frame: choose the state, pose the bones, aim the head.
    void evaluate(float delta_time);

private:
    int choose() const;
    void enter(int state);
    Transform* bone(const std::string& path);
    // The bones of a state's clip's tracks, in the tracks' order, found once.
    const std::vector<Transform*>& bones_of(int state);

    std::map<std::string, int, std::less<>> ints_;
    std::vector<State> states_;
    std::map<std::string, std::function<void(float)>, std::less<>> floats_;
    std::vector<std::unique_ptr<HeadAim>> head_aims_;

    int current_ = -1;
    float state_time_ = 0;
    // Where the bones and numbers were when the current state began; blended away from.
    std::map<std::string, BonePose, std::less<>> from_pose_;
    std::map<std::string, float, std::less<>> from_float_;
    std::map<std::string, float, std::less<>> last_float_;
    std::map<std::string, Transform*, std::less<>> bones_;
    std::vector<std::vector<Transform*>> state_bones_;  // by state, once found
    std::vector<bool> state_bones_found_;
    // Set by every change of the parameters or the states: until then the state chosen stays.
    bool choice_stale_ = true;
};

}  // namespace kamar
