#include "staging/sc_matiin_lampu_baked.h"

#include "platform/GameObject.h"

namespace kamar {

void sc_matiin_lampu_baked::start() { penyinar_ayah->set_active(false); }

void sc_matiin_lampu_baked::menyalakan_lampu() { penyinar_ayah->set_active(true); }

void sc_matiin_lampu_baked::mematikan_lampu() { penyinar_ayah->set_active(false); }

}  // namespace kamar
