#pragma once
// What a scene owns for as long as it lives: its materials (held, so that the renderer readies
// them all while the scene loads), the placeholder clips of a run without a sound system, and
// the camera adapters the story talks to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/HeldMaterials.h"
#include "platform/render/Material.h"

namespace kamar {

class AudioClip;
class Camera;
class GameObject;
class Mesh;
class Scene;

class SceneContent : public HeldMaterials {
public:
    ~SceneContent() override;
    // The clip of assets/sounds/<name>.ogg, through the sound system when there is one.
    virtual AudioClip* clip(std::string_view name);
    MaterialRef material(std::string name, Color color, std::string shader = "Standard");
    // A material showing assets/textures/<name>.png (a plain colour if it cannot be read).
    MaterialRef textured(std::string name, std::string shader = "Standard");
    // The picture assets/textures/<name>.png; a checkerboard, with a warning naming the file, if
    // it cannot be read.
    std::shared_ptr<Texture> picture(const std::string& name);
    // One unit box shared by every box-shaped part.
    const std::shared_ptr<Mesh>& unit_box();

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::shared_ptr<Mesh> box_;
};

// The content holder of a scene, made on first use.
SceneContent& content_of(Scene& scene);

// How the scene's pictures are read: a headless run draws nothing, their sizes are all it needs.
Texture::Read picture_read(const Scene& scene);

}  // namespace kamar
