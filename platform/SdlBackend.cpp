#include "platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/Assets.h"
#include "platform/Locale.h"
#include "platform/gl/GlApi.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace kamar {

namespace {
// Taken while the program is loaded, before main: the start the first frame is measured from.
const auto kLoaded = std::chrono::steady_clock::now();
// How long a scene's preload may take in the frame that loads it, and in each frame after it
// while there is some left (a piece already begun is finished).
constexpr double kPreloadOnLoadMs = 60, kPreloadEachFrameMs = 6;
}  // namespace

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
    // The program ends in order on SIGTERM, SIGINT and SIGHUP itself (platform/StopSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
#if defined(__EMSCRIPTEN__)
    // WebGL 2, which is GL ES 3.0.
    constexpr GlDialect kDialect = GlDialect::Es300;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    constexpr GlDialect kDialect = GlDialect::Core33;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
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
    b->finish_each_frame_ = driver == "offscreen";
    if (!b->context_) {
        error = std::string("this display has no OpenGL 3.3 (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)
    // We pace frames ourselves, so the rate holds on displays without vertical sync too. In a
    // browser the page's animation frames pace us.
    SDL_GL_SetSwapInterval(0);
#endif
    SDL_GL_GetDrawableSize(b->window_, &b->width_, &b->height_);
    if (!b->renderer_->init(kDialect, error)) return nullptr;
    if (!b->painter_->init(kDialect, error)) return nullptr;
    b->painter_->set_textures(&b->renderer_->cache());
    b->frequency_ = SDL_GetPerformanceFrequency();
    b->last_counter_ = SDL_GetPerformanceCounter();
    return b;
}

SdlBackend::~SdlBackend() {
    if (left_to_the_system_) {
        // Their GL objects go with the process.
        (void)painter_.release();
        (void)renderer_.release();
        return;
    }
    if (context_) {
        painter_.reset();  // their GL objects go while the context still exists
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

void SdlBackend::attach(Engine& engine) {
    engine_ = &engine;
    engine.add_system(*this);
    engine.input().set_screen_size(Vec2(float(width_), float(height_)));
    // Playing a handheld on a desktop: the mouse stands in for one finger.
    engine.input().set_mouse_as_touch(engine.device_kind() == DeviceKind::Handheld);
    feed_.set_window(Vec2(float(width_), float(height_)));
    add_pad_mappings(engine);
}

void SdlBackend::add_pad_mappings(Engine& engine) {
    constexpr const char* kFile = "gamecontrollerdb.txt";
    const std::string path = Assets::path(kFile);
    if (path.empty()) return;
    std::string text;
    if (!Assets::read_text_at(path, text)) {
        engine.warn("cannot read the controller mappings " + path);
        return;
    }
    // One mapping a line: "GUID,name,binding,...,platform:Linux,". Lines for other systems are
    // skipped, as SDL's own reader does; a line SDL refuses is counted, and all of them are
    // told in one line so a broken file does not flood the log.
    const std::string platform = std::string("platform:") + SDL_GetPlatform() + ",";
    int bad = 0, first_bad = 0, number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        if (line.find("platform:") != std::string::npos && (line + ",").find(platform) == std::string::npos) continue;
        if (SDL_GameControllerAddMapping(line.c_str()) < 0 && bad++ == 0) first_bad = number;
    }
    if (bad > 0)
        engine.warn("the controller mappings " + path + " have " + std::to_string(bad) +
                    (bad == 1 ? " line" : " lines") + " SDL cannot use (the first is line " +
                    std::to_string(first_bad) + "); SDL's own mappings still serve");
}

bool SdlBackend::pad_added(int device_index) {
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return false;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (SDL_GameController* known : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
            SDL_GameControllerClose(pad);  // opened twice: only the count went up
            return false;
        }
    pads_.push_back(pad);
    if (active_pad_ < 0) active_pad_ = id;
    return true;
}

bool SdlBackend::pad_removed(int instance_id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance_id) continue;
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        if (active_pad_ == instance_id)
            active_pad_ = pads_.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_.front()));
        return true;
    }
    return false;
}

