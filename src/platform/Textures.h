#pragma once
#include <cstdint>

#include "platform/Graphics.h"

// Textures made in code (the game ships no image files). Row 0 is the bottom of the image; u runs
// along x and v along y. Every builder is deterministic: the same arguments give the same pixels.
namespace platform::textures {

// Dark grey asphalt with fine grain; tiles seamlessly.
TexturePtr Asphalt(int size = 256, uint32_t seed = 1);
// A road seen from above, running along v: asphalt, solid white edge lines and dashed lane lines
// between `lanes` lanes. Tiles along v.
TexturePtr Road(int size = 256, int lanes = 2);
TexturePtr Grass(int size = 256, uint32_t seed = 2);
TexturePtr Concrete(int size = 256, uint32_t seed = 3);
// Yellow bay outline on asphalt (open at the bottom edge, where the car drives in).
TexturePtr ParkingBay(int size = 256);
// Chevrons pointing towards +v, for ramps and course arrows.
TexturePtr Chevrons(int size = 128, Color a = {1, 0.8f, 0.1f, 1}, Color b = {0.1f, 0.1f, 0.1f, 1});
TexturePtr Checker(int size, Color a, Color b, int cells);

// Paint-job patterns for car bodies: white (tinted by the body colour) with darker shapes; the index
// picks the pattern and wraps around kVinylCount.
constexpr int kVinylCount = 8;
TexturePtr Vinyl(int index, int size = 256);

// Tyre tread patterns around the wheel (u around, v across), and matching tangent-space normal maps.
constexpr int kTreadCount = 4;
TexturePtr TyreTread(int pattern, int size = 128);
TexturePtr TyreTreadNormal(int pattern, int size = 128);

// A gold (or diamond-blue) token face: a disc with a rim and a star, transparent outside the disc.
TexturePtr Coin(int size = 128, Color metal = {1.0f, 0.78f, 0.15f, 1});
// Roadside advert panels: bright backgrounds with simple shapes; the index picks the design.
constexpr int kBillboardCount = 6;
TexturePtr Billboard(int index, int width = 256, int height = 128);

}  // namespace platform::textures
