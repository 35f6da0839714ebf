#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace kamar {

struct Time;
class SavedStore;
class Random;

// Base of the game's behaviours: the component hooks plus the helpers every script uses.
class Behaviour : public Component {
protected:
    // Starts a timed sequence on this scene: its first step runs now.
    void start_sequence(Sequence sequence);
    // Calls a member function of this behaviour once after `seconds` of game time.
    template <class T>
    void invoke(void (T::*member)(), float seconds) {
        T* self = static_cast<T*>(this);
        call_later(seconds, [self, member] { (self->*member)(); });
    }

    const Time& time() const;
    SavedStore& store() const;
    Random& random() const;
    void log(std::string_view line) const;

private:
    void call_later(float seconds, std::function<void()> call);
};

}  // namespace kamar
