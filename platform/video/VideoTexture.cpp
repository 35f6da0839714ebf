/*
 * Copies a video's picture into an OpenGL texture, which is made at the first upload and reused
 * until the destructor deletes it.
 */
#include "platform/video/VideoTexture.h"

#include "platform/gl/GlApi.h"

namespace kamar {

VideoTexture::~VideoTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

unsigned VideoTexture::update(const VideoFrame& frame) {
    // The serial counts only once a texture exists, so a first picture with serial 0 is still
    // uploaded.
    if ((texture_ && frame.serial == serial_) || frame.rgba.empty()) return texture_;
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // No mipmaps are uploaded, and OpenGL's default minifying filter would need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The stored size starts at 0 × 0, so a first picture allocates storage; later ones of equal
    // size overwrite it.
    if (frame.width != width_ || frame.height != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     frame.rgba.data());
        width_ = frame.width;
        height_ = frame.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        frame.rgba.data());
    }
    serial_ = frame.serial;
    return texture_;
}

}  // namespace kamar
