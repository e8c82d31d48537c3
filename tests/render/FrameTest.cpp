/*
 * Checks three helpers on plain data with no window: frame-time percentiles and their report, the
 * test that tells a real screenshot from a blank one together with PNG writing and reading, and
 * the culling of boxes against a camera's view. Each test builds its own input, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/FrameStats.h"
#include "render/ImageCheck.h"
#include "render/SceneRenderer.h"
#include "support/TempDir.h"

using namespace render;

namespace {

TEST(FrameStatsTest, PercentilesUseTheNearestRank) {
    std::vector<double> v;
    for (int i = 100; i >= 1; --i) v.push_back(i);  // unsorted on purpose
    // With 100 values the nearest rank for p is the p-th smallest, so the result is a sample and
    // not an interpolation; 0 gives the smallest, and an empty list gives 0.
    EXPECT_EQ(Percentile(v, 50), 50);
    EXPECT_EQ(Percentile(v, 95), 95);
    EXPECT_EQ(Percentile(v, 99), 99);
    EXPECT_EQ(Percentile(v, 100), 100);
    EXPECT_EQ(Percentile(v, 0), 1);
    EXPECT_EQ(Percentile({7}, 99), 7);
    EXPECT_EQ(Percentile({}, 50), 0);

    FrameStats s;
    for (int i = 1; i <= 20; ++i) s.Add({1.0 * i, 0.5, 2.0});
    // Totals are summed per frame before ranking: rank 19 of 20 is the frame with 19 + 0.5 + 2.0 =
    // 21.5.
    EXPECT_DOUBLE_EQ(s.TotalPercentile(95), 19 + 2.5);
    std::string report = s.Report();
    for (const char* row : {"total", "logic", "physics", "render", "p95", "20 frames"})
        EXPECT_NE(report.find(row), std::string::npos) << row << " in\n" << report;
}

RgbaImage Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    RgbaImage img{w, h, {}};
    for (int i = 0; i < w * h; ++i) img.pixels.insert(img.pixels.end(), {r, g, b, 255});
    return img;
}

TEST(ScreenshotCheck, RejectsWrongSizeBlankAndNearlyBlankImages) {
    RgbaImage black = Filled(64, 36, 0, 0, 0);
    EXPECT_NE(ScreenshotProblem(black, 64, 36), "");
    EXPECT_NE(ScreenshotProblem(Filled(64, 36, 200, 30, 30), 64, 36).find("single colour"),
              std::string::npos);
    RgbaImage rich = Filled(64, 36, 0, 0, 0);
    for (int i = 0; i < 64 * 36; ++i) {
        // Red wraps at 256 while green climbs slowly from 0 to 2303 / 9 = 255, which gives the
        // image many colours.
        rich.pixels[i * 4] = uint8_t(i * 7);
        rich.pixels[i * 4 + 1] = uint8_t(i / 9);
    }
    EXPECT_EQ(ScreenshotProblem(rich, 64, 36), "");
    EXPECT_NE(ScreenshotProblem(rich, 1280, 720).find("size"), std::string::npos);
    RgbaImage stray = black;  // a cleared frame with one small mark is still blank
    stray.pixels[0] = 255;
    EXPECT_NE(ScreenshotProblem(stray, 64, 36), "");

    testing_support::TempDir dir;
    std::string path = dir.str() + "/shot.png";
    ASSERT_TRUE(WritePng(path, rich));
    RgbaImage back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.pixels, rich.pixels);
    // The parent folder does not exist, and the write must report that by returning false.
    EXPECT_FALSE(WritePng(dir.str() + "/missing/dir/shot.png", rich));
    EXPECT_FALSE(ReadPng(dir.str() + "/none.png", back));
}

TEST(FrustumTest, BoxesOutsideTheViewAreCulled) {
    platform::Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    platform::Mat4 view =
        glm::lookAt(platform::Vec3(0, 0, 0), platform::Vec3(0, 0, -1), platform::Vec3(0, 1, 0));
    auto planes = FrustumPlanes(proj * view);
    auto box = [](platform::Vec3 c, float s) { return platform::Bounds{c, {s, s, s}}; };
    // At depth 10 the view reaches about 10 * tan(30°) * 16/9 = 10.3 to each side, so x = -50 is
    // well out. The box around the camera has its centre behind the near plane yet must stay
    // visible, so testing centres alone would fail here.
    struct Case {
        const char* what;
        platform::Bounds b;
        bool visible;
    } cases[] = {
        {"ahead", box({0, 0, -10}, 1), true},
        {"behind", box({0, 0, 10}, 1), false},
        {"beyond the far plane", box({0, 0, -150}, 1), false},
        {"far to the left", box({-50, 0, -10}, 1), false},
        {"straddling the edge", box({-10, 0, -10}, 6), true},
        {"around the camera", box({0, 0, 0}, 4), true},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxInFrustum(planes, c.b), c.visible) << c.what;
}

}  // namespace
