#include "platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace kamar {

namespace {
const char* kNoDisplay = "no display to open a window on; run with --headless to play without a window";

// SDL quietly falls back to drawing off screen when there is no display. That is only
// wanted when someone asked for it (tests set SDL_VIDEODRIVER=offscreen).
bool display_expected() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
#endif
    return true;
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const std::string& title, int width, int height, std::string& error) {
    if (!display_expected()) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        error = kNoDisplay;
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless to play without one";
        return nullptr;
    }
    b->context_ = SDL_GL_CreateContext(b->window_);
    if (!b->context_) {
        error = std::string("this display has no OpenGL 3.3 (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
    // We pace frames ourselves, so the rate holds on displays without vertical sync too.
    SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(b->window_, &b->width_, &b->height_);
    if (!b->painter_->init(GlDialect::Core33, error)) return nullptr;
    b->frequency_ = SDL_GetPerformanceFrequency();
    b->last_counter_ = SDL_GetPerformanceCounter();
    return b;
}

SdlBackend::~SdlBackend() {
    if (context_) {
        painter_.reset();  // its GL objects go while the context still exists
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

void SdlBackend::attach(Engine& engine) {
    engine_ = &engine;
    engine.add_system(*this);
}

bool SdlBackend::poll_events() {
    SDL_Event e;
    bool keep = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keep = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    SDL_GL_GetDrawableSize(window_, &width_, &height_);
                if (engine_ && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_->input().set_focus(true);
                if (engine_ && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_->input().set_focus(false);
                break;
            default: break;
        }
    }
    return keep;
}

double SdlBackend::next_frame(int target_frame_rate) {
    if (target_frame_rate > 0) {
        // Sleep off what is left of the frame instead of spinning on the clock.
        const double period = 1.0 / target_frame_rate;
        for (;;) {
            const double elapsed = double(SDL_GetPerformanceCounter() - last_counter_) / double(frequency_);
            const double left = period - elapsed;
            if (left <= 0.0005) break;
            SDL_Delay(Uint32(std::max(1.0, (left - 0.0005) * 1000.0)));
        }
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double dt = double(now - last_counter_) / double(frequency_);
    last_counter_ = now;
    return dt;
}

void SdlBackend::render(Scene& scene) {
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter_->draw(scene, width_, height_);
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::open_url(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace kamar
