#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/ui/UiPainter.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace kamar {

// A real window: SDL2 for the window and events, an OpenGL 3.3 core context for drawing.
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
    void open_url(const std::string& url) override;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    SdlBackend() = default;
    void scene_unloading(Scene&) override { painter_->forget_scene(); }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    std::uint64_t last_counter_ = 0;
    std::uint64_t frequency_ = 1;
    std::unique_ptr<UiPainter> painter_ = std::make_unique<UiPainter>();
    Engine* engine_ = nullptr;
};

}  // namespace kamar
