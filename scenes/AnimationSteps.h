#pragma once
// What the scene's animation controllers play: for each value of "aksi" a target pose
// (local position, rotation, scale) and colour alpha, reached over a number of seconds. It is the
// scene's own small animation clip, enough for doors, panels that fade and lights that flash.
#include <map>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class Animator;
class Image;
class Label;

class AnimationSteps : public Behaviour {
public:
    struct Step {
        float seconds = 0;       // time to reach the pose; 0: at once
        Vec3 euler{0};           // local rotation, degrees
        float alpha = -1;        // image or label alpha; below 0: left alone
        float then_alpha = -1;   // after reaching `alpha`, fade to this over `then_seconds`
        float then_seconds = 0;
        float then_after = 0;    // how long `alpha` holds before that fade begins
        float repeat_seconds = 0;  // above 0: the step starts over after this long
    };

    Animator* animator = nullptr;
    std::string parameter = "aksi";
    Image* image = nullptr;  // the alpha goes to this image, if any
    Label* label = nullptr;  // or to this label
    std::map<int, Step> steps;

    void start() override;
    void update() override;

private:
    void begin(int value);
    float alpha() const;
    void set_alpha(float a);

    static constexpr int kNothing = -1000000;
    int playing_ = kNothing;
    float elapsed_ = 0;
    bool done_ = false;  // the step has reached its end and holds it
    Quat from_rotation_{1, 0, 0, 0};
    float from_alpha_ = 0;
};

}  // namespace kamar
