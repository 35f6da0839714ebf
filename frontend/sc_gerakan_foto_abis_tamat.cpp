/*
 * Steps a plane through a list of photo indices: start() fills `angkanya` from a shuffle and shows
 * position 0, then update() starts one sequence for each change, with `ganti` holding back the
 * next until the photo has changed.
 */
#include "frontend/sc_gerakan_foto_abis_tamat.h"

#include <algorithm>
#include <utility>

#include "platform/Random.h"
#include "platform/render/MeshRenderer.h"

namespace kamar {

void sc_gerakan_foto_abis_tamat::shuffle(std::vector<int>& a, Random& random) {
    // For [0, 1, 2], draws of 0 and 0 give [2, 1, 0] and then [1, 2, 0].
    for (int i = int(a.size()) - 1; i >= 1; --i) std::swap(a[std::size_t(i)], a[std::size_t(random.range(0, i))]);
}

void sc_gerakan_foto_abis_tamat::start() {
    for (int i = 0; i < int(mat_foto.size()); ++i) angka_acak.push_back(i);
    ganti = true;
    shuffle(angka_acak, random());
    // More photos than positions: the extra ones are never shown.
    const std::size_t n = std::min(angka_acak.size(), angkanya.size());
    std::copy_n(angka_acak.begin(), n, angkanya.begin());
    tampilkan_foto(0);
}

void sc_gerakan_foto_abis_tamat::update() {
    if (ganti) start_sequence(proses_ganti_material());
}

Sequence sc_gerakan_foto_abis_tamat::proses_ganti_material() {
    ganti = false;
    // Moves on before the wait, from 14 back to 0, so during the wait `hh` already names the next
    // photo's position.
    hh = hh + 1 == kPositions ? 0 : hh + 1;
    co_await wait(kSecondsPerPhoto);
    tampilkan_foto(hh);
    ganti = true;
}

void sc_gerakan_foto_abis_tamat::tampilkan_foto(int position) {
    // Without photos the plane keeps what it has.
    if (mat_foto.empty()) return;
    mats = mesh_plane_foto->materials();
    if (mats.empty()) mats.resize(1);
    mats[0] = mat_foto[std::size_t(angkanya[std::size_t(position)])];
    mesh_plane_foto->set_materials(mats);
}

}  // namespace kamar
