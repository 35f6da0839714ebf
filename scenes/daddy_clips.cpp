#include "scenes/daddy_clips.h"

#include <algorithm>
#include <cmath>

namespace kamar {

using namespace daddy_rig;

namespace {

constexpr float kPi = 3.14159265358979f;

// The left side is the right side seen in a mirror across his middle.
Vec3 mirrored(Vec3 e) { return {e.x, -e.y, -e.z}; }

// How far below the hip joint a leg reaches, thigh angle and knee bend in degrees.
float reach(float thigh, float knee) {
    return kThigh * std::cos(glm::radians(thigh)) + kShin * std::cos(glm::radians(thigh + knee));
}

// The soles stand this far below the hip joints when the legs are straight.
constexpr float kSole = kHipHeight - kThigh - kShin;

void key(AnimationClip& c, float t, const DaddyPose& p) {
    c.key(kHips, t, {0, p.hips_y, p.hips_z}, p.hips);
    c.key(kBody, t, {0, p.chest, 0}, p.body);
    c.key(kLegL, t, {-kHipSide, 0, 0}, mirrored(p.leg_l));
    c.key(kLegR, t, {kHipSide, 0, 0}, p.leg_r);
    c.key(kKneeL, t, {0, -kThigh, 0}, {p.knee_l, 0, 0});
    c.key(kKneeR, t, {0, -kThigh, 0}, {p.knee_r, 0, 0});
    c.key(kArmL, t, {-kShoulderSide, kShoulderHeight, 0}, mirrored(p.arm_l));
    c.key(kArmR, t, {kShoulderSide, kShoulderHeight, 0}, p.arm_r);
    c.key(kElbowL, t, {0, -kUpperArm, 0}, mirrored(p.elbow_l));
    c.key(kElbowR, t, {0, -kUpperArm, 0}, p.elbow_r);
}

// --- standing and walking ---

DaddyPose standing() { return {}; }

// Standing still, breathing: the chest rises and the shoulders open a little.
std::vector<DaddyKey> breathing() {
    DaddyPose in = standing();
    in.chest = 0.008f;
    in.arm_l.z = in.arm_r.z = 6;
    return {{0, standing()}, {1.8f, in}, {4.0f, standing()}};
}

struct Gait {
    float period;     // seconds for a step with each foot
    float stride;     // thigh swing each way, degrees
    float arm_swing;  // arm swing each way
    float knee_lift;  // extra knee bend as a foot passes under him
    float lean;       // forwards
    float twist;      // of the hips, the shoulders turning against them
};

// One walking cycle: the legs swing in opposite phase, each arm with the other side's leg, the
// knee of the swinging leg bends as it passes, and the hips ride on whichever leg reaches lower.
std::vector<DaddyKey> walking(const Gait& g) {
    constexpr int kSteps = 16;
    std::vector<DaddyKey> keys;
    for (int i = 0; i <= kSteps; ++i) {
        const float phase = 2 * kPi * float(i) / kSteps;
        const float s = std::sin(phase), c = std::cos(phase);
        DaddyPose p;
        p.leg_r.x = -g.stride * s;  // forwards while cos > 0
        p.leg_l.x = g.stride * s;
        p.knee_r = 5 + g.knee_lift * std::max(0.0f, c);
        p.knee_l = 5 + g.knee_lift * std::max(0.0f, -c);
        p.hips_y = std::max(reach(p.leg_l.x, p.knee_l), reach(p.leg_r.x, p.knee_r)) + kSole;
        p.hips.y = g.twist * s;
        p.body = {g.lean, -2 * g.twist * s, 0};
        p.arm_r.x = g.arm_swing * s;
        p.arm_l.x = -g.arm_swing * s;
        p.elbow_l.x = -12 - 0.4f * g.arm_swing * std::max(0.0f, s);
        p.elbow_r.x = -12 - 0.4f * g.arm_swing * std::max(0.0f, -s);
        keys.push_back({g.period * float(i) / kSteps, p});
    }
    return keys;
}

// --- at the door, the lamp ---

// In the doorway, leaning in, his right hand up on the door's frame.
DaddyPose at_the_door() {
    DaddyPose p;
    p.body = {7, 6, -3};
    p.leg_r = {-8, 0, 0};
    p.leg_l = {5, 0, 0};
    p.knee_l = 6;
    // Up on the top of the frame: at its side his hand would be hidden behind the wall.
    p.arm_r = {-140, 0, -8};
    p.elbow_r = {-30, 0, 0};
    p.elbow_l = {-14, 0, 0};
    return p;
}

// A step towards the bedside lamp, bent over it, his right hand out to its switch.
DaddyPose reaching_for_the_lamp(float press) {
    DaddyPose p;
    p.hips_z = 0.4f;
    p.leg_r = {-38, 0, 2};
    p.knee_r = 40;
    p.leg_l = {24, 0, 2};
    p.knee_l = 4;
    p.hips_y = reach(-38, 40) + kSole;
    p.body = {34 + 3 * press, 0, 0};
    p.arm_r = {-74 + 8 * press, 0, 6};
    p.elbow_r = {-6 + 4 * press, 0, 0};
    p.arm_l = {14, 0, 12};
    p.elbow_l = {-20, 0, 0};
    return p;
}

// --- sitting on the floor ---

// On the floor, knees up, hands resting on them.
DaddyPose sitting() {
    DaddyPose p;
    p.hips_y = 0.17f;
    p.hips_z = -0.12f;
    p.legs({-125, 0, 8}, 93);
    p.body = {6, 0, 0};
    p.arms({-38, 0, 10}, {-42, 0, 0});
    return p;
}

// Sitting down: a crouch over his feet, a lowering with a hand towards the floor, and the seat.
std::vector<DaddyKey> sitting_down() {
    DaddyPose crouch;
    crouch.legs({-70, 0, 4}, 100);
    crouch.hips_y = reach(-70, 100) + kSole;
    crouch.hips_z = -0.1f;
    crouch.body = {35, 0, 0};
    crouch.arms({-55, 0, 8}, {-20, 0, 0});
    DaddyPose lowering;
    lowering.legs({-102, 0, 6}, 112);
    lowering.hips_y = 0.36f;
    lowering.hips_z = -0.13f;
    lowering.body = {18, 0, 0};
    lowering.arm_l = {20, 0, 16};
    lowering.elbow_l = {-5, 0, 0};
    lowering.arm_r = {-40, 0, 10};
    return {{0, standing()}, {0.4f, crouch}, {0.75f, lowering}, {1.05f, sitting()}};
}

// --- the guessing game: he sits and imitates ---

// A loop between two poses and back.
std::vector<DaddyKey> to_and_fro(const DaddyPose& a, const DaddyPose& b, float period) {
    return {{0, a}, {period / 2, b}, {period, a}};
}

// Telling her about the game and waiting for her guess: his right hand turns as he talks.
std::vector<DaddyKey> telling() {
    DaddyPose a = sitting();
    a.arm_r = {-45, 0, 16};
    a.elbow_r = {-65, 0, 0};
    DaddyPose b = a;
    b.arm_r = {-52, 0, 22};
    b.elbow_r = {-78, 0, 0};
    b.body.y = -4;
    return to_and_fro(a, b, 2.4f);
}

// A cat: both hands up before his chest as paws, pawing one after the other.
std::vector<DaddyKey> cat() {
    DaddyPose a = sitting();
    a.body = {12, 0, 0};
    a.arms({-58, 0, 6}, {-85, 0, 0});
    DaddyPose b = a;
    a.arm_l.x -= 14;  // left paw up
    b.arm_r.x -= 14;  // right paw up
    b.body.z = -3;
    a.body.z = 3;
    return to_and_fro(a, b, 0.8f);
}

// A duck: hands at his armpits, elbows flapping like wings.
std::vector<DaddyKey> duck() {
    DaddyPose down = sitting();
    down.body = {8, 0, 0};
    down.arms({-10, 0, 18}, {-150, 0, 0});
    DaddyPose up = down;
    up.arm_l.z = up.arm_r.z = 62;
    up.chest = 0.02f;
    return to_and_fro(down, up, 0.42f);
}

// A dog: leaning forwards on his hands, jerking forwards with each bark.
std::vector<DaddyKey> dog() {
    DaddyPose back = sitting();
    back.body = {14, 0, 0};
    back.arms({-62, 0, 10}, {-15, 0, 0});
    DaddyPose bark = back;
    bark.body.x = 30;
    bark.arms({-75, 0, 12}, {-10, 0, 0});
    return {{0, back}, {0.12f, bark}, {0.3f, back}, {0.55f, back}};
}

// A fighter aircraft: his arms spread out as wings...
DaddyPose wings(float bank) {
    DaddyPose p = sitting();
    p.arms({-8, 0, 86}, {-4, 0, 0});
    p.body = {10, 0, bank};
    return p;
}
// ...then banking from one side to the other as it roars past.
std::vector<DaddyKey> jet_flying() {
    return {{0, wings(0)}, {0.6f, wings(14)}, {1.8f, wings(-14)}, {2.4f, wings(0)}};
}

// A bomb: his hands high above him, coming slowly down as it whistles...
DaddyPose hands_up(float arm) {
    DaddyPose p = sitting();
    p.arms({arm, 0, 12}, {-10, 0, 0});
    p.body = {0, 0, 0};
    return p;
}
// ...and the blast throwing them wide and him back.
std::vector<DaddyKey> bomb_exploding() {
    DaddyPose low = hands_up(-90);
    DaddyPose blast = sitting();
    blast.arms({-35, 0, 115}, {-10, 0, 0});
    blast.body = {-14, 0, 0};
    blast.chest = 0.02f;
    DaddyPose after = blast;
    after.arms({-30, 0, 70}, {-25, 0, 0});
    after.body = {-6, 0, 0};
    after.chest = 0;
    return {{0, low}, {0.12f, blast}, {0.7f, blast}, {1.6f, after}};
}

using Clip = std::shared_ptr<AnimationClip>;

Animator::State state(std::string name, std::vector<std::pair<std::string, int>> when, Clip clip, float blend) {
    return {std::move(name), std::move(when), std::move(clip), blend};
}

}  // namespace

std::shared_ptr<AnimationClip> daddy_clip(std::string name, bool loop, const std::vector<DaddyKey>& keys) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), loop);
    for (const DaddyKey& k : keys) key(*clip, k.time, k.pose);
    return clip;
}

