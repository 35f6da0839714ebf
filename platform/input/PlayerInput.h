#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace kamar {

// The input layer's per-player component: which control scheme the player is using now.
class PlayerInput : public Component {
public:
    const std::string& current_control_scheme() const { return engine().input().control_scheme(); }
};

}  // namespace kamar
