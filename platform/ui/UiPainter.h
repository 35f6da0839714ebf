#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/Shader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace kamar {

class Scene;
class GameObject;
class Label;
class Image;
class GpuCache;

// Draws the canvases of a scene with OpenGL: images as quads, labels as textures made by
// SDL_ttf (with HarfBuzz shaping), children over their parents, canvases by sort order, all
// laid out by layout_ui. A label's texture is made again only when its text or colour changed
// (or what shapes it: size, wrap width, alignment, weight); the colour tints it when drawn.
class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Needs a current GL context. False with a message naming what is missing.
    bool init(GlDialect dialect, std::string& error);
    void draw(Scene& scene, int width, int height);
    // The same in two steps, so the cameras can be left out under the UI: lay_out() places the
    // scene's canvases for this frame and says whether an opaque panel of one colour covers the
    // whole window (then nothing drawn before it would show: the cameras and the UI under it),
    // giving its colour; paint() then draws what it placed. Under such a panel the window only
    // needs clearing to the panel's colour, and paint() draws what lies over the panel.
    bool lay_out(Scene& scene, int width, int height, Color* cover = nullptr);
    void paint(Scene& scene, int width, int height);
    // Textures belong to labels of one scene: drop them when it goes.
    void forget_scene();
    // Where the textures of images come from (the 3D renderer's cache).
    void set_textures(GpuCache* cache) { textures_ = cache; }
    // How many label textures were made so far (they are made only when a label changed).
    int label_textures_made() const { return rebuilt_; }

private:
    struct TextTexture {
        std::uint64_t revision = 0;
        int pixel_size = 0;
        int wrap_width = 0;
        int fit_width = 0;  // shrunk to fit this width, when not 0
        unsigned texture = 0;
        int w = 0, h = 0;  // the text's own size
        int align = 0;
        bool bold = false;
        int pad_w = 0, pad_h = 0;  // a clear column at its right, a clear row under it
    };
    // Adds a quad to this frame's list; the whole list goes to the GPU in one upload, drawn in
    // runs of quads that share a texture. Changing a buffer between draws makes a software GL
    // wait for the draws before it, so quads are never sent one at a time.
    void quad(const Rect& r, Vec2 canvas, Color c, unsigned texture, float fill);
    struct Run {
        unsigned texture;
        int first, count;  // vertices
    };
    void draw_label(Label& label, const Rect& r, Vec2 window, float scale);
    TTF_Font* font(int pixel_size, bool bold);

    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    // Bound for the quads of one colour, so that they and the text are drawn with the same
    // texture state: a software GL builds its shading code for each state a draw brings.
    unsigned white_ = 0;
    int u_use_texture_ = -1, u_texture_ = -1;
    std::vector<UiElement> elements_;
    size_t first_shown_ = 0;  // the elements before it lie under a panel that covers the window
    const Image* cover_image_ = nullptr;  // that panel, whose colour the window was cleared to
    std::vector<float> vertices_;  // x, y, u, v, r, g, b, a
    std::vector<Run> runs_;
    std::map<const Label*, TextTexture> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string font_path_, bold_font_path_;
    GpuCache* textures_ = nullptr;
    int rebuilt_ = 0;
};

}  // namespace kamar
