#include "staging/sc_matiin_lampu_baked.h"

#include "platform/GameObject.h"

namespace kamar {

namespace {

// One entry per direction map, with the colour map of the same place.
std::vector<LightmapData> buat_set(const std::vector<std::shared_ptr<Texture>>& arah,
                                   const std::vector<std::shared_ptr<Texture>>& warna) {
    std::vector<LightmapData> set;
    for (size_t i = 0; i < arah.size(); ++i) {
        LightmapData entry;
        entry.lightmap_dir = arah[i];
        // A colour list shorter than its direction list is a set-up fault; the entry then has
        // no colour map instead of reading past the list.
        if (i < warna.size()) entry.lightmap_color = warna[i];
        set.push_back(std::move(entry));
    }
    return set;
}

}  // namespace

void sc_matiin_lampu_baked::start() {
    penyinar_ayah->set_active(false);
    darkLightmap = buat_set(darkLightmapDir, darkLightmapColor);
    brightLightmap = buat_set(brightLightmapDir, brightLightmapColor);
}

void sc_matiin_lampu_baked::menyalakan_lampu() {
    RenderSettings::of(scene()).set_lightmaps(brightLightmap);
    RenderSettings::of(scene()).set_light_probes(brightProbes);
    penyinar_ayah->set_active(true);
}

void sc_matiin_lampu_baked::mematikan_lampu() {
    RenderSettings::of(scene()).set_lightmaps(darkLightmap);
    RenderSettings::of(scene()).set_light_probes(darkProbes);
    penyinar_ayah->set_active(false);
}

}  // namespace kamar
