#pragma once
#include <string>
#include <vector>

#include "platform/input/InputFeed.h"

namespace kamar {

class Camera;
class Scene;
class Engine;

// What differs between a real run and a headless one: where frames come from, where they go.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Called once before the first frame.
    virtual void attach(Engine& /*engine*/) {}
    // Handles window and input events; false once the player has asked to close the game.
    virtual bool poll_events() = 0;
    // Paces the frame to the target rate and returns the seconds since the previous frame.
    virtual double next_frame(int target_frame_rate) = 0;
    virtual void render(Scene& scene) = 0;
    // Opens a link in the system's browser (the engine has checked it already); false when the
    // system could not hand it to a browser.
    virtual bool open_url(const std::string& url) = 0;
    // Shakes the game controller in use, `strength` 0 to 1, for `seconds`; nothing without one.
    virtual void rumble(float /*strength*/, double /*seconds*/) {}
    // The languages the player's system asks for, most wanted first ("pt_BR", "id"); by default
    // from the environment's locale settings.
    virtual std::vector<std::string> preferred_locales() const;

    // Where the player's events go into the frame's input: recorded, replayed or injected.
    InputFeed& input_feed() { return feed_; }

protected:
    // The replayed and injected events due at this frame's start; false once a replay ended.
    bool deliver_input(Engine& engine);

    InputFeed feed_;
};

// No window, no devices: a fixed time step, as fast as the machine goes.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int fps = 60) : step_(1.0 / (fps > 0 ? fps : 60)) {}
    bool headless() const override { return true; }
    void attach(Engine& engine) override;
    bool poll_events() override;
    double next_frame(int) override { return step_; }
    // No pixels, but every camera's image steps still run, in draw order, on images that only
    // remember what was drawn into them.
    void render(Scene& scene) override;
    // No browser to hand a link to: a headless run stands for a system that took it.
    bool open_url(const std::string&) override { return true; }
    double step() const { return step_; }

private:
    double step_;
    Engine* engine_ = nullptr;
    std::vector<Camera*> cameras_;  // this frame's draw order, kept so a frame allocates nothing
};

}  // namespace kamar
