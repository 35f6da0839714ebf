/*
 * Builds keyframe clips and reads poses and numbers back out of them. Sampling maps the caller's
 * time into the clip with wrap, finds the surrounding keys with bracket and interpolates between
 * them. The sample_wrapped pair skips the first step, so it expects a time that has already been
 * through wrap. The search relies on the keys of each track being in time order, which is up to
 * whoever adds them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace kamar {

BonePose blend(const BonePose& a, const BonePose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), slerp_clamped(a.rotation, b.rotation, t),
            glm::mix(a.scale, b.scale, t)};
}

AnimationClip& AnimationClip::key(std::string_view bone, float time, Vec3 position, Vec3 euler_degrees, Vec3 scale) {
    auto it = std::find_if(bones.begin(), bones.end(), [&](const BoneTrack& b) { return b.bone == bone; });
    if (it == bones.end()) it = bones.insert(bones.end(), BoneTrack{std::string(bone), {}});
    it->keys.push_back({time, {position, quat_from_euler(euler_degrees), scale}});
    return *this;
}

AnimationClip& AnimationClip::key_float(std::string_view property, float time, float value) {
    auto it = std::find_if(curves.begin(), curves.end(), [&](const FloatCurve& c) { return c.property == property; });
    if (it == curves.end()) it = curves.insert(curves.end(), FloatCurve{std::string(property), {}});
    it->keys.push_back({time, value});
    return *this;
}

float AnimationClip::length() const {
    float end = 0;
    // With keys in time order the last one is the latest, so one look per track is enough; a clip
    // without keys has length 0.
    for (const BoneTrack& b : bones)
        if (!b.keys.empty()) end = std::max(end, b.keys.back().time);
    for (const FloatCurve& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    return end;
}

float AnimationClip::wrap(float time) const {
    const float end = length();
    if (end <= 0) return 0;
    if (loop) {
        // fmod keeps the sign of its input: in a clip of length 2, time 5 gives 1, while -0.5
        // stays -0.5 and is lifted to 1.5. Time 2 itself gives 0, the start.
        const float t = std::fmod(time, end);
        return t < 0 ? t + end : t;
    }
    return std::clamp(time, 0.0f, end);
}

namespace {
// The keys around `t` and how far between them it lies.
template <class Keys>
std::pair<size_t, float> bracket(const Keys& keys, float t) {
    // Needs at least one key. Returning here also means the search below cannot yield the first
    // key, so i - 1 stays in range.
    if (t <= keys.front().time) return {0, 0.0f};
    // The first key after t: clips read from files have a key every frame.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.time; });
    // Past the end the last index is returned, and callers take i + 1 being out of range as the
    // sign to hold that key.
    if (next == keys.end()) return {keys.size() - 1, 0.0f};
    const size_t i = size_t(next - keys.begin());
    const float span = keys[i].time - keys[i - 1].time;
    // Keys at 1 and 3 with t = 1.5 give 0.25.
    return {i - 1, span > 0 ? (t - keys[i - 1].time) / span : 1.0f};
}
}  // namespace

BonePose AnimationClip::sample(const BoneTrack& track, float time) const { return sample_wrapped(track, wrap(time)); }

float AnimationClip::sample(const FloatCurve& curve, float time) const { return sample_wrapped(curve, wrap(time)); }

BonePose AnimationClip::sample_wrapped(const BoneTrack& track, float wrapped) const {
    if (track.keys.empty()) return {};
    const auto [i, f] = bracket(track.keys, wrapped);
    if (i + 1 >= track.keys.size()) return track.keys[i].pose;
    return blend(track.keys[i].pose, track.keys[i + 1].pose, f);
}

float AnimationClip::sample_wrapped(const FloatCurve& curve, float wrapped) const {
    if (curve.keys.empty()) return 0;
    const auto [i, f] = bracket(curve.keys, wrapped);
    if (i + 1 >= curve.keys.size()) return curve.keys[i].value;
    return glm::mix(curve.keys[i].value, curve.keys[i + 1].value, f);
}

}  // namespace kamar
