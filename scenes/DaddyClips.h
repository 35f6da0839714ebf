#pragma once
// What Daddy's animation controller plays: a state for each "aksi" value and, while "aksi" is 6
// (he imitates a sound for the guessing game), one for each "aksi2" value. The clips come from
// his model (tools/models/daddy.py makes them); his head is left to the head-aim constraints of
// the scene: no clip turns it.
#include <vector>

#include "platform/anim/Animator.h"

namespace kamar {

class GltfModel;

// The states of his controller, first match first. A clip the model lacks leaves its state
// without one (the bones keep their pose), and is named on stderr.
std::vector<Animator::State> daddy_states(const GltfModel& model);

}  // namespace kamar
