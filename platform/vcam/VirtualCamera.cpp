/*
 * Copies the pose of the winning virtual camera onto the brain's own object every late update.
 * Enabling stamps a virtual camera from a shared counter, and choose() compares the stamps when
 * priorities tie.
 */
#include "platform/vcam/VirtualCamera.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace kamar {

namespace {
std::uint64_t g_live_counter = 0;
}  // namespace

void VirtualCamera::on_enable() { live_since_ = ++g_live_counter; }

VirtualCamera* CameraBrain::choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : scene().components_of<VirtualCamera>()) {
        if (!v->is_active_and_enabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->live_since() > best->live_since()))
            best = v;
    }
    return best;
}

void CameraBrain::late_update() {
    active_ = choose();
    if (!active_) return;
    Transform& me = transform();
    const Transform& from = active_->transform();
    const Vec3 p = from.position();
    me.set_position(p);
    // No target, or one within 1e-5, gives no usable direction, so the virtual camera's own
    // rotation is taken.
    const Vec3 to = active_->look_at ? active_->look_at->position() - p : Vec3(0);
    me.set_rotation(glm::length(to) > 1e-5f ? look_rotation(to) : from.rotation());
}

}  // namespace kamar
