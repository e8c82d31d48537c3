/*
 * Draws the course's surface pictures from small shading functions of u and v. Paint wraps a
 * shader in a deferred texture, and each public picture is kept in a static, so later calls return
 * the same texture. MapRoadTop fits the asphalt to a road block.
 */
#include "missions/CourseArt.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace platform;

namespace {

// Painted when first drawn (or a pixel is read): a headless run never pays for the course's pictures.
TexturePtr Paint(const char* name, int w, int h, std::function<Color(float, float)> shade) {
    return Texture::Deferred(name, w, h, [w, h, shade = std::move(shade)](Texture& tex) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tex.SetPixel(x, y, shade((x + 0.5f) / w, (y + 0.5f) / h));
    });
}

// A repeatable speckle from 0 to 1, hashed from the pixel's position, so the asphalt looks the
// same on each run.
float Grain(int x, int y) {
    unsigned n = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return float(n & 1023u) / 1023.0f;
}

}  // namespace

TexturePtr CourseArt::Asphalt() {
    static TexturePtr tex = Paint("Asphalt", 128, 128, [](float u, float v) {
        const float edge = std::fabs(u - 0.5f);
        if (edge > 0.47f) {  // kerbs, four blocks to a tile
            // Eight bands alternate along a tile; as MapRoadTop lays a tile over 8 m, each block
            // is 1 m long.
            return int(v * 8) % 2 ? Color(0.85f, 0.12f, 0.1f, 1) : Color(0.93f, 0.93f, 0.93f, 1);
        }
        if (edge > 0.425f && edge < 0.45f) return Color(0.9f, 0.9f, 0.88f, 1);  // edge lines
        if (edge < 0.012f && v < 0.5f) return Color(0.95f, 0.8f, 0.2f, 1);     // dashed centre line
        const float g = 0.93f + 0.1f * Grain(int(u * 128), int(v * 128));
        return Color(g, g, g * 1.03f, 1);
    });
    return tex;
}

TexturePtr CourseArt::RampChevrons() {
    static TexturePtr tex = Paint("RampChevrons", 64, 64, [](float u, float v) {
        // The distance from the middle shifts the bands, which bends three straight stripes into V
        // shapes.
        const float t = v * 3.0f + std::fabs(u - 0.5f) * 1.5f;
        return std::fmod(t, 1.0f) < 0.5f ? Color(0.96f, 0.96f, 0.96f, 1) : Color(0.42f, 0.18f, 0.7f, 1);
    });
    return tex;
}

TexturePtr CourseArt::Chequer() {
    static TexturePtr tex = Paint("Chequer", 128, 16, [](float u, float v) {
        return (int(u * 16) + int(v * 2)) % 2 ? Color(0.08f, 0.08f, 0.09f, 1) : Color(0.96f, 0.96f, 0.96f, 1);
    });
    return tex;
}

void CourseArt::MapRoadTop(Mesh& box, const Vec3& size) {
    for (size_t i = 0; i < box.vertices.size(); ++i) {
        // Only faces that point up are remapped; sides and underside keep their own coordinates.
        if (box.normals[i].y < 0.9f) continue;
        const Vec3& p = box.vertices[i];
        // On a 12 m wide block, x from -6 to 6 becomes u from 0 to 1, so the kerbs land on the
        // block's edges.
        box.uvs[i] = Vec2(p.x / std::max(size.x, 0.01f) + 0.5f, p.z / 8.0f);
    }
    ++box.version;
}
