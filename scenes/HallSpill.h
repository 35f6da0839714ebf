#pragma once
// The hallway's light on the bedroom floor through the open doorway: a patch drawn over the
// floor, as bright as the door is open and gone while it is shut. The patch's picture is worked
// out from the hallway's lamp and the doorway (`spill_picture`), so it lies where that light falls.
#include <memory>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace kamar {

class Material;
class MeshRenderer;
class Texture;
class Transform;

class HallSpill : public Behaviour {
public:
    Transform* door = nullptr;  // turning on its hinge; shut at its rest rotation
    MeshRenderer* patch = nullptr;  // drawn only while the door is open, its alpha as open as it is
    float open_degrees = 90;    // turned this far or more, the door lets all the light through
    void late_update() override;

    // How much of the light the door lets through, 0 (shut) to 1.
    float openness() const;

    // What lights the floor from a lamp through an opening in a wall.
    struct Light {
        Vec3 lamp;           // the bulb
        float radius = 0.1f;  // of the bulb: the patch's edges are soft by as much
        float power = 1;     // the light on a floor facing it 1 m away
        float wall_x = 0;    // the wall the opening is in, a plane x = wall_x
        float z0 = 0, z1 = 0, top = 0;  // the opening from the floor up, between z0 and z1
    };
    // The light on the floor (y = 0) from `lo` to `hi` (x, z) as a picture of `w` × `h`: white,
    // its alpha the light there times `gain` (at most 1). x runs along the picture, z down it.
    static std::shared_ptr<Texture> spill_picture(const Light& light, Vec2 lo, Vec2 hi, int w, int h, float gain);
};

}  // namespace kamar