void SdlBackend::rumble(float strength, double seconds) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(active_pad_);
    if (!pad || seconds <= 0) return;
    const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    // The heavy motor a little under the light one: a soft thud rather than a buzz.
    SDL_GameControllerRumble(pad, Uint16(level * 3 / 4), level, Uint32(seconds * 1000.0));
}

Vec2 SdlBackend::to_fractions(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Vec2(float(x) / float(std::max(1, ww)), float(y) / float(std::max(1, wh)));
}

bool SdlBackend::to_input_event(const void* event, const Input& in, InputEvent& out) const {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    out = InputEvent{};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return false;  // a held key is one press
            out.kind = InputEvent::Kind::Key;
            out.name = SDL_GetScancodeName(e.key.keysym.scancode);
            out.down = e.type == SDL_KEYDOWN;
            return !out.name.empty();
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as fingers
            out.kind = InputEvent::Kind::Mouse;
            out.motion = Vec2(float(e.motion.xrel), float(e.motion.yrel));
            // A locked pointer stays put: only its motion counts.
            if (in.cursor_lock != CursorLock::Locked) out.at = to_fractions(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.kind = InputEvent::Kind::Wheel;
            out.motion = Vec2(float(e.wheel.x), float(e.wheel.y)) * flip;
            return out.motion != Vec2(0);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = InputEvent::Kind::Button;
            out.name = e.button.button == SDL_BUTTON_LEFT ? "left" : e.button.button == SDL_BUTTON_RIGHT ? "right" : "middle";
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            out.at = to_fractions(e.button.x, e.button.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.kind = InputEvent::Kind::Touch;
            out.finger = std::int64_t(e.tfinger.fingerId);
            out.phase = e.type == SDL_FINGERDOWN ? InputEvent::Phase::Down
                        : e.type == SDL_FINGERUP ? InputEvent::Phase::Up
                                                 : InputEvent::Phase::Move;
            out.at = Vec2(e.tfinger.x, e.tfinger.y);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
            if (!name) return false;
            out.kind = InputEvent::Kind::Pad;
            out.name = name;
            out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
            if (!name) return false;
            out.kind = InputEvent::Kind::Axis;
            out.name = name;
            out.value = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED && e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                return false;
            out.kind = InputEvent::Kind::Focus;
            out.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return true;
        default: return false;
    }
}

void SdlBackend::apply_cursor(const Input& in) {
    if (cursor_applied_ && in.cursor_visible == cursor_visible_ && in.cursor_lock == cursor_lock_) return;
    cursor_applied_ = true;
    cursor_visible_ = in.cursor_visible;
    cursor_lock_ = in.cursor_lock;
    // Locked: the pointer stays put and only its motion counts (relative mode, which hides it).
    SDL_SetRelativeMouseMode(cursor_lock_ == CursorLock::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window_, cursor_lock_ == CursorLock::None ? SDL_FALSE : SDL_TRUE);
    SDL_ShowCursor(cursor_visible_ && cursor_lock_ != CursorLock::Locked ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

bool SdlBackend::poll_events() {
    // Game controllers are started in the frame after the first picture: SDL looks through the
    // system's input devices then, which the first frame need not wait for. The pads already
    // plugged in arrive as events of this frame. They are optional: without the subsystem there
    // are just no pad events.
    if (first_frame_shown_ && !controllers_started_) {
        controllers_started_ = true;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_Event e;
    bool keep = true;
    InputEvent ev;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keep = false;
        // A controller that comes or goes mid-game is an input event too: the game pauses when
        // one goes while playing, and a replay does the same.
        bool plugged = false;
        if (e.type == SDL_CONTROLLERDEVICEADDED) plugged = pad_added(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) plugged = pad_removed(e.cdevice.which);
        if (e.type == SDL_CONTROLLERBUTTONDOWN) active_pad_ = e.cbutton.which;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GL_GetDrawableSize(window_, &width_, &height_);
            if (engine_) engine_->input().set_screen_size(Vec2(float(width_), float(height_)));
        }
        // While a recording plays, the person's own input is left out.
        if (!engine_ || feed_.replaying()) continue;
        feed_.set_window(Vec2(float(width_), float(height_)));
        if (plugged) {
            ev = InputEvent{};
            ev.kind = InputEvent::Kind::Controller;
            ev.down = e.type == SDL_CONTROLLERDEVICEADDED;
            feed_.deliver(ev, engine_->time().unscaled_time, engine_->input());
        }
        if (to_input_event(&e, engine_->input(), ev)) feed_.deliver(ev, engine_->time().unscaled_time, engine_->input());
        // F11 and Alt+Enter switch between a window and the full screen, in any scene.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            const auto code = e.key.keysym.scancode;
            if (code == SDL_SCANCODE_F11 ||
                ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
                toggle_fullscreen();
        }
    }
    if (engine_ && !deliver_input(*engine_)) keep = false;
    return keep;
}

double SdlBackend::next_frame(int target_frame_rate) {
    if (fixed_step_fps_ > 0) {
        last_counter_ = SDL_GetPerformanceCounter();
        return 1.0 / fixed_step_fps_;
    }
#if defined(__EMSCRIPTEN__)
    target_frame_rate = 0;  // the browser calls each frame when the display wants one
#endif
    // The first frame is not held back: there is no frame before it to space it from.
    if (target_frame_rate > 0 && first_frame_shown_) {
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
    const Engine& engine = scene.engine();
    apply_cursor(scene.engine().input());
    // Once something is on screen: the shaders the first scene did not need, then the scene's
    // preload, each a little a frame.
    if (first_frame_shown_) renderer_->build_programs(kPreloadEachFrameMs);
    renderer_->preload_step(scene, width_, height_, kPreloadEachFrameMs);
    // Under a panel that hides the whole window (a fade at its darkest, the closing messages)
    // the cameras would only shade pixels no one sees.
    if (Color panel; painter_->lay_out(scene, width_, height_, &panel))
        renderer_->draw_covered(width_, height_, panel);
    else
        renderer_->draw(scene, width_, height_, float(engine.time().time));
    painter_->paint(scene, width_, height_);
    // Screenshots are of what is about to be shown.
    const double now = engine.time().unscaled_time;
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (it->at > now + 1e-9) {
            ++it;
            continue;
        }
        std::string why;
        if (!write_png(it->file, width_, height_, read_pixels(), &why)) {
            std::fprintf(stderr, "kamar: cannot write the screenshot %s: %s\n", it->file.c_str(), why.c_str());
            ++failed_screenshots_;
        }
        it = shots_.erase(it);
    }
    if (finish_each_frame_) glFinish();
    SDL_GL_SwapWindow(window_);
    if (!first_frame_shown_) {
        // For the start-up benchmark: how long the player waits for the first picture.
        first_frame_shown_ = true;
        const double since_load =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count();
        char line[80];
        std::snprintf(line, sizeof line, "first frame shown %.3f s after the program started", since_load);
        scene.engine().log(line);
    }
}

void SdlBackend::scene_loaded(Scene& scene) {
    for (Image* image : scene.components_of<Image>()) renderer_->cache().texture(image->texture);
    renderer_->preload(scene);
    // What the scene draws at once, in the frame that loads it; the rest over the next frames.
    renderer_->preload_step(scene, width_, height_, kPreloadOnLoadMs);
}

void SdlBackend::add_screenshot(double at, std::string file) {
    shots_.push_back(Shot{at, std::move(file)});
    std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.at < b.at; });
}

std::vector<std::uint8_t> SdlBackend::read_pixels() const {
    std::vector<std::uint8_t> px(size_t(width_) * size_t(height_) * 4);
    if (px.empty()) return px;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL reads bottom row first.
    const size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(px.begin() + std::ptrdiff_t(size_t(y) * row), px.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                         px.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * row));
    return px;
}

bool SdlBackend::open_url(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

std::vector<std::string> SdlBackend::preferred_locales() const {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        std::string name = locale_name(l->language);
        if (name.empty()) continue;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(locales);
    // A system SDL cannot ask still has its environment.
    return out.empty() ? locales_from_environment() : out;
}

}  // namespace kamar
