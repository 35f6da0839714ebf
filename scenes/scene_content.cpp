#include "scenes/scene_content.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Material.h"

namespace kamar {

void SceneCamera::set_culling_mask_to_layer(std::string_view layer_name) {
    only_layer_ = std::string(layer_name);
    camera_.scene().engine().log("camera " + camera_.name() + " draws only " + only_layer_);
}

SceneContent::~SceneContent() = default;

AudioClip* SceneContent::clip(std::string_view name) {
    const std::string path = "sounds/" + std::string(name) + ".ogg";
    if (AudioSystem* audio = engine().audio()) return audio->clip(path);
    // Without a sound system (unit tests) a clip of the name stands in, silent and short.
    clips_.push_back(std::make_unique<AudioClip>(std::string(name), 2.0));
    return clips_.back().get();
}

Material* SceneContent::material(std::string name, Color color) {
    materials_.push_back(std::make_unique<Material>(std::move(name), color));
    return materials_.back().get();
}

SceneCamera* SceneContent::camera(GameObject& camera_object) {
    cameras_.push_back(std::make_unique<SceneCamera>(camera_object));
    return cameras_.back().get();
}

SceneContent& content_of(Scene& scene) {
    GameObject* holder = scene.find("scene_content");
    if (!holder) holder = &scene.create("scene_content");
    // An object of that name may exist without the component, which is then added to it.
    if (SceneContent* c = holder->get<SceneContent>()) return *c;
    return holder->add<SceneContent>();
}

}  // namespace kamar
