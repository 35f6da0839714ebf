/*
 * Holds an object's identity, its place in the transform tree and the components it owns. Each
 * added component passes through attach, which takes ownership and then tells the scene. Lookups
 * go by type, in the object itself or down through its transform's children.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace kamar {

class Scene;

inline constexpr const char* kUntagged = "Untagged";

// A named thing in a scene: tag, layer, active flag, transform and components.
// Objects are made and owned by their scene (Scene::create).
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    void set_tag(std::string tag);
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    template <class T, class... Args>
    T& add(Args&&... args) {
        // Refuses a type that is not a Component at compile time.
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Walks the components in the order they were added; a class derived from T matches too, and
    // with two matches the first wins. Null when there is none.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Inactive objects are searched as well, since no active flag is looked at.
    template <class T>
    T* get_in_children() const {  // this object first, then its descendants, depth first
        if (T* t = get<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->game_object().get_in_children<T>()) return t;
        return nullptr;
    }
    // The pointers stay owned by the object; callers only look at them.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);

    Scene& scene_;
    std::size_t order_ = 0;  // its place in the order the scene made its objects
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    bool active_ = true;
    // Declared before components_, so it is destroyed after them.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kamar
