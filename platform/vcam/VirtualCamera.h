#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace kamar {

class Transform;

// A pose a real camera can take: its own object's position and rotation, or, with a look-at
// target, its position turned to face the target. A CameraBrain shows the live one (active and
// enabled) of highest priority; of equal priorities the one that became live last wins.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Transform* look_at = nullptr;

    void on_enable() override;
    std::uint64_t live_since() const { return live_since_; }

private:
    std::uint64_t live_since_ = 0;
};

// Sits beside a Camera and moves that camera's object onto the winning virtual camera after
// every frame's movement (in its late update).
class CameraBrain : public Component {
public:
    void late_update() override;
    // The virtual camera that drove the camera last; nothing while none is live.
    VirtualCamera* active() const { return active_; }
    // The live virtual camera of highest priority in the scene, without moving anything.
    VirtualCamera* choose() const;

private:
    VirtualCamera* active_ = nullptr;
};

}  // namespace kamar
