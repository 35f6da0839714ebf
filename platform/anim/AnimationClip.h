#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace kamar {

// The local pose of one bone (an object under the animated one).
struct BonePose {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
};
// Linear between two poses (rotations spherically); t is clamped to [0, 1].
BonePose blend(const BonePose& a, const BonePose& b, float t);

// A procedural clip: poses over time for named bones, plus named numbers over time (a light's
// intensity, a panel's opacity) that the animator hands to whatever the scene bound to them.
// Between keys the values are interpolated; a looping clip wraps, another holds its last key.
class AnimationClip {
public:
    struct PoseKey {
        float time;
        BonePose pose;
    };
    struct BoneTrack {
        std::string bone;  // path of child names from the animated object, "a/b"; "" is the object
        std::vector<PoseKey> keys;  // in time order
    };
    struct FloatKey {
        float time;
        float value;
    };
    struct FloatCurve {
        std::string property;
        std::vector<FloatKey> keys;  // in time order
    };

    explicit AnimationClip(std::string name, bool loop = false) : name(std::move(name)), loop(loop) {}

    std::string name;
    bool loop;
    std::vector<BoneTrack> bones;
    std::vector<FloatCurve> curves;

    // Adds a key (keys must come in time order per bone or property).
    AnimationClip& key(std::string_view bone, float time, Vec3 position, Vec3 euler_degrees = Vec3(0),
                       Vec3 scale = Vec3(1));
    AnimationClip& key_float(std::string_view property, float time, float value);

    // The time of the last key of any track.
    float length() const;
    BonePose sample(const BoneTrack& track, float time) const;
    float sample(const FloatCurve& curve, float time) const;
    // A time of the clip's own, looped or held at its ends: sampling every track at one time,
    // wrap it once and sample them at what it gives.
    float wrap(float time) const;
    BonePose sample_wrapped(const BoneTrack& track, float wrapped) const;
    float sample_wrapped(const FloatCurve& curve, float wrapped) const;
};

}  // namespace kamar