std::vector<Animator::State> daddy_states() {
    const Gait stride{1.0f, 20, 18, 35, 3, 4};
    const Gait slow{1.4f, 15, 8, 22, 7, 2};
    const DaddyPose lamp_reach = reaching_for_the_lamp(0), lamp_press = reaching_for_the_lamp(1);
    auto imitating = [](int aksi2) { return std::vector<std::pair<std::string, int>>{{"aksi", 6}, {"aksi2", aksi2}}; };
    return {
        // "aksi" 6: the guessing game, by "aksi2"
        state("telling", imitating(0), daddy_clip("telling", true, telling()), 0.4f),
        state("cat", imitating(1), daddy_clip("cat", true, cat()), 0.3f),
        state("duck", imitating(2), daddy_clip("duck", true, duck()), 0.25f),
        state("dog", imitating(3), daddy_clip("dog", true, dog()), 0.25f),
        state("jet taking off", imitating(4),
              daddy_clip("jet taking off", false, {{0, sitting()}, {0.5f, wings(0)}}), 0.15f),
        state("jet flying", imitating(5), daddy_clip("jet flying", true, jet_flying()), 0.3f),
        state("bomb falling", imitating(6),
              daddy_clip("bomb falling", false, {{0, hands_up(-120)}, {0.3f, hands_up(-165)}, {1.75f, hands_up(-95)}}),
              0.3f),
        state("bomb exploding", imitating(7), daddy_clip("bomb exploding", false, bomb_exploding()), 0.06f),
        // "aksi" 0 to 5
        state("standing", {{"aksi", 0}}, daddy_clip("standing", true, breathing()), 0.35f),
        state("walking", {{"aksi", 1}}, daddy_clip("walking", true, walking(stride)), 0.3f),
        state("at the door", {{"aksi", 2}},
              daddy_clip("at the door", false, {{0, standing()}, {0.6f, at_the_door()}}), 0.2f),
        state("switching on the lamp", {{"aksi", 3}},
              daddy_clip("switching on the lamp", false,
                         {{0, standing()}, {0.6f, lamp_reach}, {1.05f, lamp_reach}, {1.2f, lamp_press},
                          {1.35f, lamp_press}, {1.5f, lamp_reach}}),
              0.2f),
        state("sitting down", {{"aksi", 4}}, daddy_clip("sitting down", false, sitting_down()), 0.15f),
        state("walking slowly", {{"aksi", 5}}, daddy_clip("walking slowly", true, walking(slow)), 0.4f),
    };
}

}  // namespace kamar
