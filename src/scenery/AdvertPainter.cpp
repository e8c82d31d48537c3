/*
 * Draws the advert and sign pictures in code, pixel by pixel, with row 0 at the bottom. Make turns
 * an index into a car or a mode and gives the matching painter to a deferred texture; Sign does
 * the same for one fixed picture. The painters start with Background, which sets the whole
 * picture, then lay shapes, cars and lettering over it. What is drawn later covers what is there,
 * so the order of calls is the order of layers.
 */
#include "scenery/AdvertPainter.h"

#include <cmath>
#include <string>

#include "scenery/PixelFont.h"

using namespace platform;

namespace {

// The garage's cars as the adverts draw them: side-on proportions (metres) and a showroom colour.
struct CarLook {
    // Six letters or fewer are drawn at scale 3, so MUSCLE keeps it while ROADSTER drops to 2.
    const char* name;
    // The nose points to +x, so a negative cabinOffset moves the cabin towards the tail.
    float length, bodyHeight, cabinLength, cabinHeight, cabinOffset;
    Color paint;
};
const CarLook kCars[AdvertPainter::kCars] = {
    {"HATCH", 3.9f, 0.62f, 2.0f, 0.58f, -0.3f, {0.9f, 0.2f, 0.15f, 1}},
    {"COUPE", 4.3f, 0.58f, 1.9f, 0.5f, -0.35f, {0.15f, 0.4f, 0.9f, 1}},
    {"RALLY", 4.2f, 0.64f, 2.0f, 0.56f, -0.25f, {0.95f, 0.75f, 0.1f, 1}},
    {"MUSCLE", 4.8f, 0.66f, 2.0f, 0.52f, -0.45f, {0.1f, 0.6f, 0.3f, 1}},
    {"ROADSTER", 4.1f, 0.55f, 1.5f, 0.42f, -0.5f, {0.85f, 0.1f, 0.45f, 1}},
    {"SUPER", 4.5f, 0.5f, 1.7f, 0.44f, -0.2f, {0.95f, 0.45f, 0.05f, 1}},
    {"HYPER", 4.6f, 0.48f, 1.6f, 0.42f, -0.15f, {0.6f, 0.2f, 0.85f, 1}},
    {"TRACK", 4.4f, 0.47f, 1.5f, 0.4f, -0.25f, {0.9f, 0.9f, 0.92f, 1}},
};

// Factors above 1 brighten until a channel reaches 1: 0.95 * 1.2 is cut to 1. The alpha of c is
// dropped and the result is opaque.
Color Shade(const Color& c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
}

void Background(Texture& t, const Color& top, const Color& bottom) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // A light border four texels wide; the road in PaintCarAdvert starts and ends at 4 to
            // leave it showing.
            const bool frame = x < 4 || y < 4 || x >= t.width - 4 || y >= t.height - 4;
            t.SetPixel(x, y,
                       frame ? Color(0.96f, 0.96f, 0.96f, 1) : Color::Lerp(bottom, top, float(y) / t.height));
        }
}

// The car side-on, nose to the right, its wheels on the line y0; s texels a metre.
void PaintCar(Texture& t, const CarLook& car, int x0, int y0, float s) {
    // The wheels sit 62% of the length apart, centred on the car.
    const float clearance = 0.25f, wheel = 0.33f, base = car.length * 0.62f;
    // Rows stop at the top of the texture but columns are not clipped, so the caller must leave
    // room: the longest car, 4.8 m at 30 texels a metre, takes 144 columns.
    for (int y = y0; y < t.height; ++y)
        for (int x = x0; x < x0 + int(car.length * s); ++x) {
            // Back to metres: px from the middle of the car, py up from the ground.
            const float px = (x - x0) / s - car.length * 0.5f, py = (y - y0) / s;
            // From 0.3 m above the underside, each end draws in by 0.6 m per metre of height.
            // HATCH, 0.62 m deep, loses about 0.19 m at each end by the top of its body.
            const bool body =
                py >= clearance && py <= clearance + car.bodyHeight &&
                std::fabs(px) < car.length * 0.5f - std::max(0.0f, py - clearance - 0.3f) * 0.6f;
            const float cabinBottom = clearance + car.bodyHeight, rise = py - cabinBottom;
            // Both cabin sides lean in by 0.9 m per metre: HATCH goes from a half-width of 1.0 m
            // to about 0.48 m at the roof.
            const float half = car.cabinLength * 0.5f - rise * 0.9f;
            const bool cabin = rise >= 0 && rise <= car.cabinHeight && std::fabs(px - car.cabinOffset) < half;
            // Glass is a smaller shape inside the cabin, so it has to be tested before the paint
            // or it would never show.
            const bool glass = cabin && rise > 0.06f && std::fabs(px - car.cabinOffset) < half - 0.12f;
            if (glass)
                t.SetPixel(x, y, Color(0.55f, 0.75f, 0.9f, 1));
            else if (body || cabin)
                t.SetPixel(
                    x, y,
                    Shade(car.paint, 0.8f + 0.4f * py / (clearance + car.bodyHeight + car.cabinHeight)));
        }
    // Wheels come after the body so that they cover its lower edge. Their centres are one radius
    // up, which puts the tyres on y0.
    for (float wx : {-base * 0.5f, base * 0.5f})
        for (int y = y0; y < y0 + int(2 * wheel * s) + 1; ++y)
            for (int x = x0; x < x0 + int(car.length * s); ++x) {
                const float dx = (x - x0) / s - car.length * 0.5f - wx, dy = (y - y0) / s - wheel;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r <= wheel)
                    t.SetPixel(
                        x, y,
                        r < wheel * 0.55f ? Color(0.75f, 0.76f, 0.78f, 1) : Color(0.08f, 0.08f, 0.09f, 1));
            }
}

