/*
 * Keeps OpenGL copies of meshes and textures, uploading one when it is first asked for or when its
 * version has changed. Entries are keyed by the object's address and hold a weak reference to it,
 * so the cache doesn't keep the object alive. Collect frees the copies whose object is gone. All
 * of it needs the OpenGL context current.
 */
#include "render/GpuCache.h"

#include <vector>

#include "render/MipChain.h"

using namespace render::gl;

namespace render {

namespace {

void Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    // Zeroed names make a later Upload create new objects instead of using deleted ones.
    m = {};
}

void Upload(GpuMesh& g, const platform::Mesh& m) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    std::vector<float> data;
    data.reserve(m.vertices.size() * 8);
    // Eight floats per vertex: position, normal, uv. A missing normal points up and a missing uv
    // is zero, so short lists still fill the stride.
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        platform::Vec3 n = i < m.normals.size() ? m.normals[i] : platform::Vec3(0, 1, 0);
        platform::Vec2 uv = i < m.uvs.size() ? m.uvs[i] : platform::Vec2(0);
        data.insert(data.end(),
                    {m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // Indices past the vertex list would read outside the buffer: drop such triangles.
    std::vector<uint32_t> idx;
    idx.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < m.vertices.size() && m.indices[i + 1] < m.vertices.size() &&
            m.indices[i + 2] < m.vertices.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    // The vertex array records the index buffer bound while it is bound, so it comes first here
    // and is released before anything else can bind another.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Offsets in a 32-byte vertex: position at 0, normal at 12, uv at 24.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(idx.size());
}

}  // namespace

// Fills every level of the texture bound by the caller, down to 1x1; the minifying filter reads
// the smaller levels, so the chain must be complete.
void GpuCache::UploadMipChain(const platform::Texture& tex) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width, tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex.pixels.data());
    const uint8_t* level = tex.pixels.data();
    int w = tex.width, h = tex.height;
    for (int i = 1; w > 1 || h > 1; ++i) {
        int nw = 0, nh = 0;
        // The two buffers take turns, so a level is never written over the one it is read from:
        // level 2 reads mip_[1] and writes mip_[0].
        HalveImage(level, w, h, mip_[i % 2], nw, nh);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, mip_[i % 2].data());
        level = mip_[i % 2].data();
        w = nw, h = nh;
    }
}

GpuCache::~GpuCache() {
    // A null pointer means OpenGL was never loaded, so there is nothing to free.
    if (!glDeleteTextures) return;
    for (auto& [k, e] : meshes_) Free(e.gpu);
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

const GpuMesh* GpuCache::Mesh(const platform::MeshPtr& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
    MeshEntry& e = meshes_[mesh.get()];
    // A new mesh can be given a dead one's address. Comparing the owner catches that even when the
    // versions match.
    if (e.owner.lock() != mesh || e.version != mesh->version || !e.gpu.vao) {
        Upload(e.gpu, *mesh);
        ++uploads_.meshes;
        e.owner = mesh;
        e.version = mesh->version;
    }
    // Points into the cache's entry, so it must not be kept past a Collect that may erase it.
    return &e.gpu;
}

GLuint GpuCache::Texture(const platform::TexturePtr& tex) {
    if (tex) tex->Realise();  // a deferred picture is painted when it is first drawn
    if (!tex || tex->width <= 0 || tex->height <= 0 ||
        tex->pixels.size() < size_t(tex->width) * tex->height * 4)
        return White();
    TexEntry& e = textures_[tex.get()];
    bool fresh = !e.id;
    if (fresh) glGenTextures(1, &e.id);
    // An upload leaves the texture bound, but a hit binds nothing, so callers must bind the
    // returned name themselves.
    if (fresh || e.owner.lock() != tex || e.version != tex->version) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadMipChain(*tex);
        GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ++uploads_.textures;
        // Counts the full-size level only, not the smaller ones.
        uploads_.textureBytes += tex->pixels.size();
        e.owner = tex;
        e.version = tex->version;
    }
    return e.id;
}

GLuint GpuCache::White() {
    if (!white_) {
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        const unsigned char px[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GpuCache::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The owner is gone, so no one can ask for this copy again; erase returns the next entry
        // to carry on from.
        if (it->second.owner.expired()) {
            Free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
