#pragma once
// What a scene owns for as long as it lives: its materials, the placeholder clips of a run
// without a sound system, and the camera adapters the story talks to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "story/story_media.h"

namespace kamar {

class AudioClip;
class GameObject;
class Material;
class Scene;

// Remembers the one layer the story asked a player camera to draw; the renderer's camera reads
// it from here.
class SceneCamera : public StoryCamera {
public:
    explicit SceneCamera(GameObject& camera) : camera_(camera) {}
    void set_culling_mask_to_layer(std::string_view layer_name) override;
    GameObject& camera() const { return camera_; }
    const std::string& only_layer() const { return only_layer_; }

private:
    GameObject& camera_;
    std::string only_layer_;  // empty: every layer
};

class SceneContent : public Component {
public:
    ~SceneContent() override;
    // The clip of assets/sounds/<name>.ogg, through the sound system when there is one.
    AudioClip* clip(std::string_view name);
    Material* material(std::string name, Color color);
    SceneCamera* camera(GameObject& camera_object);

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<SceneCamera>> cameras_;
};

// The content holder of a scene, made on first use.
SceneContent& content_of(Scene& scene);

// The layers the game scene names (index as the physics and the cameras count them).
inline constexpr int kWaterLayer = 4;
inline constexpr const char* kWaterLayerName = "Water";

}  // namespace kamar
