#pragma once
#include "platform/Engine.h"

namespace kamar {

class GameObject;

// The `pose` events of the trace: where the player's body (the active object tagged "Player")
// and the camera that draws the window are, and which way they face. A pose is written when
// one moved by 1 cm or turned by half a degree since its last pose, at most ten a second for
// each, and at once whenever another camera takes over the window. Yaw turns right from +Z,
// pitch is positive looking up; both in degrees. Only while the trace is written.
class PoseTrace final : public FrameSystem {
public:
    static constexpr float kMoved = 0.01f, kTurned = 0.5f;
    static constexpr double kInterval = 0.1;

    explicit PoseTrace(Engine& engine);
    ~PoseTrace() override;

    void after_late_update(Scene& scene, const Time& time) override;
    void scene_unloading(Scene&) override;

    // Yaw and pitch of a facing, as the pose events give them.
    static Vec2 yaw_pitch(Vec3 forward);

private:
    struct Last {
        const GameObject* object = nullptr;
        Vec3 pos{0};
        Vec2 angles{0};
        double at = -1e9;
    };
    void report(Last& last, const GameObject& o, double now, bool now_anyway);

    Engine& engine_;
    Last body_, camera_;
};

}  // namespace kamar
