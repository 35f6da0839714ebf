#pragma once
// Daddy's rig and what his animation controller plays: a state for each "aksi" value and, while
// "aksi" is 6 (he imitates a sound for the guessing game), one for each "aksi2" value. His head
// is left to the head-aim constraints of the scene: no clip turns it.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/anim/Animator.h"

namespace kamar {

// Where his joints sit, each in its parent's frame. He faces +z; his root stands on the floor.
namespace daddy_rig {
inline constexpr float kHipHeight = 0.95f;    // the hip joints above the floor, standing
inline constexpr float kHipSide = 0.12f;      // each hip joint from the middle
inline constexpr float kThigh = 0.46f;        // hip to knee
inline constexpr float kShin = 0.46f;         // knee to sole
inline constexpr float kShoulderSide = 0.3f;  // on the body
inline constexpr float kShoulderHeight = 0.6f;
inline constexpr float kUpperArm = 0.3f;      // shoulder to elbow
inline constexpr float kForearm = 0.28f;      // elbow to the middle of the hand
inline constexpr float kNeckHeight = 0.72f;   // the head's pivot on the body

// Bone paths from his root, as the animator looks them up.
inline const std::string kHips = "pinggul_ayah";
inline const std::string kBody = kHips + "/badan_ayah";
inline const std::string kHead = kBody + "/kepala_ayah";
inline const std::string kLegL = kHips + "/kaki_kiri_ayah";
inline const std::string kLegR = kHips + "/kaki_kanan_ayah";
inline const std::string kKneeL = kLegL + "/lutut_kiri_ayah";
inline const std::string kKneeR = kLegR + "/lutut_kanan_ayah";
inline const std::string kArmL = kBody + "/lengan_kiri_ayah";
inline const std::string kArmR = kBody + "/lengan_kanan_ayah";
inline const std::string kElbowL = kArmL + "/siku_kiri_ayah";
inline const std::string kElbowR = kArmR + "/siku_kanan_ayah";
}  // namespace daddy_rig

// One pose of the whole figure but the head. Angles are degrees. Limbs are written as for his
// right side, and the left side mirrors them, so "out" is positive z on both: thighs and upper
// arms hang straight down at zero, x below zero swings them forwards, z above zero lifts them
// out to his side. Knees bend the shin backwards; elbows use the same axes as the upper arms,
// in the upper arm's own frame (x below zero bends the forearm forwards and up).
struct DaddyPose {
    float hips_y = daddy_rig::kHipHeight;  // hip joints above the floor
    float hips_z = 0;                      // forwards from where he stands
    Vec3 hips{0};                          // turn of the hips; legs and body go with them
    float chest = 0;                       // the body's lift on the hips (a breath)
    Vec3 body{0};                          // on the hips: x above zero leans forwards
    Vec3 leg_l{0}, leg_r{0};
    float knee_l = 0, knee_r = 0;
    Vec3 arm_l{0, 0, 4}, arm_r{0, 0, 4};   // hanging just clear of his sides
    Vec3 elbow_l{-8, 0, 0}, elbow_r{-8, 0, 0};

    // Both limbs of a pair alike.
    DaddyPose& arms(Vec3 arm, Vec3 elbow) {
        arm_l = arm_r = arm;
        elbow_l = elbow_r = elbow;
        return *this;
    }
    DaddyPose& legs(Vec3 leg, float knee) {
        leg_l = leg_r = leg;
        knee_l = knee_r = knee;
        return *this;
    }
};

// The clip that holds each pose at its time, in order; a looping clip should end on its first.
struct DaddyKey {
    float time;
    DaddyPose pose;
};
std::shared_ptr<AnimationClip> daddy_clip(std::string name, bool loop, const std::vector<DaddyKey>& keys);

// The states of his controller, first match first.
std::vector<Animator::State> daddy_states();

}  // namespace kamar
