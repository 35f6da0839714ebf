/*
 * Chooses a state from integer parameters and poses the object's bones from that state's clip.
 * Changing a parameter or adding a state only marks the choice stale; the next evaluate runs
 * choose and, if the state differs, enter, which records the pose to blend away from. Bones are
 * resolved by path once and then kept per state, so the frame loop can index them. Head aims
 * enclose all this: they are undone before the choice and applied after the pose.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kamar {

void Animator::set_integer(std::string_view name, int value) {
    auto it = ints_.find(name);
    if (it == ints_.end())
        ints_.emplace(std::string(name), value);
    else
        it->second = value;
    choice_stale_ = true;
    // The value is stored either way; outside a live scene only the trace event is left out.
    if (scene().live())
        engine().trace().event("anim").str("obj", game_object().name()).str("param", name).integer("value", value);
}

int Animator::get_integer(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::add_state(State state) {
    states_.push_back(std::move(state));
    // These two lists run parallel to states_ and are indexed by state number, so all three must
    // grow together.
    state_bones_.emplace_back();
    state_bones_found_.push_back(false);
    choice_stale_ = true;
}

const std::vector<Transform*>& Animator::bones_of(int state) {
    std::vector<Transform*>& found = state_bones_[size_t(state)];
    if (!state_bones_found_[size_t(state)]) {
        state_bones_found_[size_t(state)] = true;
        // A missing bone still gets its null entry, so that entry b here belongs to track b when
        // evaluate walks both.
        if (const AnimationClip* clip = states_[size_t(state)].clip.get())
            for (const auto& track : clip->bones) found.push_back(bone(track.bone));
    }
    return found;
}

void Animator::bind_float(std::string property, std::function<void(float)> setter) {
    floats_[std::move(property)] = std::move(setter);
}

HeadAim& Animator::add_head_aim(Transform* head, Transform* target) {
    // Each aim is allocated on its own, so the returned reference stays valid when the vector
    // grows.
    head_aims_.push_back(std::make_unique<HeadAim>(head, target));
    return *head_aims_.back();
}

int Animator::choose() const {
    for (size_t i = 0; i < states_.size(); ++i) {
        const auto& when = states_[i].when;
        // An empty condition list passes. A parameter that was never set reads as 0, so a
        // condition asking for 0 holds from the start.
        if (std::all_of(when.begin(), when.end(), [&](const auto& c) { return get_integer(c.first) == c.second; }))
            return int(i);
    }
    return current_;
}

Transform* Animator::bone(const std::string& path) {
    auto it = bones_.find(path);
    if (it != bones_.end()) return it->second;
    Transform* t = &transform();
    size_t at = 0;
    // For "a/b" the first round takes "a" and moves to 2, the second takes "b" and moves past the
    // end. An empty path skips the loop and yields the object's own transform.
    while (t && at < path.size()) {
        const size_t slash = std::min(path.find('/', at), path.size());
        t = t->find_child(std::string_view(path).substr(at, slash - at));
        at = slash + 1;
    }
    // A missing bone is a fault of the rig; it is remembered as missing and skipped.
    bones_.emplace(path, t);
    return t;
}

void Animator::enter(int state) {
    current_ = state;
    state_time_ = 0;
    from_pose_.clear();
    // Numbers blend from what was last output, even halfway through an earlier blend. A property
    // not played before has no entry and starts directly on its curve.
    from_float_ = last_float_;
    const AnimationClip* clip = states_[size_t(state)].clip.get();
    if (!clip) return;
    for (const auto& track : clip->bones)
        if (Transform* t = bone(track.bone))
            from_pose_[track.bone] = {t->local_position(), t->local_rotation(), t->local_scale()};
}

void Animator::evaluate(float delta_time) {
    // Last frame's aim off first, so a new state blends from the pose and not from the aim.
    for (auto it = head_aims_.rbegin(); it != head_aims_.rend(); ++it) (*it)->restore();
    // With the same parameters the same state is chosen, and it is the one playing.
    if (choice_stale_) {
        choice_stale_ = false;
        const int wanted = choose();
        if (wanted != current_) enter(wanted);
    }

    if (current_ >= 0) {
        const State& state = states_[size_t(current_)];
        state_time_ += delta_time;
        // Share of the new clip: 0.05 s into a 0.25 s blend gives 0.2. A blend time of 0 or less
        // shows the new clip in full at once.
        const float in = state.blend_seconds > 0 ? std::min(1.0f, state_time_ / state.blend_seconds) : 1.0f;
        if (const AnimationClip* clip = state.clip.get()) {
            const float at = clip->wrap(state_time_);
            const std::vector<Transform*>& bones = bones_of(current_);
            for (size_t b = 0; b < clip->bones.size(); ++b) {
                Transform* t = bones[b];
                if (!t) continue;
                const auto& track = clip->bones[b];
                BonePose pose = clip->sample_wrapped(track, at);
                if (in < 1)
                    if (auto from = from_pose_.find(track.bone); from != from_pose_.end())
                        pose = blend(from->second, pose, in);
                // A bone held still is left alone, so what hangs on it stays as it was.
                if (t->local_position() != pose.position) t->set_local_position(pose.position);
                if (t->local_rotation() != glm::normalize(pose.rotation)) t->set_local_rotation(pose.rotation);
                // Scale changes are reported to the trace; a held scale is not set again.
                if (t->local_scale() != pose.scale) t->set_local_scale(pose.scale);
            }
            for (const auto& curve : clip->curves) {
                float value = clip->sample_wrapped(curve, at);
                if (in < 1)
                    if (auto from = from_float_.find(curve.property); from != from_float_.end())
                        value = glm::mix(from->second, value, in);
                // Remembered after blending, and whether or not a setter is bound, so that the
                // next enter starts from this value.
                last_float_[curve.property] = value;
                if (auto setter = floats_.find(curve.property); setter != floats_.end()) setter->second(value);
            }
        }
    }
    // Aims turn the head from its posed rotation, so they come after the bones; they also run
    // while no state is playing.
    for (auto& aim : head_aims_) aim->apply(delta_time);
}

}  // namespace kamar