void PaintCarAdvert(Texture& t, int i) {
    const CarLook& car = kCars[i];
    // Both ends of the gradient are dark shades of the car's own paint, so the full-strength car
    // stands out.
    Background(t, Shade(car.paint, 0.35f), Shade(car.paint, 0.15f));
    // Road under the car, lit by a stripe of light behind it.
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < t.width - 4; ++x) t.SetPixel(x, y, Color(0.12f, 0.12f, 0.14f, 1));
    // Row 22 is the first above the road, so the wheels rest on its edge.
    PaintCar(t, car, 14, 22, 30.0f);
    const int scale = std::string(car.name).size() > 6 ? 2 : 3;  // long names in smaller letters
    pixel_font::DrawCentred(t, car.name, 196, 70, scale, Color::White());
    pixel_font::DrawCentred(t, "IN THE", 196, 48, 1, Color(1, 0.85f, 0.2f, 1));
    pixel_font::DrawCentred(t, "GARAGE NOW", 196, 38, 1, Color(1, 0.85f, 0.2f, 1));
}

// mode must be 0 to 3: it indexes both tables unchecked.
void PaintModeAdvert(Texture& t, int mode) {
    static const char* const names[] = {"STUNTS", "MEGA RAMPS", "PARKING", "CITY"};
    static const Color backs[] = {
        {0.95f, 0.45f, 0.1f, 1}, {0.45f, 0.15f, 0.7f, 1}, {0.1f, 0.45f, 0.85f, 1}, {0.1f, 0.55f, 0.35f, 1}};
    Background(t, backs[mode], Shade(backs[mode], 0.5f));
    const Color ink = Color::White(), dark = Color(0.1f, 0.1f, 0.12f, 1);
    for (int y = 8; y < 96; ++y)
        for (int x = 10; x < 120; ++x) {
            // The picture has its own square of coordinates, u to the right and v upwards, both
            // from 0 to just under 1.
            const float u = (x - 10) / 110.0f, v = (y - 8) / 88.0f;
            bool on = false;
            if (mode == 0) on = v < 0.6f * u && v < 0.35f && int((u + v) * 10) % 2 == 0;  // a chevron ramp
            // The left tower climbs to about 0.4 at u = 0.45; the right one starts near 0.27 at u
            // = 0.7 and falls to nothing at the edge, leaving a gap to jump.
            if (mode == 1)
                on = (v < 0.9f * u && u < 0.45f) || (v < 0.9f * (1 - u) && u > 0.7f);  // two towers
            if (mode == 2)
                on = (u > 0.15f && u < 0.85f && v > 0.1f && v < 0.9f) &&
                     !(u > 0.22f && u < 0.78f && v > 0.17f && v < 0.83f);                   // a bay
            // int(u * 7) holds the height steady across each of seven columns: column 0 gives
            // 0.25, column 1 about 0.85.
            if (mode == 3) on = v < 0.25f + 0.6f * std::fabs(std::sin(int(u * 7) * 1.7f));  // a skyline
            if (on) t.SetPixel(x, y, mode == 3 ? dark : ink);
        }
    if (mode == 2) pixel_font::DrawCentred(t, "P", 65, 36, 5, ink);
    // Entries 5 and 6 of kCars, SUPER and HYPER, are drawn small above the ramp shapes.
    if (mode == 0 || mode == 1) PaintCar(t, kCars[mode == 0 ? 5 : 6], 50, mode == 0 ? 70 : 80, 12.0f);
    pixel_font::DrawCentred(t, names[mode], 188, 72, mode == 1 ? 2 : 3, ink);
    pixel_font::DrawCentred(t, mode == 3 ? "FREE ROAM" : "PLAY NOW!", 188, 40, 2, Color(1, 0.9f, 0.3f, 1));
}

}  // namespace

TexturePtr AdvertPainter::Make(int index) {
    // The second remainder makes negative indices wrap too: -1 becomes 11, the city, and 13
    // becomes 1.
    const int i = ((index % (kCars + 4)) + kCars + 4) % (kCars + 4);
    // i is captured by value because the painter can run after Make has returned.
    auto tex = Texture::Deferred("Advert" + std::to_string(i), kWidth, kHeight, [i](Texture& t) {
        if (i < kCars)
            PaintCarAdvert(t, i);
        else
            PaintModeAdvert(t, i - kCars);
    });
    tex->repeat = false;
    return tex;
}

TexturePtr AdvertPainter::Sign() {
    auto tex = Texture::Deferred("TurningSign", 128, 64, [](Texture& t) {
        Background(t, Color(0.1f, 0.3f, 0.75f, 1), Color(0.05f, 0.15f, 0.45f, 1));
        pixel_font::DrawCentred(t, "RAMP & ROAD", 64, 34, 2, Color::White());
        pixel_font::DrawCentred(t, "DRIVE ON!", 64, 14, 1, Color(1, 0.85f, 0.2f, 1));
    });
    tex->repeat = false;
    return tex;
}
