#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

namespace kamar {

class Engine;

// The objects of one loaded scene, the order their components are called in, and the timed
// sequences they started. Unloading the scene (destroying it) ends the sequences first, then
// the objects.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Scheduler& scheduler() { return scheduler_; }

    // Makes an object, optionally under a parent (its local pose then counts from the parent).
    GameObject& create(std::string name, GameObject* parent = nullptr);

    // Lookups the game itself makes: only objects that are active in the hierarchy count.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // For scene assembly and tests: any object, active or not.
    GameObject* find_any(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Every component in the order the engine calls them (the order they were added).
    const std::vector<Component*>& components() const { return components_; }
    // The components that are a T, in the same order. Kept per type and topped up from the
    // components added since the last call, so per-frame systems need not scan every component.
    // The list lives as long as the scene; a call may grow it, so walk it by index.
    template <class T>
    const std::vector<T*>& components_of() const {
        const size_t slot = type_slot<T>();
        if (slot >= typed_.size()) typed_.resize(slot + 1);
        auto& held = typed_[slot];
        if (!held) held = std::make_unique<Typed<T>>();
        auto& list = static_cast<Typed<T>&>(*held);
        for (; list.scanned < components_.size(); ++list.scanned)
            if (auto* t = dynamic_cast<T*>(components_[list.scanned])) list.items.push_back(t);
        return list.items;
    }

    // True once the scene has started: from then on shows, hides and retags are reported.
    bool live() const { return began_; }
    // Moves on whenever an object's active flag, layer or parent or a component's enabled flag
    // changes: while it stays, so does every component's is_active_and_enabled() and every
    // object's layer.
    std::uint64_t state_serial() const { return state_serial_; }
    void state_changed() { ++state_serial_; }

    // --- called by the engine's frame loop ---
    void begin();          // creation and becoming-active calls, then scene start
    void start_pending();  // scene start of components that became active since
    void update();
    void late_update();

    // --- called by objects and components ---
    void component_added(Component& c);
    void active_changed(GameObject& root);
    void enabled_changed(Component& c) {
        state_changed();
        refresh(c);
    }
    void report_active(const GameObject& o, bool value);
    void report_tag(const GameObject& o);
    // An object's tag is about to change, and has changed.
    void unindex_tag(GameObject& o);
    void index_tag(GameObject& o);
    void report_scale(const GameObject& o, Vec3 s);

private:
    struct TypedBase {
        virtual ~TypedBase() = default;
        size_t scanned = 0;  // components looked at so far (the scene's list only grows)
    };
    template <class T>
    struct Typed : TypedBase {
        std::vector<T*> items;
    };
    static size_t next_type_slot();
    template <class T>
    static size_t type_slot() {
        static const size_t slot = next_type_slot();
        return slot;
    }

    // The live components whose per-frame hook may do something, in the order of calls: one
    // joins as it goes live, and is taken off after a pass that found it not live any more or
    // its hook the empty one.
    struct HookList {
        void (Component::*hook)();
        bool Component::*plain;
        bool Component::*listed;
        std::vector<Component*> items;
        bool walking = false;
        std::size_t at = 0;  // while walking, the place being called
    };
    void call_each(HookList& list);
    void list_live(Component& c);
    void refresh(Component& c);
    void refresh_tree(GameObject& o);

    Engine& engine_;
    std::string name_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects by tag, each list in the order they were made.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    std::vector<Component*> components_;
    HookList updaters_{&Component::update, &Component::plain_update_, &Component::listed_update_, {}};
    HookList late_updaters_{&Component::late_update, &Component::plain_late_update_,
                            &Component::listed_late_update_, {}};
    bool maybe_unstarted_ = true;  // a component may be live and not started yet
    mutable std::vector<std::unique_ptr<TypedBase>> typed_;
    bool began_ = false;
    std::uint64_t state_serial_ = 0;
};

}  // namespace kamar
