/*
 * Feeds input to the engine and runs the cameras' image steps without showing a picture.
 * poll_events goes through deliver_input, where injected events come before replayed ones and
 * flush follows both.
 */
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"

namespace kamar {

bool Backend::deliver_input(Engine& engine) {
    const double now = engine.time().unscaled_time;
    Input& in = engine.input();
    feed_.set_window(in.screen_size());
    feed_.deliver_injected(now, in);
    // deliver_replay is called only while a replay runs, so without one the answer is true.
    const bool ended = feed_.replaying() && feed_.deliver_replay(now, in);
    feed_.flush();
    return !ended;
}

std::vector<std::string> Backend::preferred_locales() const { return locales_from_environment(); }

void HeadlessBackend::attach(Engine& engine) { engine_ = &engine; }

bool HeadlessBackend::poll_events() { return !engine_ || deliver_input(*engine_); }

void HeadlessBackend::render(Scene& scene) {
    const Vec2 size = scene.engine().input().screen_size();
    Camera::draw_order(scene, cameras_);
    for (Camera* cam : cameras_) {
        // Both images are made anew for each camera, at the current screen size.
        RenderImage a(int(size.x), int(size.y)), b(int(size.x), int(size.y));
        run_image_steps(*cam, a, b);
    }
}

}  // namespace kamar
