#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace kamar {

class Texture;
class Mesh;

// The GPU copies of textures and meshes, made when first drawn, made again when their data
// changed, and freed once nothing holds the texture or mesh any more. Needs a current context.
class GpuCache {
public:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0, skin = 0;
        int index_count = 0;
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // 0 for none. Light maps go without mipmaps (they are smooth and mostly seen magnified),
    // filtered, and clamp at their edges.
    unsigned texture(const std::shared_ptr<Texture>& t, bool lightmap = false);
    const MeshBuffers* mesh(const std::shared_ptr<Mesh>& m);
    // Frees the copies of textures and meshes that are gone.
    void collect();
    // How many times a texture's or a mesh's data went to the GPU so far.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        std::uint64_t revision = 0;
        unsigned id = 0;
        int width = 0, height = 0;
        bool changing = false;  // changed after its first upload: a video's picture
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        std::uint64_t revision = 0;
        MeshBuffers buffers;
    };
    std::map<const Texture*, TextureEntry> textures_;
    std::map<const Mesh*, MeshEntry> meshes_;
    std::uint64_t uploads_ = 0;
};

}  // namespace kamar
