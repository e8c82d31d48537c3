/*
 * Paints the menu's pictures from formulas instead of image files. Each picture function hands
 * Draw a small shader that returns the colour at a point (u, v), and Draw wraps it in a sprite
 * whose texture runs the shader for each pixel later on. The shaders therefore capture their
 * values by copy, since the function that made them has returned by then. Star keeps its sprite
 * between calls; the other functions make a new one each time.
 */
#include "scenes/MenuArt.h"

#include <cmath>
#include <functional>
#include <string>

using namespace platform;

namespace menu_art {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kGold{0.98f, 0.78f, 0.15f, 1};
constexpr Color kDim{0.32f, 0.35f, 0.42f, 1};

// Fills a texture from a per-pixel shader of normalised coordinates (0..1, origin bottom-left).
// Painted when first drawn (or a pixel is read), so building the menu paints nothing.
SpritePtr Draw(const std::string& name, int w, int h, std::function<Color(float, float)> shade) {
    auto tex = Texture::Deferred(name, w, h, [w, h, shade = std::move(shade)](Texture& t) {
        // Samples at pixel centres: with w = 64 the first column gets 0.0078 and the last 0.992,
        // so a shader never sees exactly 0 or 1.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, shade((x + 0.5f) / w, (y + 0.5f) / h));
    });
    // Without repeat, filtering at one border does not pick up colour from the opposite side.
    tex->repeat = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = tex;
    return sprite;
}

// Inside a five-pointed star centred at (cx, cy) with outer radius r.
bool InStar(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > r) return false;
    // The arguments are swapped on purpose, which measures the angle from straight up; the fabs
    // below then mirrors left and right. Straight down is 2.5 sectors away, so a notch lies there
    // and not a point.
    const float a = std::atan2(dx, dy);  // 0 at the top point
    const float sector = 2.0f * 3.14159265f / 5.0f;
    float t = std::fmod(std::fabs(a), sector) / sector;  // 0 at a point, 0.5 between points
    t = std::fabs(t - 0.5f) * 2.0f;                      // 1 at a point, 0 between
    // The outline runs from 0.42 r in a notch to r at a point. Squaring t makes the points
    // slender: halfway, t = 0.5 gives 0.565 r rather than 0.71 r.
    const float edge = 0.42f * r + (r - 0.42f * r) * t * t;
    return d <= edge;
}
}  // namespace

SpritePtr Stars(int filled) {
    return Draw("Stars" + std::to_string(filled), 96, 32, [filled](float u, float v) {
        // Multiplying u by 3 splits the 96 x 32 picture into three square cells with a star in
        // each. With filled = 2, u = 0.5 becomes 1.5 and lands in star 1, gold, while u = 0.83
        // lands in star 2, dim. A negative count fills none and one above 3 fills all.
        for (int i = 0; i < 3; ++i)
            if (InStar(u * 3.0f, v, i + 0.5f, 0.48f, 0.46f)) return i < filled ? kGold : kDim;
        return kClear;
    });
}

SpritePtr Star() {
    // Created on the first call and shared by all callers, so a change made to this sprite shows
    // wherever it is used.
    static SpritePtr star = Draw(
        "Star", 64, 64, [](float u, float v) { return InStar(u, v, 0.5f, 0.48f, 0.46f) ? kGold : kClear; });
    return star;
}

SpritePtr Avatar(int index) {
    static const Color kSkins[] = {{0.95f, 0.45f, 0.3f, 1}, {0.3f, 0.65f, 0.95f, 1}, {0.45f, 0.8f, 0.4f, 1},
                                   {0.85f, 0.4f, 0.85f, 1}, {0.95f, 0.8f, 0.3f, 1},  {0.6f, 0.6f, 0.65f, 1}};
    // Wraps any index into 0..5, negative ones too: 7 gives 1 and -1 gives 5. The sprite's name
    // keeps the index as passed.
    const Color skin = kSkins[((index % 6) + 6) % 6];
    return Draw("Avatar" + std::to_string(index), 64, 64, [skin](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.48f) return kClear;
        const bool eye =
            (std::hypot(u - 0.35f, v - 0.6f) < 0.06f) || (std::hypot(u - 0.65f, v - 0.6f) < 0.06f);
        // The smile is the part below v = 0.42 of a thin ring of radius 0.24 round the centre.
        const bool smile = std::fabs(std::hypot(u - 0.5f, v - 0.5f) - 0.24f) < 0.03f && v < 0.42f;
        return (eye || smile) ? Color(0.1f, 0.1f, 0.12f, 1) : skin;
    });
}

SpritePtr CashIcon() {
    return Draw("CashIcon", 32, 32, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f);
        if (d > 0.47f) return kClear;
        return d > 0.36f ? Color(0.85f, 0.6f, 0.1f, 1) : kGold;
    });
}

SpritePtr DiamondIcon() {
    return Draw("DiamondIcon", 32, 32, [](float u, float v) {
        // A diamond-shaped distance; the factor 0.8 on the vertical part makes the stone taller
        // than it is wide. Above v = 0.62 the lighter top facet begins.
        const float d = std::fabs(u - 0.5f) + std::fabs(v - 0.5f) * 0.8f;
        if (d > 0.45f) return kClear;
        return v > 0.62f ? Color(0.6f, 0.9f, 1, 1) : Color(0.25f, 0.7f, 0.98f, 1);
    });
}

