/*
 * Builds the scene's objects in layers: a point is a named object at a local position, a part adds
 * the unit box scaled to size and a coloured material, and a box adds a collider to that. A shape
 * instead takes a finished mesh and material and leaves the scale alone.
 */
#include "scenes/Props.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneContent.h"

namespace kamar {

GameObject& make_part(Scene& scene, SceneContent& content, std::string name, GameObject* parent, Vec3 position,
                      Vec3 size, Color color) {
    // The name is copied here, not moved, because the material's name below still needs it.
    GameObject& o = make_point(scene, name, parent, position);
    // The size lives in the scale, so whatever is put under this object is stretched by it too.
    o.transform().set_local_scale(size);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh = content.unit_box();
    r.set_materials({content.material("mat_" + name, color)});
    return o;
}

GameObject& make_box(Scene& scene, SceneContent& content, std::string name, GameObject* parent, Vec3 position,
                     Vec3 size, Color color) {
    GameObject& o = make_part(scene, content, std::move(name), parent, position, size, color);
    o.add<BoxCollider>();  // unit box, scaled with the object
    return o;
}

GameObject& make_shape(Scene& scene, std::string name, GameObject* parent, Vec3 position,
                       std::shared_ptr<Mesh> mesh, MaterialRef material) {
    GameObject& o = make_point(scene, std::move(name), parent, position);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.set_materials({std::move(material)});
    return o;
}

GameObject& make_point(Scene& scene, std::string name, GameObject* parent, Vec3 position) {
    GameObject& o = scene.create(std::move(name), parent);
    o.transform().set_local_position(position);
    return o;
}

}  // namespace kamar
