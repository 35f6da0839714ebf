#include "platform/anim/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kamar {

void Animator::set_integer(std::string_view name, int value) {
    auto it = ints_.find(name);
    if (it == ints_.end())
        ints_.emplace(std::string(name), value);
    else
        it->second = value;
    if (scene().live())
        engine().trace().event("anim").str("obj", game_object().name()).str("param", name).integer("value", value);
}

int Animator::get_integer(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

}  // namespace kamar
