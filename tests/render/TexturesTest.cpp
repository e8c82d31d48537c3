/*
 * Checks procedurally built textures by reading their pixels directly, without a window or a
 * renderer. One table-driven test holds a set of builders to the same basic rules: the requested
 * size, repeatable bytes and more than one colour. The other tests sample chosen pixels of the
 * road, coin and tyre normal map, or compare whole pixel buffers to tell patterns apart. Each test
 * builds its own textures, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/Textures.h"

using namespace platform;
namespace tx = platform::textures;

namespace {

// The builder is kept as a callable, not a finished texture, so the test can run it twice and
// compare the results.
struct Built {
    const char* name;
    std::function<TexturePtr()> make;
    int w, h;
};

TEST(Textures, EveryBuilderIsSizedDeterministicAndNotFlat) {
    const Built all[] = {
        {"Asphalt", [] { return tx::Asphalt(64); }, 64, 64},
        {"Road", [] { return tx::Road(64, 3); }, 64, 64},
        {"Grass", [] { return tx::Grass(64); }, 64, 64},
        {"Concrete", [] { return tx::Concrete(64); }, 64, 64},
        {"ParkingBay", [] { return tx::ParkingBay(64); }, 64, 64},
        {"Chevrons", [] { return tx::Chevrons(64); }, 64, 64},
        {"Checker", [] { return tx::Checker(64, Color::White(), Color::Black(), 4); }, 64, 64},
        {"Vinyl3", [] { return tx::Vinyl(3, 64); }, 64, 64},
        {"Tread", [] { return tx::TyreTread(1, 64); }, 64, 64},
        {"TreadNormal", [] { return tx::TyreTreadNormal(2, 64); }, 64, 64},
        {"Coin", [] { return tx::Coin(64); }, 64, 64},
        {"Billboard", [] { return tx::Billboard(2, 128, 64); }, 128, 64},
    };
    for (const Built& b : all) {
        SCOPED_TRACE(b.name);
        TexturePtr t = b.make();
        ASSERT_EQ(t->width, b.w);
        ASSERT_EQ(t->height, b.h);
        // Four bytes per pixel, so 128 by 64 needs 32768. The loop below reads up to i + 3 and
        // relies on this, hence an assert that ends the test.
        ASSERT_EQ(t->pixels.size(), size_t(b.w) * b.h * 4);
        EXPECT_GT(t->version, 0u);  // so a renderer uploads it
        EXPECT_EQ(b.make()->pixels, t->pixels);
        std::set<uint32_t> colours;
        // Packs RGBA into one key. Alpha is widened first because a byte promotes to signed int,
        // where 255 << 24 would not fit.
        for (size_t i = 0; i < t->pixels.size(); i += 4)
            colours.insert(t->pixels[i] | t->pixels[i + 1] << 8 | t->pixels[i + 2] << 16 |
                           uint32_t(t->pixels[i + 3]) << 24);
        EXPECT_GT(colours.size(), 1u);
    }
}

TEST(Textures, RoadHasEdgeLinesAndDashedLaneLines) {
    TexturePtr road = tx::Road(200, 2);
    auto bright = [&](int x, int y) { return road->GetPixel(x, y).r > 0.8f; };
    // Columns 12 and 187 mirror each other across the 200-pixel width.
    for (int y : {0, 50, 120, 199}) {
        EXPECT_TRUE(bright(12, y)) << "left edge line at row " << y;
        EXPECT_TRUE(bright(187, y)) << "right edge line at row " << y;
        EXPECT_FALSE(bright(50, y)) << "lane surface at row " << y;
    }
    EXPECT_TRUE(bright(100, 20));   // a dash
    EXPECT_FALSE(bright(100, 70));  // the gap after it
    EXPECT_TRUE(bright(100, 120));  // the next dash
}

TEST(Textures, CoinIsARoundOpaqueFaceWithARaisedStar) {
    TexturePtr coin = tx::Coin(128);
    EXPECT_FALSE(coin->repeat);
    // A corner lies about 90 pixels from the centre, outside any disc that fits in 128.
    EXPECT_EQ(coin->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(coin->GetPixel(127, 127).a, 0.0f);
    EXPECT_EQ(coin->GetPixel(64, 64).a, 1.0f);
    EXPECT_EQ(coin->GetPixel(64, 5).a, 1.0f);  // the disc reaches almost to the edge
    // The star's top point is brighter than the field beside it.
    EXPECT_GT(coin->GetPixel(64, 90).g, coin->GetPixel(84, 90).g);
}

TEST(Textures, TreadNormalsAreUnitLengthFlatOnTheRubberAndTiltedAtGrooves) {
    TexturePtr n = tx::TyreTreadNormal(0, 128);
    int tilted = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Color c = n->GetPixel(x, y);
            // Maps channels from 0..1 to -1..1; byte rounding is why the length check needs a
            // tolerance.
            Vec3 v(c.r * 2 - 1, c.g * 2 - 1, c.b * 2 - 1);
            ASSERT_NEAR(glm::length(v), 1.0f, 0.03f);
            ASSERT_GT(v.z, 0.0f);
            // A z below 0.95 means a lean of more than about 18 degrees.
            if (v.z < 0.95f) ++tilted;
        }
    EXPECT_GT(tilted, 0);
    Color flat = n->GetPixel(10, 10);  // on the rubber, away from the grooves at v = 1/4, 1/2, 3/4
    EXPECT_NEAR(flat.b, 1.0f, 0.01f);
    EXPECT_NEAR(flat.r, 0.5f, 0.01f);
}

TEST(Textures, VinylPatternsDifferAndTheIndexWraps) {
    // Equal pixel buffers collapse in the set, so a full count proves that every pattern differs.
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < tx::kVinylCount; ++i) seen.insert(tx::Vinyl(i, 32)->pixels);
    EXPECT_EQ(seen.size(), size_t(tx::kVinylCount));
    EXPECT_EQ(tx::Vinyl(tx::kVinylCount + 1, 32)->pixels, tx::Vinyl(1, 32)->pixels);
    // In C++ -1 % n stays -1, so a plain remainder would not reach the last pattern.
    EXPECT_EQ(tx::Vinyl(-1, 32)->pixels, tx::Vinyl(tx::kVinylCount - 1, 32)->pixels);
    std::set<std::vector<uint8_t>> boards;
    for (int i = 0; i < tx::kBillboardCount; ++i) boards.insert(tx::Billboard(i, 64, 32)->pixels);
    EXPECT_EQ(boards.size(), size_t(tx::kBillboardCount));
}

}  // namespace
