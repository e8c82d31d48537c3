/*
 * Paints vinyl textures pixel by pixel. Make registers a painter that holds its own copy of the
 * design; for each pixel centre the painter asks PaletteIndex for a slot and writes that colour.
 * The camo pattern mixes two layers of Noise, which blends the hashed corner values of
 * LatticeValue. Pattern names are spelled both in Patterns and in PaletteIndex, so a new one must
 * be added in both places.
 */
#include "garage/VinylTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace platform;

namespace {

// Smooth value noise on a small lattice, repeatable for a given seed.
float LatticeValue(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so large or negative coordinates still hash
    // predictably.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) {
        // Wraps lattice coordinates, negatives included, so the noise tiles without a seam: with
        // period 8, column 8 reads column 0 and column -1 reads column 7.
        return LatticeValue(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * s(fx);
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * s(fx);
    return a + (b - a) * s(fy);
}

// Which colour of the palette a pixel takes (0 is the base).
int PaletteIndex(const VinylDesign& entry, float u, float v) {
    const int n = std::max(1, entry.count);
    // Kept at 1 or more because the patterns below take remainders by it, even when the list holds
    // only a base colour.
    const int accents = std::max(1, static_cast<int>(entry.colors.size()) - 1);
    const float pi = 3.14159265f;
    if (entry.pattern == "stripes") {
        // Racing stripes: n bands around the middle of the texture.
        float band = 0.08f, gap = 0.04f;
        float total = n * band + (n - 1) * gap;
        // With n = 2 the total is 0.2, so the bands cover u from 0.40 to 0.48 and from 0.52 to
        // 0.60.
        float start = 0.5f - total / 2;
        for (int i = 0; i < n; ++i) {
            float a = start + i * (band + gap);
            if (u >= a && u < a + band) return 1 + i % accents;
        }
        return 0;
    }
    if (entry.pattern == "checker") {
        int cx = static_cast<int>(u * n * 2), cy = static_cast<int>(v * n * 2);
        return ((cx + cy) % 2 == 0) ? 0 : 1 + ((cx / 2 + cy / 2) % accents);
    }
    if (entry.pattern == "waves") {
        float w = std::sin(u * 2 * pi * n) * 0.12f;
        float d = v - 0.35f - w;
        if (d > 0 && d < 0.12f) return 1;
        // The trailing edge takes slot 2 when there are two or more accents and falls back to slot
        // 1 with a single one.
        if (d >= 0.12f && d < 0.2f) return 1 + 1 % accents;
        return 0;
    }
    if (entry.pattern == "dots") {
        float cu = (std::floor(u * n) + 0.5f) / n, cv = (std::floor(v * n) + 0.5f) / n;
        float r = 0.32f / n;
        return ((u - cu) * (u - cu) + (v - cv) * (v - cv) < r * r) ? 1 : 0;
    }
    if (entry.pattern == "camo") {
        float x =
            Noise(u * 4 * n, v * 4 * n, 4 * n, 7) * 0.7f + Noise(u * 8 * n, v * 8 * n, 8 * n, 11) * 0.3f;
        if (x > 0.62f) return 1 + 1 % accents;
        if (x > 0.45f) return 1;
        return 0;
    }
    if (entry.pattern == "split") {
        return (u + v * 0.5f > 0.75f) ? 1 : 0;
    }
    return 0;
}

}  // namespace

const std::vector<std::string>& VinylTextures::Patterns() {
    static const std::vector<std::string> patterns{"stripes", "checker", "waves", "dots", "camo", "split"};
    return patterns;
}

bool VinylTextures::IsPattern(const std::string& pattern) {
    const auto& p = Patterns();
    return std::find(p.begin(), p.end(), pattern) != p.end();
}

TexturePtr VinylTextures::Make(const VinylDesign& entry) {
    return Texture::Deferred("Vinyl_" + entry.name, kSize, kSize, [entry](Texture& tex) {
        const Color base = entry.colors.empty() ? Color::White() : entry.colors[0];
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
                size_t i = static_cast<size_t>(PaletteIndex(entry, u, v));
                // A slot past the end of the list is painted in the base colour.
                tex.SetPixel(x, y, i < entry.colors.size() ? entry.colors[i] : base);
            }
        }
    });
}
