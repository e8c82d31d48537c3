/*
 * Draws the pictures for the shop's item buttons from formulas. Each function gives Draw a shader
 * that colours a point (u, v), and the pixels are computed later, so the shaders hold copies of
 * what they need. For a rim, the shader settles the rings by radius and asks OnSpoke about the
 * area between hub and lip, which in turn measures with SpokeGap.
 */
#include "scenes/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace platform;

namespace shop_art {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kTyre{0.1f, 0.1f, 0.11f, 1};
constexpr Color kMetal{0.8f, 0.82f, 0.86f, 1};
constexpr Color kShade{0.45f, 0.47f, 0.52f, 1};
constexpr Color kBody{0.85f, 0.25f, 0.2f, 1};
constexpr float kTau = 6.2831853f;

// Painted when the shop first shows it: the menu builds every panel, a player opens few of them.
SpritePtr Draw(const std::string& name, int size, std::function<Color(float, float)> shade) {
    auto tex = Texture::Deferred(name, size, size, [size, shade = std::move(shade)](Texture& t) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) t.SetPixel(x, y, shade((x + 0.5f) / size, (y + 0.5f) / size));
    });
    tex->repeat = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = tex;
    return sprite;
}

// Angular distance to the nearest of n spokes, whose centre line may twist with the radius.
float SpokeGap(float a, float r, int n, float twist) {
    // n must not be 0; Rim raises it to at least 1 before calling.
    const float step = kTau / n;
    // Ten extra turns keep the argument of fmod positive without changing the result, as a turn is
    // a whole number of steps. With n = 5, r = 0.2 and no twist, a = 1.2 is 0.057 short of the
    // next spoke at 1.257, and times r that gives a gap of 0.011. Multiplying by r turns the angle
    // into a length, so spokes keep an even width.
    float t = std::fmod(a - twist * r + 10 * kTau, step);
    return std::min(t, step - t) * r;
}

bool OnSpoke(const std::string& style, int n, float a, float r) {
    // Two bars per spoke: metal lies between 0.017 and 0.053 to either side of the centre line,
    // with an opening between them.
    if (style == "split") return std::fabs(SpokeGap(a, r, n, 0) - 0.035f) < 0.018f;
    // Two sets of spokes twisted in opposite directions cross to form the mesh.
    if (style == "mesh") return SpokeGap(a, r, n, 1.6f) < 0.014f || SpokeGap(a, r, n, -1.6f) < 0.014f;
    if (style == "turbine") return SpokeGap(a, r, n, 2.4f) < 0.022f;
    if (style == "racing") return SpokeGap(a, r, n, 0) < 0.012f;
    // The half width tapers outwards, from about 0.052 at the hub to 0.032 at the lip.
    if (style == "star") return SpokeGap(a, r, n, 0) < 0.05f * (1.0f - r * 1.6f) + 0.008f;
    if (style == "dish") {
        const float step = kTau / n, mid = 0.2f;
        // Shifting by half a step puts t between -step/2 and step/2, measured from the nearest
        // vent's centre. The vents have a radius of 0.05 and sit 0.2 from the middle.
        float t = std::fmod(a + step * 0.5f + 10 * kTau, step) - step * 0.5f;
        return std::hypot(t * mid, r - mid) > 0.05f;  // the dish, pierced by round vents
    }
    // Any other style name gets plain straight spokes.
    return SpokeGap(a, r, n, 0) < 0.03f;
}
}  // namespace

SpritePtr Rim(const std::string& style, int spokes) {
    return Draw("RimArt_" + style + std::to_string(spokes), 96, [style, spokes](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        if (r > 0.48f) return kClear;
        if (r > 0.37f) return kTyre;
        if (r > 0.33f) return kMetal;                        // the lip
        if (r < 0.07f) return r < 0.035f ? kShade : kMetal;  // hub and cap
        return OnSpoke(style, std::max(spokes, 1), a, r) ? kMetal : Color(0.16f, 0.17f, 0.2f, 1);
    });
}

SpritePtr Tyre(const TexturePtr& tread) {
    return Draw("TyreArt_" + (tread ? tread->name : std::string("plain")), 96, [tread](float u, float v) {
        // The tyre seen end on, its tread wrapped round the band.
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::hypot(dx, dy);
        if (r > 0.48f) return kClear;
        if (r < 0.26f) return r < 0.22f ? Color(0.2f, 0.21f, 0.24f, 1) : kShade;
        // A missing or empty tread texture leaves the whole band plain.
        if (r < 0.34f || !tread || tread->width <= 0) return kTyre;  // sidewall
        const float a = (std::atan2(dy, dx) / kTau + 0.5f);
        // The band from r = 0.34 to 0.48 spans the tread's width: for a width of 128, r = 0.44
        // reads column 91. The clamp holds the edges inside the texture.
        int tx = std::clamp(static_cast<int>((r - 0.34f) / 0.14f * tread->width), 0, tread->width - 1);
        // The factor 2 wraps the tread twice round the tyre: with a height of 128, a = 0.75 gives
        // 192, which is row 64 of the second copy.
        int ty = std::clamp(static_cast<int>(a * tread->height * 2) % tread->height, 0, tread->height - 1);
        Color c = tread->GetPixel(tx, ty);
        return Color(c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1);
    });
}

SpritePtr Spoiler(int level) {
    // A higher level stands taller and reaches further: level 1 has lift 0.18 and chord 0.36, so
    // its wing starts at v = 0.48.
    const float lift = 0.12f + 0.06f * level, chord = 0.3f + 0.06f * level;
    return Draw("SpoilerArt_" + std::to_string(level), 96, [=](float u, float v) {
        if (v < 0.3f && v > 0.12f && u > 0.05f && u < 0.95f) return kBody;  // the boot
        const float top = 0.3f + lift;
        if (v >= 0.3f && v < top && std::fabs(u - 0.5f) < 0.025f) return kShade;  // strut
        // The wing's upper side slopes: with the 0.04 added below, it is 0.06 thick at the left
        // end and 0.14 at the right.
        const float wing = top + 0.02f + 0.08f * (u - 0.5f + chord / 2) / chord;
        if (std::fabs(u - 0.5f) < chord / 2 && v >= top && v < wing + 0.04f) return kBody;
        return kClear;
    });
}

SpritePtr Scoop(int level) {
    const float h = 0.1f + 0.05f * level, len = 0.4f + 0.08f * level;
    return Draw("ScoopArt_" + std::to_string(level), 96, [=](float u, float v) {
        if (v < 0.35f && v > 0.15f && u > 0.05f && u < 0.95f) return kBody;  // the bonnet
        const float x = (u - (0.5f - len / 2)) / len;  // 0 at the back, 1 at the open front
        // The height grows with x, which makes a wedge, and the last 12 percent is painted dark as
        // the opening.
        if (x >= 0 && x <= 1 && v >= 0.35f && v < 0.35f + h * x) return x > 0.88f ? kTyre : kBody;
        return kClear;
    });
}

}  // namespace shop_art
