/*
 * Paints textures pixel by pixel from formulas. Each public builder gives Make a function from (u,
 * v) to a colour, and Make calls it once per pixel of a new texture. The functions share a few
 * helpers: hashed noise for grain, Fract for repeating stripes and distance tests for round shapes
 * and stars. Nothing is kept between calls, so the arguments alone fix the result.
 */
#include "platform/Textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace platform::textures {

namespace {

// Relies on unsigned arithmetic wrapping on overflow, which is well defined, so a cell and seed
// give the same bits on any platform.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Rand(int x, int y, int period, uint32_t seed) {
    // The second modulo is for negative cells, as % keeps the sign: with period 16, -1 becomes 15
    // and 16 becomes 0. Opposite edges therefore read the same cells, which makes the noise tile.
    auto wrap = [period](int v) { return uint32_t(((v % period) + period) % period); };
    return (Hash(wrap(x), wrap(y), seed) & 0xFFFF) / 65535.0f;
}
// Smooth value noise that tiles over `period` cells.
float Noise(float x, float y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Eases the blend so its slope is zero at the cell corners and no creases show along cell
    // borders; 0.25 becomes 0.15625.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    float a = Rand(x0, y0, period, seed), b = Rand(x0 + 1, y0, period, seed);
    float c = Rand(x0, y0 + 1, period, seed), d = Rand(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
// Two octaves of tiling noise at u, v in 0..1.
float Grain(float u, float v, int cells, uint32_t seed) {
    // The finer octave multiplies its period by 4 along with its coordinates, or it would stop
    // tiling. The weights add up to 1, so the result stays within 0..1.
    return 0.65f * Noise(u * cells, v * cells, cells, seed) +
           0.35f * Noise(u * cells * 4, v * cells * 4, cells * 4, seed + 7);
}
Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

// Fills a texture from a function of (u, v) at pixel centres.
TexturePtr Make(const std::string& name, int w, int h, const std::function<Color(float, float)>& f) {
    // A zero or negative size becomes one pixel, which also keeps the divisions below valid.
    w = std::max(w, 1), h = std::max(h, 1);
    auto t = std::make_shared<Texture>(name, w, h);
    // With a width of 4, u takes the values 0.125, 0.375, 0.625 and 0.875. It stays below 1, so
    // int(u * cells) in the callers stays below cells.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, f((x + 0.5f) / w, (y + 0.5f) / h));
    ++t->version;
    return t;
}

Color AsphaltAt(float u, float v, uint32_t seed) {
    float g = Grain(u, v, 16, seed);
    // Brightens about 3 in 100 cells of a fixed 256 by 256 grid, whatever the texture size.
    float speck = Rand(int(u * 256), int(v * 256), 256, seed + 99) > 0.97f ? 0.08f : 0.0f;
    float k = 0.20f + 0.08f * g + speck;
    return {k, k, k * 1.04f, 1};
}

float Fract(float x) {
    return x - std::floor(x);
}

// Tread height 0 (groove) .. 1 (rubber face) for a pattern at (u around, v across).
float TreadHeight(int pattern, float u, float v) {
    // Wraps negative indices too: pattern -1 becomes 3, the lugs.
    switch (((pattern % kTreadCount) + kTreadCount) % kTreadCount) {
        case 0:  // ribs: three circumferential grooves
            return (std::fabs(v - 0.25f) < 0.04f || std::fabs(v - 0.5f) < 0.04f ||
                    std::fabs(v - 0.75f) < 0.04f)
                       ? 0.0f
                       : 1.0f;
        case 1: {  // blocks
            // A whole number of blocks around the tyre lets the pattern meet itself where u wraps;
            // each groove takes 18% of a block's length.
            bool grooveU = Fract(u * 24) < 0.18f,
                 grooveV = std::fabs(v - 0.5f) < 0.05f || Fract(v * 3) < 0.08f;
            return grooveU || grooveV ? 0.0f : 1.0f;
        }
        case 2:  // directional chevrons
            // The distance from the centre line shifts the phase, by 0.8 of a groove spacing at
            // the tyre's edge, which bends straight grooves into a V.
            return Fract(u * 20 + std::fabs(v - 0.5f) * 1.6f) < 0.22f ? 0.0f : 1.0f;
        default: {  // off-road lugs, staggered
            int row = int(u * 14);
            // Odd rows shift by a quarter of the lug spacing. The row count, 14, is even, so the
            // stagger still alternates where the last row meets the first.
            float off = (row % 2) ? 0.25f : 0.0f;
            bool lug = Fract(u * 14) > 0.3f && Fract(v * 2 + off) > 0.2f && Fract(v * 2 + off) < 0.8f;
            return lug ? 1.0f : 0.0f;
        }
    }
}

bool InStar(float x, float y, float r) {
    // A five-pointed star centred on the origin, outer radius r, as a polar test.
    float a = std::atan2(x, y), d = std::sqrt(x * x + y * y);
    float seg = 2 * math::kPi / 5;
    float t = std::fabs(Fract(a / seg + 0.5f) - 0.5f) * 2;  // 0 at a point, 1 between points
    // The outline shrinks from r at a point to 0.45r midway between points: for r = 0.32 the
    // notches lie 0.144 from the centre.
    float edge = r * (1 - 0.55f * t);
    return d < edge;
}

}  // namespace

TexturePtr Asphalt(int size, uint32_t seed) {
    return Make("Asphalt", size, size, [&](float u, float v) { return AsphaltAt(u, v, seed); });
}

TexturePtr Road(int size, int lanes) {
    lanes = std::max(lanes, 1);
    return Make("Road", size, size, [&](float u, float v) {
        Color c = AsphaltAt(u, v, 11);
        const Color paint{0.92f, 0.92f, 0.88f, 1};
        if (u < 0.03f || u > 0.97f) return Color{0.5f, 0.5f, 0.48f, 1};            // kerb
        if ((u > 0.05f && u < 0.075f) || (u > 0.925f && u < 0.95f)) return paint;  // edge lines
        for (int i = 1; i < lanes; ++i) {
            // Divides the span between 0.05 and 0.95 evenly: two lanes give one line at 0.5, three
            // give lines at 0.35 and 0.65, and a single lane gives none.
            float x = 0.05f + 0.9f * i / lanes;
            // Two dashes per tile, each followed by a gap of the same length, so the rhythm
            // carries on across tiles along v.
            if (std::fabs(u - x) < 0.012f && Fract(v * 2) < 0.5f) return paint;  // dashes
        }
        return c;
    });
}

TexturePtr Grass(int size, uint32_t seed) {
    return Make("Grass", size, size, [&](float u, float v) {
        // At a pixel centre int(u * size) is the pixel's own column, so the blade value changes
        // from pixel to pixel, on top of the broader grain.
        float g = Grain(u, v, 8, seed), blade = Rand(int(u * size), int(v * size), size, seed + 5);
        return Color{0.20f + 0.08f * g, 0.42f + 0.16f * g + 0.05f * blade, 0.14f + 0.04f * g, 1};
    });
}

TexturePtr Concrete(int size, uint32_t seed) {
    return Make("Concrete", size, size, [&](float u, float v) {
        float g = Grain(u, v, 6, seed);
        // Joints start at 0 and 0.5 on both axes, giving two by two slabs per tile.
        float joint = (Fract(u * 2) < 0.01f || Fract(v * 2) < 0.01f) ? 0.75f : 1.0f;
        float k = (0.62f + 0.12f * g) * joint;
        return Color{k, k, k * 0.98f, 1};
    });
}

TexturePtr ParkingBay(int size) {
    return Make("ParkingBay", size, size, [&](float u, float v) {
        const Color yellow{0.98f, 0.82f, 0.12f, 1};
        bool side = (u < 0.06f || u > 0.94f) && v > 0.02f;
        bool back = v > 0.94f;
        return side || back ? yellow : AsphaltAt(u, v, 21);
    });
}

TexturePtr Chevrons(int size, Color a, Color b) {
    return Make("Chevrons", size, size,
                [&](float u, float v) { return Fract(v * 4 - std::fabs(u - 0.5f) * 2) < 0.5f ? a : b; });
}

TexturePtr Checker(int size, Color a, Color b, int cells) {
    // At least one cell. An even count alternates across the seam when the texture repeats; an odd
    // one puts equal colours side by side there.
    cells = std::max(cells, 1);
    return Make("Checker", size, size,
                [&](float u, float v) { return ((int(u * cells) + int(v * cells)) % 2) ? b : a; });
}

TexturePtr Vinyl(int index, int size) {
    // Index 9 gives pattern 1 and -1 gives 7. The texture's name uses the wrapped number, so equal
    // patterns share a name.
    int p = ((index % kVinylCount) + kVinylCount) % kVinylCount;
    const Color base = Color::White(), ink{0.12f, 0.12f, 0.14f, 1}, mid{0.55f, 0.55f, 0.58f, 1};
    return Make("Vinyl" + std::to_string(p), size, size, [&](float u, float v) {
        switch (p) {
            case 0:
                return base;
            case 1:
                return (std::fabs(u - 0.42f) < 0.05f || std::fabs(u - 0.58f) < 0.05f) ? ink
                                                                                      : base;  // twin stripes
            case 2:
                return Fract((u + v) * 6) < 0.3f ? ink : base;  // diagonals
            case 3:
                return ((int(u * 8) + int(v * 8)) % 2) ? ink : base;  // checker
            case 4:
                // The top edge waves between 0.23 and 0.47 with five crests across, a whole number
                // so that it joins up at the sides. The colour lightens from ink towards mid with
                // height.
                return v < 0.35f + 0.12f * std::sin(u * 2 * math::kPi * 5) ? Mix(ink, mid, v * 2)
                                                                           : base;  // flames
            case 5: {                                                               // dots
                // Each cell of a ten by ten grid has its origin moved to its centre; 0.09 is the
                // square of the dot's radius, 0.3 of a cell.
                float du = Fract(u * 10) - 0.5f, dv = Fract(v * 10) - 0.5f;
                return du * du + dv * dv < 0.09f ? ink : base;
            }
            case 6:
                // The inner band is tested first, so mid remains only as a thin border on either
                // side of the ink.
                return (v > 0.42f && v < 0.58f) ? ink : (v > 0.38f && v < 0.62f) ? mid : base;  // side band
            default:
                return Fract(v * 5 - std::fabs(u - 0.5f) * 3) < 0.35f ? ink : base;  // arrows
        }
    });
}

TexturePtr TyreTread(int pattern, int size) {
    return Make("Tread" + std::to_string(pattern), size, size, [&](float u, float v) {
        float h = TreadHeight(pattern, u, v);
        float k = 0.05f + 0.07f * h + 0.02f * Rand(int(u * size), int(v * size), size, 3);
        return Color{k, k, k, 1};
    });
}

TexturePtr TyreTreadNormal(int pattern, int size) {
    float px = 1.0f / std::max(size, 1);
    return Make("TreadNormal" + std::to_string(pattern), size, size, [&](float u, float v) {
        // Central differences of the groove height (wrapping around the tyre) give the slope.
        float du = TreadHeight(pattern, Fract(u + px), v) - TreadHeight(pattern, Fract(u - px + 1), v);
        // Across the tyre the samples stop at the edges instead of wrapping, because v does not
        // run around the wheel.
        float dv =
            TreadHeight(pattern, u, std::min(v + px, 1.0f)) - TreadHeight(pattern, u, std::max(v - px, 0.0f));
        // Packs components from -1..1 into 0..1. Level ground gives (0, 0, 1), stored as (0.5,
        // 0.5, 1); a step up along u (du = 1) leans the normal back, for a red of about 0.08.
        Vec3 n = glm::normalize(Vec3(-du * 1.5f, -dv * 1.5f, 1.0f));
        return Color{n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1};
    });
}

TexturePtr Coin(int size, Color metal) {
    auto t = Make("Coin", size, size, [&](float u, float v) {
        float x = u - 0.5f, y = v - 0.5f, d = std::sqrt(x * x + y * y);
        float edge = std::clamp((0.48f - d) * size, 0.0f, 1.0f);  // soft edge, one pixel wide
        if (edge <= 0) return Color::Clear();
        float light = 0.85f + 0.3f * (y - x);  // lit from the top left
        Color c = Scale(metal, light);
        if (d > 0.38f)
            c = Scale(metal, light * 1.15f);  // raised rim
        else if (InStar(x, y, 0.27f))
            c = Scale(metal, light * 1.25f);  // embossed star
        else
            c = Scale(metal, light * 0.85f);
        // The lit part of the rim goes over the top: its factor reaches about 1.21, which would
        // push a red of 1.0 past the range.
        c.r = std::min(c.r, 1.0f), c.g = std::min(c.g, 1.0f), c.b = std::min(c.b, 1.0f);
        // Scale carries over the metal's own alpha, so the edge coverage has to be set last.
        c.a = edge;
        return c;
    });
    t->repeat = false;
    return t;
}

TexturePtr Billboard(int index, int width, int height) {
    int p = ((index % kBillboardCount) + kBillboardCount) % kBillboardCount;
    const Color backs[kBillboardCount] = {{0.9f, 0.2f, 0.2f, 1},   {0.15f, 0.45f, 0.9f, 1},
                                          {0.1f, 0.7f, 0.35f, 1},  {0.95f, 0.65f, 0.1f, 1},
                                          {0.55f, 0.2f, 0.75f, 1}, {0.1f, 0.1f, 0.12f, 1}};
    // The last background is nearly black and takes a yellow accent; the others take white.
    Color back = backs[p], accent = p == 5 ? Color{1, 0.8f, 0.1f, 1} : Color::White();
    // Measures x in units of the height, so the emblem stays round on a wide panel. At 256 by 128
    // the disc of radius 0.3 spans u from 0.05 to 0.35, clear of the frame and the text.
    float aspect = float(width) / std::max(height, 1);
    auto t = Make("Billboard" + std::to_string(p), width, height, [&](float u, float v) {
        if (u < 0.02f || u > 0.98f || v < 0.04f || v > 0.96f) return Color{0.95f, 0.95f, 0.95f, 1};  // frame
        // An emblem on the left and "lines of text" on the right.
        float x = (u - 0.2f) * aspect, y = v - 0.5f;
        // Odd designs get a star, even ones a disc.
        bool emblem = (p % 2) ? InStar(x, y, 0.32f) : (x * x + y * y < 0.09f);
        if (emblem) return accent;
        bool line = u > 0.42f && u < 0.92f &&
                    ((v > 0.62f && v < 0.76f) || (v > 0.40f && v < 0.50f && u < 0.8f) ||
                     (v > 0.22f && v < 0.30f && u < 0.7f));
        if (line) return accent;
        return Scale(back, 0.9f + 0.2f * v);
    });
    t->repeat = false;
    return t;
}

}  // namespace platform::textures
