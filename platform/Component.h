#pragma once
#include <cstddef>
#include <string>

namespace kamar {

class GameObject;
class Transform;
class Scene;
class Engine;
class RenderImage;
class Material;

// Anything attached to a GameObject. The engine calls the hooks below in the fixed frame order
// written down in Engine.cpp; every hook does nothing unless a component overrides it.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // A disabled component gets no per-frame calls; its object stays as it is.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and on an object that is active together with all its parents.
    bool is_active_and_enabled() const;

    // --- hooks called by the engine ---
    virtual void awake() {}        // once, when first active (creation)
    virtual void on_enable() {}    // each time it becomes active and enabled
    virtual void on_disable() {}   // each time it stops being active and enabled
    virtual void start() {}        // once, before its first update (scene start)
    // The two per-frame hooks note when they are the ones above doing nothing: the scene then
    // stops calling them for that component.
    virtual void update() { plain_update_ = true; }            // every frame
    virtual void late_update() { plain_late_update_ = true; }  // every frame, after every update and sequence step
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_trigger_stay(GameObject& /*other*/) {}
    virtual void on_trigger_exit(GameObject& /*other*/) {}
    // Called after a camera on this object has drawn. Return false to leave the image alone;
    // an override that returns true has written `destination` itself.
    virtual bool on_render_image(RenderImage& /*source*/, RenderImage& /*destination*/) { return false; }
    // True for a component that has an image step. A camera whose object has none draws straight
    // into the window, which spares a software GL two full-screen copies a frame.
    virtual bool has_image_step() const { return false; }
    // True while the image step would hand its image on unchanged (an effect switched off). A
    // camera whose steps are all idle draws straight into the window as well; it still counts as
    // one with image steps when a scene readies its drawing, since a step may start at any frame.
    virtual bool image_step_idle() const { return false; }
    // The material the step draws its image through once it is on, if any: a scene that loads
    // builds its program and draws it once, so that the step's first frame pays for neither.
    virtual const Material* image_step_material() const { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // on_enable was called and on_disable not since
    bool plain_update_ = false;       // update() is the empty one
    bool plain_late_update_ = false;  // late_update() is the empty one
    bool listed_update_ = false;      // on the scene's list of those to update
    bool listed_late_update_ = false;
    std::size_t order_ = 0;  // its place in the scene's order of calls
};

}  // namespace kamar
