#pragma once
#include <string>

namespace kamar {

class Material;
class RenderImage;
class Camera;

// Does the GPU work of blit() for the real renderer.
class ImageBlitter {
public:
    virtual ~ImageBlitter() = default;
    virtual void blit(RenderImage& source, RenderImage& destination, Material* material) = 0;
};

// A camera's image between its drawing and the screen: what an image step reads (source) and
// writes (destination). Headless images have no pixels; they only remember what was drawn into
// them, which is what tests of image steps look at.
class RenderImage {
public:
    RenderImage(int width, int height, unsigned texture = 0, unsigned framebuffer = 0, ImageBlitter* blitter = nullptr)
        : width_(width), height_(height), texture_(texture), framebuffer_(framebuffer), blitter_(blitter) {}

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned texture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }

    // "" until something was drawn into it; then "copy" or the name of the material's shader.
    const std::string& last_pass() const { return last_pass_; }
    int passes() const { return passes_; }

private:
    friend void blit(RenderImage&, RenderImage&, Material*);
    int width_, height_;
    unsigned texture_, framebuffer_;
    ImageBlitter* blitter_;
    std::string last_pass_;
    int passes_ = 0;
};

// One full-screen pass: draws `source` into `destination` through `material` (its shader gets
// the source as `_MainTex` and the material's float properties), or copies it without one.
void blit(RenderImage& source, RenderImage& destination, Material* material = nullptr);

// Runs the image steps of the components on the camera's object, in the order they were added:
// each gets the current image and a free one; a step that wrote the free one makes it current.
// Returns the image that holds the result (`a` or `b`).
RenderImage& run_image_steps(Camera& camera, RenderImage& a, RenderImage& b);

}  // namespace kamar