SpritePtr SpeedIcon() {
    const Color ink(0.97f, 0.45f, 0.3f, 1), face(0.18f, 0.2f, 0.27f, 1);
    return Draw("SpeedIcon", 64, 64, [=](float u, float v) {
        const float x = u - 0.5f, y = v - 0.42f, r = std::hypot(x, y);
        if (r > 0.46f || y < -0.12f) return kClear;
        if (r > 0.38f) return ink;  // the dial's rim, open at the bottom
        // Ticks round the upper arc and a needle pointing up and right.
        const float a = std::atan2(y, x);
        // fmod keeps the sign of its argument, so a full turn is added first to make the angle
        // positive. 0.5236 is 30 degrees, and each tick covers the first 0.09 radians, about 5
        // degrees, of its step.
        if (r > 0.29f && std::fmod(a + 6.2832f, 0.5236f) < 0.09f) return Color::White();
        // (0.64, 0.77) is close to a unit vector about 50 degrees above horizontal. along is the
        // distance in that direction and across the distance to either side, which makes the
        // needle a straight strip. It is tested before the hub and so passes over it.
        const float along = x * 0.64f + y * 0.77f, across = std::fabs(-x * 0.77f + y * 0.64f);
        if (along > -0.03f && along < 0.31f && across < 0.035f) return Color::White();
        return r < 0.06f ? ink : face;
    });
}

SpritePtr AccelerationIcon() {
    const Color ink(0.35f, 0.85f, 0.45f, 1);
    return Draw("AccelerationIcon", 64, 64, [=](float u, float v) {
        // Two chevrons pointing right, each a band round a V.
        for (float tip : {0.55f, 0.85f}) {
            // The distance left of the V's front edge, which falls back by 0.9 for each unit away
            // from the middle. For the tip at 0.55 the band spans u = 0.39 to 0.55 at v = 0.5, and
            // 0.12 to 0.28 at v = 0.8.
            const float d = tip - u - std::fabs(v - 0.5f) * 0.9f;
            if (d > 0 && d < 0.16f && std::fabs(v - 0.5f) < 0.38f) return ink;
        }
        return kClear;
    });
}

SpritePtr HandlingIcon() {
    const Color tyre(0.12f, 0.13f, 0.15f, 1), rim(0.75f, 0.8f, 0.9f, 1);
    return Draw("HandlingIcon", 64, 64, [=](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f, r = std::hypot(x, y);
        if (r > 0.47f) return kClear;
        if (r > 0.33f) {
            // Tread blocks round the outside.
            const float a = std::atan2(y, x);
            // 0.3927 is a sixteenth of a turn: sixteen notches of 0.17 radians are cut into the
            // outermost ring only.
            return r > 0.42f && std::fmod(a + 6.2832f, 0.3927f) < 0.17f ? kClear : tyre;
        }
        if (r > 0.26f) return Color(0.3f, 0.55f, 0.95f, 1);
        const float a = std::atan2(y, x);
        // 1.2566 is a fifth of a turn, which gives five spokes. Their width is an angle, so they
        // widen towards the rim.
        const bool spoke = std::fmod(a + 6.2832f, 1.2566f) < 0.28f;
        return r < 0.08f || spoke ? rim : Color(0.2f, 0.22f, 0.28f, 1);
    });
}

SpritePtr SpecialIcon() {
    return Draw("SpecialIcon", 32, 32, [](float u, float v) {
        return InStar(u, v, 0.5f, 0.48f, 0.46f) ? Color(0.95f, 0.35f, 0.6f, 1) : kClear;
    });
}

SpritePtr LockIcon() {
    return Draw("LockIcon", 32, 32, [](float u, float v) {
        const bool body = u > 0.2f && u < 0.8f && v > 0.08f && v < 0.55f;
        const float r = std::hypot(u - 0.5f, v - 0.55f);
        // The upper half of a ring centred on the body's top edge; its outer width, 0.23 to 0.77,
        // stays within the body's 0.2 to 0.8.
        const bool shackle = v >= 0.55f && r > 0.17f && r < 0.27f;
        return body || shackle ? Color(0.9f, 0.9f, 0.95f, 1) : kClear;
    });
}

SpritePtr SteeringWheel(float turnDegrees) {
    const float turn = turnDegrees * 3.14159265f / 180.0f;
    const float c = std::cos(turn), sn = std::sin(turn);
    // The name rounds the angle to whole degrees, while the picture uses the exact one.
    return Draw("SteeringWheel" + std::to_string(static_cast<int>(std::lround(turnDegrees))), 192, 192,
                [c, sn](float u, float v) {
                    // Into the wheel's own frame: a turn to the right is clockwise on screen.
                    const float px = u - 0.5f, py = v - 0.5f;
                    // Turns the screen point back into the unturned wheel. At 90 degrees c = 0 and
                    // sn = 1, so the screen point (0.4, 0) maps to (0, 0.4): the gold top mark
                    // shows up on the right.
                    const float x = c * px - sn * py, y = sn * px + c * py;
                    const float r = std::hypot(x, y);
                    const Color rim(0.16f, 0.17f, 0.21f, 0.92f), edge(0.55f, 0.58f, 0.66f, 0.95f);
                    if (r > 0.48f) return kClear;
                    if (r > 0.37f) {
                        if (y > 0 && std::fabs(x) < 0.045f) return kGold;  // the top mark shows the turn
                        return r > 0.465f || r < 0.385f ? edge : rim;
                    }
                    if (r < 0.11f) return edge;
                    // Three spokes: left, right and down.
                    const bool side = std::fabs(y) < 0.04f;
                    const bool down = y < 0 && std::fabs(x) < 0.04f;
                    // The openings get a faint dark tint instead of full transparency.
                    return side || down ? rim : Color(0, 0, 0, 0.18f);
                });
}

}  // namespace menu_art
