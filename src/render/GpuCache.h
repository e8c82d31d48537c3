#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Graphics.h"
#include "render/Gl.h"

namespace render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// GPU copies of meshes and textures made in code, re-uploaded when their version changes and freed
// once the last owner of the CPU copy lets it go.
class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh* Mesh(const platform::MeshPtr& mesh);
    GLuint Texture(const platform::TexturePtr& tex);
    GLuint White();
    // Frees entries whose CPU objects are gone. Cheap enough to run once a frame.
    void Collect();
    // Uploads since the counters were last taken: a frame that uploads stalls the renderer.
    struct Uploads {
        int meshes = 0, textures = 0;
        size_t textureBytes = 0;
    };
    Uploads TakeUploads() { return std::exchange(uploads_, Uploads{}); }

private:
    // The texture and its whole mip chain, made here rather than by the driver.
    void UploadMipChain(const platform::Texture& tex);
    struct MeshEntry {
        std::weak_ptr<platform::Mesh> owner;
        unsigned version = 0;
        GpuMesh gpu;
    };
    struct TexEntry {
        std::weak_ptr<platform::Texture> owner;
        unsigned version = 0;
        GLuint id = 0;
    };
    std::map<const platform::Mesh*, MeshEntry> meshes_;
    std::map<const platform::Texture*, TexEntry> textures_;
    GLuint white_ = 0;
    Uploads uploads_;
    std::vector<uint8_t> mip_[2];  // the last two levels made, reused
};

}  // namespace render
