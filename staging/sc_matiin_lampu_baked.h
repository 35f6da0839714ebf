#pragma once
// Switches the room between its dark and its bright baked lighting, with Daddy's own light.
// The light-map sets join once the renderer has them.
#include "platform/Behaviour.h"

namespace kamar {

class GameObject;

class sc_matiin_lampu_baked : public Behaviour {
public:
    GameObject* penyinar_ayah = nullptr;

    void start() override;
    // The bright set and Daddy's light.
    void menyalakan_lampu();
    // The dark set, and Daddy's light off.
    void mematikan_lampu();
};

}  // namespace kamar
