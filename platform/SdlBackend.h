#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiPainter.h"

struct SDL_Window;
struct _SDL_GameController;
typedef void* SDL_GLContext;

namespace kamar {

// A real window: SDL2 for the window and events, an OpenGL 3.3 core context for drawing.
// Each frame draws the scene's cameras, then the UI over them.
class SdlBackend final : public Backend, private FrameSystem {
public:
    // Opens the window. On failure returns nothing and `error` is one line for the player.
    static std::unique_ptr<SdlBackend> create(const std::string& title, int width, int height, std::string& error);
    ~SdlBackend() override;

    bool headless() const override { return false; }
    void attach(Engine& engine) override;
    bool poll_events() override;
    double next_frame(int target_frame_rate) override;
    void render(Scene& scene) override;
    bool open_url(const std::string& url) override;
    void rumble(float strength, double seconds) override;
    std::vector<std::string> preferred_locales() const override;

    int width() const { return width_; }
    void toggle_fullscreen();
    // Each frame then reports exactly 1/fps seconds and nothing waits: the story on screen at a
    // given game time is the same on any machine.
    void set_fixed_step(int fps) { fixed_step_fps_ = fps; }
    int height() const { return height_; }

    // Saves a PNG of the window once the unscaled time has reached `at` (the first frame drawn
    // at or after it). Taken ones leave the list.
    void add_screenshot(double at, std::string file);
    struct Shot {
        double at;
        std::string file;
    };
    const std::vector<Shot>& pending_screenshots() const { return shots_; }
    // Screenshots that were due but could not be written.
    int failed_screenshots() const { return failed_screenshots_; }
    // The pixels of the frame last drawn (before it was shown), top row first, RGBA.
    std::vector<std::uint8_t> read_pixels() const;

    // The program is about to end: the GL context, the window and SDL are left for the end of
    // the process to take down (it does so at once) instead of being closed one by one.
    void leave_to_the_system() { left_to_the_system_ = true; }

    Renderer& renderer() { return *renderer_; }
    UiPainter& painter() { return *painter_; }

private:
    SdlBackend() = default;
    void scene_unloading(Scene&) override {
        painter_->forget_scene();
        renderer_->forget_preload();
    }
    // What the new scene draws goes to the GPU now, while it loads.
    void scene_loaded(Scene& scene) override;
    // A window event as the player's input event; false for those that are none.
    bool to_input_event(const void* sdl_event, const Input& in, InputEvent& out) const;
    void apply_cursor(const Input& in);
    Vec2 to_fractions(int x, int y) const;
    // SDL's own controller database knows the common pads; a player's gamecontrollerdb.txt
    // beside the game's data adds to it.
    void add_pad_mappings(Engine& engine);
    // Opens a controller as it comes, closes it as it goes; false for one already known.
    bool pad_added(int device_index);
    bool pad_removed(int instance_id);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool first_frame_shown_ = false;
    bool controllers_started_ = false;
    // With no screen to swap to (SDL's offscreen driver), a swap never waits for the picture:
    // the software GL would queue frame after frame, gigabytes of them, and time frames it has
    // not drawn. There each frame is finished before the next begins.
    bool finish_each_frame_ = false;
    bool left_to_the_system_ = false;
    std::uint64_t last_counter_ = 0;
    std::uint64_t frequency_ = 1;
    int fixed_step_fps_ = 0;  // 0: the real clock
    std::unique_ptr<Renderer> renderer_ = std::make_unique<Renderer>();
    std::unique_ptr<UiPainter> painter_ = std::make_unique<UiPainter>();
    Engine* engine_ = nullptr;
    std::vector<Shot> shots_;
    std::vector<struct _SDL_GameController*> pads_;
    int active_pad_ = -1;  // the instance id of the controller used last
    int failed_screenshots_ = 0;
    bool cursor_applied_ = false;
    bool cursor_visible_ = true;
    CursorLock cursor_lock_ = CursorLock::None;
};

}  // namespace kamar
