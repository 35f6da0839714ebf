#pragma once
// Models from glTF 2.0 binaries (.glb): the node hierarchy, the meshes with their materials
// (base colour and its texture), skins and animations. Attributes may be normalised or plain
// integers (quantised files); the texture-coordinate transform a quantised file puts on its
// materials is applied to the coordinates.
//
// glTF is right-handed and the game's world left-handed: everything is mirrored across x as it
// is read (positions, normals, rotations, matrices) and each triangle's winding is turned, so a
// model that faces +z in the file faces +z in the game with its right side at +x.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kamar {

class GameObject;
class Scene;

class GltfModel {
public:
    struct Node {
        std::string name;  // an unnamed node takes its parent's name
        int parent = -1;
        std::vector<int> children;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        int mesh = -1;
        int skin = -1;
    };
    struct Primitive {
        std::shared_ptr<Mesh> mesh;  // with Mesh::skin filled when the file gives joints
        int material = -1;
    };
    struct Skin {
        std::vector<int> joints;          // node indices
        std::vector<Mat4> inverse_bind;   // one a joint
    };

    std::vector<Node> nodes;
    std::vector<int> roots;  // the nodes of the default scene
    std::vector<std::vector<Primitive>> meshes;
    std::vector<MaterialRef> materials;
    std::vector<Skin> skins;
    // One a glTF animation, by its name. Bone paths run from a root node's name down, "a/b/c",
    // as an animator finds them on the object the model was placed under.
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // Nothing (and `error` names the file and what is wrong) when the data is not a model.
    // Its pictures are decoded as Texture::load decodes a file, or only their sizes read
    // (`read`), for a run that draws nothing.
    static std::shared_ptr<GltfModel> parse(const std::vector<std::uint8_t>& glb, const std::string& name,
                                            std::string& error, Texture::Read read = Texture::Read::pixels);
    // Reads assets/<relative>.
    static std::shared_ptr<GltfModel> load(std::string_view relative, std::string& error,
                                           Texture::Read read = Texture::Read::pixels);
    // The same, read once for the whole run (its pictures decoded once too): later calls give
    // the first one's model (or its error). Scenes that place a model share its meshes and
    // materials.
    static std::shared_ptr<const GltfModel> shared(std::string_view relative, std::string& error,
                                                   Texture::Read read = Texture::Read::pixels);

    int find_node(std::string_view name) const;  // -1 if none
    std::string path(int node) const;            // from its root
    const AnimationClip* clip(std::string_view name) const;
    // The node's pose in the model (its parents' included).
    Mat4 world_matrix(int node) const;

    // A primitive (the first by default) of the node called `name` (or of its mesh holder), its
    // vertices placed as the model places them, and that primitive's material; nothing if there
    // is none.
    std::shared_ptr<Mesh> placed_mesh(std::string_view name, MaterialRef* material = nullptr, size_t primitive = 0) const;

    // Makes an object for every node under `parent` (or at the scene's root), a renderer for
    // every primitive (on the node's object for the first, on a child for the others) with the
    // model's materials, skinned renderers bound to the joints' objects. Returns the objects by
    // node index.
    std::vector<GameObject*> instantiate(Scene& scene, GameObject* parent) const;
};

}  // namespace kamar
