/*
 * Builds the animator states for Daddy from one table, pairing each clip name with the parameter
 * values that select it, whether it loops and how long it blends in. The clips come from the given
 * model, and the finished list is returned for the caller to add to an animator.
 */
#include "scenes/DaddyClips.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Gltf.h"

namespace kamar {

namespace {

struct StateOf {
    const char* clip;  // the state goes by its clip's name
    // Animator parameters and the values they must have for this state.
    std::vector<std::pair<std::string, int>> when;
    bool loop;
    float blend;  // seconds of cross-fade from the pose before
};

// Both values are part of the condition: aksi 6 with aksi2 2 selects "duck". The states for aksi 0
// to 5 don't look at aksi2.
std::vector<std::pair<std::string, int>> imitating(int aksi2) { return {{"aksi", 6}, {"aksi2", aksi2}}; }

}  // namespace

std::vector<Animator::State> daddy_states(const GltfModel& model) {
    const StateOf table[] = {
        // "aksi" 6: the guessing game, by "aksi2"
        {"telling", imitating(0), true, 0.4f},
        {"cat", imitating(1), true, 0.3f},
        {"duck", imitating(2), true, 0.25f},
        {"dog", imitating(3), true, 0.25f},
        {"jet taking off", imitating(4), false, 0.15f},
        {"jet flying", imitating(5), true, 0.3f},
        {"bomb falling", imitating(6), false, 0.3f},
        {"bomb exploding", imitating(7), false, 0.06f},
        // "aksi" 0 to 5
        {"standing", {{"aksi", 0}}, true, 0.35f},
        {"walking", {{"aksi", 1}}, true, 0.3f},
        {"at the door", {{"aksi", 2}}, false, 0.2f},
        {"switching on the lamp", {{"aksi", 3}}, false, 0.2f},
        {"sitting down", {{"aksi", 4}}, false, 0.15f},
        {"walking slowly", {{"aksi", 5}}, true, 0.4f},
    };
    std::vector<Animator::State> states;
    for (const StateOf& s : table) {
        std::shared_ptr<AnimationClip> clip;
        if (const AnimationClip* from = model.clip(s.clip)) {
            // The loop flag is set on a copy, since the model is const and shared by its users.
            clip = std::make_shared<AnimationClip>(*from);
            clip->loop = s.loop;
        } else {
            std::fprintf(stderr, "kamar: Daddy's model has no clip \"%s\"\n", s.clip);
        }
        // A state is added even without its clip, so its parameter values still have a state to
        // select and the list keeps the table's order.
        states.push_back({s.clip, s.when, std::move(clip), s.blend});
    }
    return states;
}

}  // namespace kamar
