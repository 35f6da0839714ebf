#pragma once
// Keeps Daddy's capsule over his body as it is drawn, not where his feet stand: each frame it
// follows his hips and his head (a clip may carry them half a metre from his feet, as when he
// sits back onto the bed or bends over the lamp), from the floor up to the top of his head. So
// the girl's ray meets him where she sees him, and his walking points are met by his body.
#include "platform/Behaviour.h"

namespace kamar {

class CapsuleCollider;
class Transform;

class DaddyCollider : public Behaviour {
public:
    CapsuleCollider* body = nullptr;
    const Transform* hips = nullptr;
    const Transform* head = nullptr;  // the head's pivot, on his neck
    float head_top = 0.24f;           // from the head's pivot to the top of his hair, his metres
    // Its height changes in steps of this much: his breathing does not rebuild it every frame.
    float step = 0.02f;
    // It moves across in steps of this much: the sway and the lean of his walk keep it over his
    // feet, so his walking points meet him where they always did.
    float step_across = 0.1f;

    void late_update() override;
};

}  // namespace kamar
