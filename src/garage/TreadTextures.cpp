/*
 * Draws tyre textures from a procedural height function. Height is sampled at pixel centres by
 * both makers: MakeAlbedo turns it into grey levels and MakeNormalMap turns its slopes into
 * directions, so grooves line up in the two textures.
 */
#include "garage/TreadTextures.h"

#include <algorithm>
#include <cmath>

using namespace platform;

const std::vector<std::string>& TreadTextures::Patterns() {
    static const std::vector<std::string> patterns{"slick", "grooves", "chevron", "blocks"};
    return patterns;
}

bool TreadTextures::IsPattern(const std::string& pattern) {
    const auto& p = Patterns();
    return std::find(p.begin(), p.end(), pattern) != p.end();
}

float TreadTextures::Height(const TreadDesign& entry, float u, float v) {
    // At least one repeat, even if the design asks for zero or fewer.
    const int n = std::max(1, entry.grooves);
    auto frac = [](float x) { return x - std::floor(x); };
    // With n = 4, u = 0.26 gives 0.04, a groove, and u = 0.3 gives 0.2, rubber.
    if (entry.pattern == "grooves") return frac(u * n) < 0.18f ? 0.0f : 1.0f;
    if (entry.pattern == "chevron") {
        // The offset grows from 0 at the centre to 1 at either edge, which bends each groove into
        // a V.
        float w = frac(v * n + std::fabs(u - 0.5f) * 2.0f);
        return w < 0.2f ? 0.0f : 1.0f;
    }
    if (entry.pattern == "blocks") {
        bool gu = frac(u * n) < 0.15f;
        // Odd columns shift by half a row, staggering the blocks like bricks.
        bool gv = frac(v * n * 2 + (static_cast<int>(u * n) % 2) * 0.5f) < 0.15f;
        return (gu || gv) ? 0.0f : 1.0f;
    }
    return 1.0f;  // slick
}

TexturePtr TreadTextures::MakeAlbedo(const TreadDesign& entry) {
    // The lambda keeps its own copy of entry, so drawing doesn't rely on the caller's object.
    return Texture::Deferred("Tyre_" + entry.name, kSize, kSize, [entry](Texture& tex) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float h = Height(entry, (x + 0.5f) / kSize, (y + 0.5f) / kSize);
                float g = 0.06f + 0.1f * h;
                tex.SetPixel(x, y, Color(g, g, g, 1));
            }
    });
}

TexturePtr TreadTextures::MakeNormalMap(const TreadDesign& entry) {
    return Texture::Deferred("TyreNormal_" + entry.name, kSize, kSize, [entry](Texture& tex) {
        auto h = [&](int x, int y) {
            // Neighbours wrap so the map tiles: -1 becomes 63 and 64 becomes 0. Adding kSize first
            // avoids a negative remainder.
            x = (x + kSize) % kSize;
            y = (y + kSize) % kSize;
            return Height(entry, (x + 0.5f) / kSize, (y + 0.5f) / kSize);
        };
        const float strength = 2.0f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (h(x + 1, y) - h(x - 1, y)) * strength;
                float dy = (h(x, y + 1) - h(x, y - 1)) * strength;
                // The normal leans away from rising height: a rise of 1 along x gives dx = 2 and a
                // normal near (-0.89, 0, 0.45), stored as about (0.05, 0.5, 0.72).
                Vec3 n = glm::normalize(Vec3(-dx, -dy, 1.0f));
                tex.SetPixel(x, y, Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1));
            }
    });
}
