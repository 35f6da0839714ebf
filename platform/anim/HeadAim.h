#pragma once
#include "platform/Math.h"

namespace kamar {

class Transform;

// A head-aim constraint of a character rig: after the pose of the frame it turns `head` so that
// its aim axis points at `target`, by `weight` (0 leaves the pose alone, 1 aims fully). It turns
// as a neck does: a yaw about the posed head's up axis of at most `limit_degrees`, then a nod of
// at most `pitch_limit_degrees`, and no roll, so a target behind the back or far above does not
// wring the neck. With `ease_seconds` above 0 the weight in use follows a new weight over that
// time instead of jumping to it. The aim starts each frame from the pose the head was given,
// whether a clip posed it this frame or not.
//
// With a `spine` (a bone the head hangs from) the turn starts lower down, as a person turns the
// shoulders to look far aside: the spine takes `spine_share` of the yaw, at most
// `spine_limit_degrees`, about its own up axis, and the neck turns the rest within its limit.
class HeadAim {
public:
    HeadAim(Transform* head, Transform* target) : head(head), target(target) {}

    Transform* head;
    Transform* target;
    Vec3 aim_axis{0, 0, 1};  // in the head's own frame
    float limit_degrees = 90;
    float pitch_limit_degrees = 35;
    // The share of the nod left when the head is turned as far as `limit_degrees` (in between
    // it shrinks evenly): a neck turned far aside cannot also tip far back.
    float pitch_at_limit = 1;
    float ease_seconds = 0;
    Transform* spine = nullptr;
    float spine_share = 0.4f;
    float spine_limit_degrees = 30;

    float weight() const { return weight_; }
    void set_weight(float w);       // clamped to [0, 1]
    float applied_weight() const { return applied_; }

    // Called by its animator once per frame: `restore` before the pose, in the reverse of the
    // order the aims were applied in, so that several on one head unwind cleanly; `apply` after.
    void restore();
    void apply(float delta_time);

private:
    float weight_ = 0;
    float applied_ = 0;
    // The head's own local rotation before the aim, and what the aim made of it. A head no clip
    // poses again still holds what the aim wrote; the aim then starts from the rotation it had
    // before, so it does not add up frame after frame and comes back when the weight drops.
    Quat before_{1, 0, 0, 0};
    Quat written_{1, 0, 0, 0};
    bool wrote_ = false;
    Quat spine_before_{1, 0, 0, 0};
    Quat spine_written_{1, 0, 0, 0};
    bool spine_wrote_ = false;
};

}  // namespace kamar
