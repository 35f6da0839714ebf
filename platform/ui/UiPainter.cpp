#include "platform/ui/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/gl/GlApi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiLayout.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Shaders.h"

namespace kamar {

UiPainter::~UiPainter() {
    forget_scene();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
}

namespace {

// A software GL (Mesa's llvmpipe) builds the shading code of a draw for the state it brings,
// the bound texture's too, and tells a texture whose width or height is a power of two from
// one whose sides are not; each new state costs a build of milliseconds. The UI's textures are
// all kept with sides that are not: the text's get a clear column or row where one is.
bool power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

void text_texture_state() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

bool UiPainter::init(GlDialect dialect, std::string& error) {
    const ShaderSource* ui = builtin_shader("ui");
    if (!program_.build(ui->name, ui->vertex, ui->fragment, dialect, error)) return false;
    u_use_texture_ = program_.uniform("u_use_texture");
    u_texture_ = program_.uniform("u_texture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const std::vector<std::uint8_t> white(3 * 3 * 4, 255);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    text_texture_state();

    font_path_ = Assets::path("fonts/DejaVuSans.ttf");
    bold_font_path_ = Assets::path("fonts/DejaVuSans-Bold.ttf");
    if (font_path_.empty()) {
        error = "missing asset fonts/DejaVuSans.ttf (looked in the assets folders next to the program)";
        return false;
    }
    if (bold_font_path_.empty()) bold_font_path_ = font_path_;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start the text renderer: ") + TTF_GetError();
        return false;
    }
    if (!font(36, false)) {
        error = "cannot read the font " + font_path_ + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* UiPainter::font(int pixel_size, bool bold) {
    pixel_size = std::clamp(pixel_size, 4, 512);
    auto key = std::make_pair(pixel_size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_font_path_ : font_path_).c_str(), pixel_size);
    if (f) fonts_[key] = f;
    return f;
}

void UiPainter::forget_scene() {
    for (auto& [label, t] : texts_)
        if (t.texture) glDeleteTextures(1, &t.texture);
    texts_.clear();
}

void UiPainter::draw(Scene& scene, int width, int height) {
    lay_out(scene, width, height);
    paint(scene, width, height);
}

bool UiPainter::lay_out(Scene& scene, int width, int height, Color* cover) {
    const Vec2 window{float(width), float(height)};
    layout_ui(scene, window, elements_);
    first_shown_ = 0;
    cover_image_ = nullptr;
    // The last panel that hides the whole window hides everything drawn before it. Only a plain
    // colour is sure to be opaque everywhere; a picture may have holes. Its colour clears the
    // window in its place, when the caller clears it (`cover`).
    bool covered = false;
    for (size_t i = elements_.size(); i-- > 0 && !covered;) {
        const Image* img = elements_[i].object->get<Image>();
        if (!img || !img->enabled() || img->texture || img->color.a < 1 || img->fill_amount < 1) continue;
        const Rect r = elements_[i].screen_rect();
        if (r.min.x > 0 || r.min.y > 0 || r.min.x + r.size.x < window.x || r.min.y + r.size.y < window.y) continue;
        covered = true;
        if (cover) {
            *cover = img->color;
            first_shown_ = i;  // its own label and all that comes after it still show
            cover_image_ = img;
        }
    }
    return covered;
}

void UiPainter::paint(Scene& scene, int width, int height) {
    const Vec2 window{float(width), float(height)};
    const std::vector<UiElement>& elements = elements_;
    if (elements.empty()) return;

    vertices_.clear();
    runs_.clear();
    for (size_t i = first_shown_; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        // Quads are placed in window pixels here: canvas units × the canvas's scale.
        const Rect r = e.screen_rect();
        if (auto* img = e.object->get<Image>(); img && img->enabled() && img != cover_image_) {
            const unsigned tex = textures_ && img->texture ? textures_->texture(img->texture) : 0;
            quad(r, window, img->color, tex, std::clamp(img->fill_amount, 0.0f, 1.0f));
        }
        if (auto* label = e.object->get<Label>(); label && label->enabled()) draw_label(*label, r, window, e.screen_scale * e.scale.y);
    }
    // The keyboard's focus: a frame around the button, over everything.
    if (const Focus* focus = Focus::of(scene); focus && focus->ring_shown()) {
        for (const UiElement& e : elements) {
            if (e.object != focus->focused()) continue;
            const Rect r = e.screen_rect();
            const float w = std::max(2.0f, std::round(focus->ring_width * e.screen_scale));
            const Vec2 lo = r.min - Vec2(w), size = r.size + Vec2(2 * w);
            quad(Rect{lo, {size.x, w}}, window, focus->ring_color, 0, 1.0f);
            quad(Rect{{lo.x, lo.y + size.y - w}, {size.x, w}}, window, focus->ring_color, 0, 1.0f);
            quad(Rect{{lo.x, lo.y + w}, {w, size.y - 2 * w}}, window, focus->ring_color, 0, 1.0f);
            quad(Rect{{lo.x + size.x - w, lo.y + w}, {w, size.y - 2 * w}}, window, focus->ring_color, 0, 1.0f);
        }
    }
    if (runs_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform1i(u_texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        glUniform1i(u_use_texture_, run.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : white_);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiPainter::quad(const Rect& r, Vec2 canvas, Color c, unsigned texture, float fill) {
    if (c.a <= 0 || fill <= 0) return;
    const Vec2 a = r.min / canvas * 2.0f - 1.0f;
    const Vec2 b = (r.min + Vec2(r.size.x * fill, r.size.y)) / canvas * 2.0f - 1.0f;
    // Text surfaces are stored top row first.
    const float corners[4][4] = {{a.x, a.y, 0, 1}, {b.x, a.y, fill, 1}, {a.x, b.y, 0, 0}, {b.x, b.y, fill, 0}};
    const int first = int(vertices_.size() / 8);
    for (int i : {0, 1, 2, 2, 1, 3}) {
        vertices_.insert(vertices_.end(), corners[i], corners[i] + 4);
        vertices_.insert(vertices_.end(), {c.r, c.g, c.b, c.a});
    }
    if (!runs_.empty() && runs_.back().texture == texture)
        runs_.back().count += 6;
    else
        runs_.push_back(Run{texture, first, 6});
}

void UiPainter::draw_label(Label& label, const Rect& r, Vec2 window, float scale) {
    if (label.text().empty()) return;
    const int pixel_size = int(std::lround(label.font_size * scale));
    const int width = std::max(1, int(std::lround(r.size.x)));
    // A label that shrinks to fit is never broken; its width still makes a new texture.
    const int wrap = label.wrap && !label.shrink_to_fit ? width : 0;
    const int fit = label.shrink_to_fit ? width : 0;
    TextTexture& t = texts_[&label];
    if (t.revision != label.revision() || t.pixel_size != pixel_size || t.wrap_width != wrap || t.fit_width != fit ||
        t.align != int(label.align) || t.bold != label.bold) {
        if (t.texture) glDeleteTextures(1, &t.texture);
        t = TextTexture{label.revision(), pixel_size, wrap, fit, 0, 0, 0, int(label.align), label.bold};
        rebuilt_++;
        const bool bold = label.bold;
        const int drawn_size =
            fit ? TextFit::pixel_size(label.text(), pixel_size, fit, [this, bold](int size) { return font(size, bold); })
                : pixel_size;
        TTF_Font* f = font(drawn_size, label.bold);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, label.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : label.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
        // White text, tinted by the label's colour when drawn. A wrap width of 0 still breaks
        // at "\n" but never elsewhere.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, label.text().c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
        if (!s) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return;
        t.w = rgba->w;
        t.h = rgba->h;
        t.pad_w = power_of_two(t.w) ? 1 : 0;
        t.pad_h = power_of_two(t.h) ? 1 : 0;
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (t.pad_w || t.pad_h) {
            // Clear texels at the right and below, where no text is drawn; the text over them.
            const std::vector<std::uint8_t> clear(size_t(t.w + t.pad_w) * size_t(t.h + t.pad_h) * 4, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w + t.pad_w, t.h + t.pad_h, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        } else {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        text_texture_state();
        SDL_FreeSurface(rgba);
    }
    if (!t.texture) return;
    // The texture is in window pixels; place it in the rectangle by the label's alignment.
    const Vec2 size(float(t.w), float(t.h));
    float x = r.min.x;
    if (label.align == TextAlign::Center) x = r.min.x + (r.size.x - size.x) * 0.5f;
    if (label.align == TextAlign::Right) x = r.min.x + r.size.x - size.x;
    float y = r.min.y + (r.size.y - size.y) * 0.5f;
    if (label.vertical_align == TextVAlign::Top) y = r.min.y + r.size.y - size.y;
    if (label.vertical_align == TextVAlign::Bottom) y = r.min.y;
    // The clear row lies under the text: the quad reaches one pixel further down.
    quad(Rect{{std::round(x), std::round(y) - float(t.pad_h)}, size + Vec2(float(t.pad_w), float(t.pad_h))}, window,
         label.color(), t.texture, 1.0f);
}

}  // namespace kamar
