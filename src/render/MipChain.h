#pragma once
#include <cstdint>
#include <vector>

namespace render {

// The next mip level of an RGBA8 image: half the size in each direction (at least one pixel), each pixel
// the bilinear sample at its centre, as the driver's own mipmap blit takes it (a 2x2 average where the
// size is even). Built on the CPU because the software renderer's mipmap blit compiles shaders on first
// use and keeps its threads busy for every texture uploaded.
void HalveImage(const uint8_t* src, int width, int height, std::vector<uint8_t>& out, int& outWidth,
                int& outHeight);

}  // namespace render
