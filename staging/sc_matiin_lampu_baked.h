#pragma once
// Switches the room between its dark and its bright baked lighting, with Daddy's own light.
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/render/Lighting.h"

namespace kamar {

class GameObject;
class Texture;

class sc_matiin_lampu_baked : public Behaviour {
public:
    std::vector<std::shared_ptr<Texture>> darkLightmapDir;
    std::vector<std::shared_ptr<Texture>> darkLightmapColor;  // one per direction map, same order
    std::vector<std::shared_ptr<Texture>> brightLightmapDir;
    std::vector<std::shared_ptr<Texture>> brightLightmapColor;
    std::vector<LightmapData> darkLightmap;
    std::vector<LightmapData> brightLightmap;
    GameObject* penyinar_ayah = nullptr;
    // The light probes baked with each set, which light what moves; they switch with the maps.
    std::shared_ptr<const LightProbeGrid> darkProbes;
    std::shared_ptr<const LightProbeGrid> brightProbes;

    // Hides Daddy's light and builds both sets; the scene keeps the light maps it has.
    void start() override;
    // The bright set (with its probes) and Daddy's light.
    void menyalakan_lampu();
    // The dark set (with its probes), and Daddy's light off.
    void mematikan_lampu();
};

}  // namespace kamar
