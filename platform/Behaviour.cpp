/*
 * Forwards the helpers to the scene's scheduler and the engine, both reached through the owning
 * object, so they cannot be used in a constructor, before an owner is set.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace kamar {

void Behaviour::start_sequence(Sequence sequence) { scene().scheduler().start(std::move(sequence)); }
void Behaviour::call_later(float seconds, std::function<void()> call) {
    // The scheduler runs on game time, so a pause delays the call.
    scene().scheduler().call_later(seconds, std::move(call));
}
const Time& Behaviour::time() const { return engine().time(); }
SavedStore& Behaviour::store() const { return engine().store(); }
Random& Behaviour::random() const { return engine().random(); }
void Behaviour::log(std::string_view line) const { engine().log(line); }

}  // namespace kamar
