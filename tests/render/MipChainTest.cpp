#include <gtest/gtest.h>

#include <vector>

#include "render/MipChain.h"

namespace {

// A single-channel picture written into all four channels, so a case reads as a row of numbers.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
    std::vector<uint8_t> px;
    for (int v : values) px.insert(px.end(), 4, uint8_t(v));
    return px;
}

TEST(MipChain, HalvesAsTheDriversBilinearMipmapBlit) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<int> in;
        int outW, outH;
        std::vector<int> out;
    };
    const Case cases[] = {
        // Even sizes: each pixel the rounded mean of its 2x2 block.
        {"2x2 block", 2, 2, {0, 255, 255, 255}, 1, 1, {191}},
        {"4x2 rows", 4, 2, {10, 20, 30, 40, 50, 60, 70, 80}, 2, 1, {35, 55}},
        {"rounding half up", 2, 2, {0, 0, 1, 1}, 1, 1, {1}},
        // Odd sizes sample between pixels: 5 -> 2 at 0.75 and 3.25 (pixel centres at whole numbers),
        // 3 -> 1 at the middle pixel.
        {"odd width", 5, 1, {0, 100, 200, 40, 0}, 2, 1, {75, 30}},
        {"odd to one", 3, 1, {9, 200, 7}, 1, 1, {200}},
        // A line keeps its length in the other direction at one pixel.
        {"one column", 1, 4, {0, 100, 200, 255}, 1, 2, {50, 228}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        render::HalveImage(Grey(c.in).data(), c.w, c.h, out, w, h);
        ASSERT_EQ(w, c.outW);
        ASSERT_EQ(h, c.outH);
        EXPECT_EQ(out, Grey(c.out));
    }
}

TEST(MipChain, ChannelsStayApart) {
    const std::vector<uint8_t> in = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0};
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    render::HalveImage(in.data(), 2, 2, out, w, h);
    EXPECT_EQ(out, (std::vector<uint8_t>{128, 128, 128, 128}));
}

}  // namespace
