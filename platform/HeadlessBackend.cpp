#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"

namespace kamar {

void HeadlessBackend::render(Scene& scene) {
    const Vec2 size = scene.engine().input().screen_size();
    Camera::draw_order(scene, cameras_);
    for (Camera* cam : cameras_) {
        RenderImage a(int(size.x), int(size.y)), b(int(size.x), int(size.y));
        run_image_steps(*cam, a, b);
    }
}

}  // namespace kamar
