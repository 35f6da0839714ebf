#pragma once
#include <array>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/render/Material.h"

namespace kamar {

class MeshRenderer;
class Random;

// The photo plane of the finished menu: the photos are shuffled once into one cycle, then the
// plane shows the next one every 6.5 s, round and round.
class sc_gerakan_foto_abis_tamat : public Behaviour {
public:
    std::vector<MaterialRef> mat_foto;         // the photos, one material each
    MeshRenderer* mesh_plane_foto = nullptr;  // its first slot shows the photo
    std::vector<int> angka_acak;              // photo indices while they are shuffled
    std::array<int, 20> angkanya{};           // position k shows photo angkanya[k]
    std::vector<MaterialRef> mats;            // working copy of the plane's materials
    bool ganti = false;                       // the next change may start
    int hh = 0;                               // the position shown now

    static constexpr int kPositions = 15;
    static constexpr float kSecondsPerPhoto = 6.5f;

    void start() override;
    void update() override;

    // Swaps every element away from its place: for i from the end down to 1, a[i] trades with
    // a[r], r drawn from 0 to i - 1 (never i itself). The result is always a single cycle
    // through all elements, each such cycle equally likely.
    static void shuffle(std::vector<int>& a, Random& random);

private:
    Sequence proses_ganti_material();
    void tampilkan_foto(int position);
};

}  // namespace kamar
