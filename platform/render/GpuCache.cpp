#include "platform/render/GpuCache.h"

#include <cstddef>

#include "platform/gl/GlApi.h"
#include "platform/render/Mesh.h"
#include "platform/render/MipChain.h"
#include "platform/render/Texture.h"

namespace kamar {

namespace {

void free_mesh(GpuCache::MeshBuffers& b) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    if (b.skin) glDeleteBuffers(1, &b.skin);
    b = {};
}

void upload(const Texture& t, unsigned& id, bool lightmap, bool changing) {
    const bool mipmaps = t.mipmaps && !lightmap && !changing;
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our images are top row first; GL counts from the bottom, so v = 0 is the image's top.
    // The meshes' UVs follow that (v grows downwards in the image), as the UI's do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    // The levels below, made here (a software GL draws each one), and only where they are read.
    if (mipmaps && t.smooth) {
        MipLevel level{t.width, t.height, {}};
        const std::uint8_t* above = t.pixels.data();
        for (int n = 1; level.width > 1 || level.height > 1; ++n) {
            level = half_level(above, level.width, level.height);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.pixels.data());
            above = level.pixels.data();
        }
    }
    // Light maps are read filtered, so that their texels never show as blocks close up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    lightmap ? GL_LINEAR : !t.smooth ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth || lightmap ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t.repeat && !lightmap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [k, e] : meshes_) free_mesh(e.buffers);
}

unsigned GpuCache::texture(const std::shared_ptr<Texture>& t, bool lightmap) {
    if (!t || t->width <= 0 || t->height <= 0 || t->pixels.size() < size_t(t->width) * size_t(t->height) * 4) return 0;
    TextureEntry& e = textures_[t.get()];
    // A new texture at the address of one that is gone gets its own upload.
    if (e.source.lock() != t) {
        e.source = t;
        e.revision = 0;
        e.changing = false;
    }
    if (e.revision != t->revision()) {
        // A picture that changes from frame to frame (the video) goes without mipmaps, and over
        // the old copy when its size is the same: both cost a software GL a lot per frame.
        if (e.revision != 0 && !e.changing) {
            e.changing = true;
            upload(*t, e.id, lightmap, true);
        } else if (e.changing && e.width == t->width && e.height == t->height) {
            glBindTexture(GL_TEXTURE_2D, e.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        } else {
            upload(*t, e.id, lightmap, e.changing);
        }
        e.revision = t->revision();
        ++uploads_;
        e.width = t->width;
        e.height = t->height;
    }
    return e.id;
}

const GpuCache::MeshBuffers* GpuCache::mesh(const std::shared_ptr<Mesh>& m) {
    if (!m || m->indices.empty()) return nullptr;
    MeshEntry& e = meshes_[m.get()];
    if (e.source.lock() != m) {
        e.source = m;
        e.revision = 0;
    }
    if (e.revision != m->revision()) {
        MeshBuffers& b = e.buffers;
        if (!b.vao) {
            glGenVertexArrays(1, &b.vao);
            glGenBuffers(1, &b.vbo);
            glGenBuffers(1, &b.ibo);
        }
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices.size() * sizeof(Vertex)), m->vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m->indices.size() * sizeof(std::uint32_t)), m->indices.data(),
                     GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv2)));
        // Joints and weights of a skinned mesh, from a buffer of their own.
        if (!m->skin.empty()) {
            if (!b.skin) glGenBuffers(1, &b.skin);
            glBindBuffer(GL_ARRAY_BUFFER, b.skin);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->skin.size() * sizeof(SkinWeights)), m->skin.data(), GL_STATIC_DRAW);
            const auto skin_stride = GLsizei(sizeof(SkinWeights));
            glEnableVertexAttribArray(14);
            glVertexAttribPointer(14, 4, GL_FLOAT, GL_FALSE, skin_stride, reinterpret_cast<void*>(offsetof(SkinWeights, joints)));
            glEnableVertexAttribArray(15);
            glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, skin_stride, reinterpret_cast<void*>(offsetof(SkinWeights, weights)));
        }
        // Per-instance model matrix (4 columns), light-map scale/offset, colour, emission and
        // normal matrix (3 columns); their buffer is bound at draw time.
        for (GLuint i = 4; i <= 13; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
        b.index_count = int(m->indices.size());
        e.revision = m->revision();
        ++uploads_;
    }
    return &e.buffers;
}

void GpuCache::collect() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            free_mesh(it->second.buffers);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kamar
