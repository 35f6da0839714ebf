#pragma once
#include <cstdint>

#include "platform/video/VideoFrame.h"

namespace kamar {

// Keeps an OpenGL texture showing a video's picture. The picture's top row comes first, so a
// quad samples it with v = 0 at the top. Needs the GL context current.
class VideoTexture {
public:
    VideoTexture() = default;
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Uploads the frame if it changed since the last call; returns the texture (0 before the first).
    unsigned update(const VideoFrame& frame);
    unsigned texture() const { return texture_; }

private:
    unsigned texture_ = 0;
    std::uint64_t serial_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace kamar
