#include "scenes/SceneContent.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace kamar {


// Defined here because the header only forward-declares AudioClip, and destroying the unique_ptrs
// in clips_ needs the full type.
SceneContent::~SceneContent() = default;

AudioClip* SceneContent::clip(std::string_view name) {
    const std::string path = "sounds/" + std::string(name) + ".ogg";
    if (AudioSystem* audio = engine().audio()) return audio->clip(path);
    // Without a sound system (unit tests) a clip of the name stands in, silent and short.
    clips_.push_back(std::make_unique<AudioClip>(std::string(name), 2.0));
    // Each such call adds another clip, even for a repeated name. The pointer stays good while
    // clips_ grows, since the vector moves the unique_ptrs, not the clips.
    return clips_.back().get();
}

MaterialRef SceneContent::material(std::string name, Color color, std::string shader) {
    auto m = std::make_shared<Material>(std::move(name), color, std::move(shader));
    hold(m);
    return m;
}

MaterialRef SceneContent::textured(std::string name, std::string shader) {
    // The name is copied, not moved, because the next line still needs it for the picture's path.
    MaterialRef m = material(name, {1, 1, 1, 1}, std::move(shader));
    m->texture = picture(name);
    return m;
}

std::shared_ptr<Texture> SceneContent::picture(const std::string& name) {
    std::string error;
    const std::string relative = "textures/" + name + ".png";
    const std::string path = Assets::path(relative);
    // An empty path skips the load and leaves error empty, which is why the warning below has its
    // own word for that case.
    std::shared_ptr<Texture> t = path.empty() ? nullptr : Texture::load(path, error, picture_read(scene()));
    if (!t) {
        // Plain to see, and said once: the game goes on without the picture.
        t = Texture::placeholder(name);
        engine().warn_once("picture assets/" + relative + ": " +
                           (path.empty() ? std::string("missing") : error) + "; showing a checkerboard in its place");
    }
    return t;
}

const std::shared_ptr<Mesh>& SceneContent::unit_box() {
    if (!box_) box_ = Mesh::box();
    return box_;
}

Texture::Read picture_read(const Scene& scene) {
    return scene.engine().headless() ? Texture::Read::size_only : Texture::Read::pixels;
}

// The holder is found by its object name, so a later call returns the same component instead of
// adding a second.
SceneContent& content_of(Scene& scene) {
    GameObject* holder = scene.find("scene_content");
    if (!holder) holder = &scene.create("scene_content");
    if (SceneContent* c = holder->get<SceneContent>()) return *c;
    return holder->add<SceneContent>();
}

}  // namespace kamar
