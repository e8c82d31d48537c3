#include <gtest/gtest.h>

#include "render/BloomPass.h"

using platform::Vec4;

// The bloom works over what glows: the area grows round the points given, stays within the picture,
// and a point behind the eye (a lamp the camera is beside) gives the whole picture.
TEST(GlowArea, GrowsRoundItsPointsWithinThePictureAndABehindPointTakesItAll) {
    render::GlowArea a;
    EXPECT_FALSE(a.any) << "nothing glows until something is added";
    a.Add(Vec4(0.2f, -0.4f, 0.5f, 2.0f));  // (0.1, -0.2) on the picture
    a.Add(Vec4(-1.0f, 0.6f, 0.5f, 2.0f));  // (-0.5, 0.3)
    a.Add(Vec4(9.0f, 0.0f, 0.5f, 1.0f));   // off the right edge: clamped
    EXPECT_TRUE(a.any);
    EXPECT_FLOAT_EQ(a.x0, -0.5f);
    EXPECT_FLOAT_EQ(a.x1, 1.0f);
    EXPECT_FLOAT_EQ(a.y0, -0.2f);
    EXPECT_FLOAT_EQ(a.y1, 0.3f);
    a.Add(Vec4(0.0f, 0.0f, -1.0f, -0.5f));
    EXPECT_EQ(a.x0, -1.0f);
    EXPECT_EQ(a.y0, -1.0f);
    EXPECT_EQ(a.x1, 1.0f);
    EXPECT_EQ(a.y1, 1.0f);
    a.Clear();
    EXPECT_FALSE(a.any);
}
