/*
 * Produces one mip level from the level above it. Even sizes take a fast path that averages 2x2
 * blocks; if either side is odd, precomputed taps give the source pixels and weights for a
 * bilinear sample. Both paths use integer arithmetic with rounding.
 */
#include "render/MipChain.h"

#include <algorithm>

namespace render {

namespace {

// Where destination pixel i of n samples a source row of size pixels: the two pixels and the weight
// of the second, in 1/256ths.
struct Tap {
    int a, b, w;
};

std::vector<Tap> Taps(int size, int n) {
    std::vector<Tap> taps(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Maps the destination pixel's centre into source coordinates. For size 5 and n 2, pixel 0
        // gives u = 0.75, so a = 0, b = 1, w = 192; pixel 1 gives u = 3.25, so a = 3, b = 4, w =
        // 64.
        const float u = (float(i) + 0.5f) * float(size) / float(n) - 0.5f;
        const int a = std::clamp(int(u), 0, size - 1);
        const int w = std::clamp(int((u - float(a)) * 256.0f + 0.5f), 0, 256);
        taps[size_t(i)] = {a, std::min(a + 1, size - 1), w};
    }
    return taps;
}

}  // namespace

void HalveImage(const uint8_t* src, int width, int height, std::vector<uint8_t>& out, int& outWidth,
                int& outHeight) {
    outWidth = std::max(width / 2, 1);
    outHeight = std::max(height / 2, 1);
    // src must not point into out, because resizing may move the buffer and the loops overwrite
    // it.
    out.resize(size_t(outWidth) * outHeight * 4);
    const size_t stride = size_t(width) * 4;
    if (width % 2 == 0 && height % 2 == 0) {
        for (int y = 0; y < outHeight; ++y) {
            const uint8_t* r0 = src + size_t(2 * y) * stride;
            const uint8_t* r1 = r0 + stride;
            uint8_t* d = &out[size_t(y) * outWidth * 4];
            for (int x = 0; x < outWidth * 4; x += 4)
                for (int c = 0; c < 4; ++c) {
                    const int i = 2 * x + c;
                    // Adding 2 before the shift rounds to nearest: a sum of 7 gives 9 >> 2 = 2
                    // rather than 1.
                    d[x + c] = uint8_t((r0[i] + r0[i + 4] + r1[i] + r1[i + 4] + 2) >> 2);
                }
        }
        return;
    }
    const std::vector<Tap> tx = Taps(width, outWidth), ty = Taps(height, outHeight);
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* r0 = src + size_t(ty[size_t(y)].a) * stride;
        const uint8_t* r1 = src + size_t(ty[size_t(y)].b) * stride;
        const int wy = ty[size_t(y)].w;
        uint8_t* d = &out[size_t(y) * outWidth * 4];
        for (int x = 0; x < outWidth; ++x) {
            const Tap t = tx[size_t(x)];
            for (int c = 0; c < 4; ++c) {
                const int top = r0[t.a * 4 + c] * (256 - t.w) + r0[t.b * 4 + c] * t.w;
                const int bottom = r1[t.a * 4 + c] * (256 - t.w) + r1[t.b * 4 + c] * t.w;
                // The two weight pairs each sum to 256, so the total is scaled by 65536; 1 << 15
                // is half of that and rounds the result.
                d[x * 4 + c] = uint8_t((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
            }
        }
    }
}

}  // namespace render
