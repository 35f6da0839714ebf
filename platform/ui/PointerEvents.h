#pragma once
#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace kamar {

class Camera;
class Scene;
class GameObject;

// One pointer: the mouse (pointer 0 on desktop) or a finger (its index in the touch list).
struct PointerEvent {
    int pointer_id = 0;
    Vec2 position{0};        // window pixels, origin bottom left
    Vec2 delta{0};           // since the previous event of this pointer
    Vec2 press_position{0};  // where it went down
    Camera* press_camera = nullptr;  // the camera of the press; none for screen-space canvases
    GameObject* target = nullptr;    // the object whose handlers get the event
};

// A component that wants the pointer events of its UI element. Mix it into a Component.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
};

// Routes the pointers of the engine's input to the UI, once a frame before the updates.
//
// A press goes to the topmost shown element under the pointer that takes pointers: one with an
// active pointer handler, a raycast-target Image that is not fully transparent, or a
// raycast-target Label. Its handlers are those of the nearest object, from that element up to
// its canvas, that has any. That object then gets the pointer's drags and its release, wherever
// the pointer goes; each pointer id is followed on its own. While the cursor is locked the mouse
// does not point at the UI.
class EventSystem : public Component {
public:
    void dispatch();
    // The object that holds the pointer, or nothing.
    GameObject* holder(int pointer_id) const;
    // The topmost element that takes pointers at this window point, or nothing.
    GameObject* hit(Vec2 screen) const;
    // The same among elements laid out already (layout_ui's list).
    static GameObject* hit_in(const std::vector<struct UiElement>& elements, Vec2 screen);

    // Called by the engine each frame; makes the scene's EventSystem when a pointer first
    // goes down.
    static void dispatch_scene(Scene& scene);

private:
    struct Held {
        GameObject* target = nullptr;
        Vec2 last{0};
        Vec2 press{0};
        int id = 0;
    };
    // Held pointers by key: a finger's id, or kMouseKey for the mouse (which reports id 0).
    static constexpr int kMouseKey = -1;
    void press(int key, Vec2 at);
    void move(int key, Vec2 at);
    void release(int key, Vec2 at);
    std::map<int, Held> held_;
};

}  // namespace kamar
