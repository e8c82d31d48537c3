#include <gtest/gtest.h>

#include "render/RenderScaler.h"

using render::RenderScaler;

namespace {

// Frames whose cost follows the pixels drawn: fullMs at full size.
float Drive(RenderScaler& s, double fullMs, int frames, float ceiling = 1.0f) {
    for (int i = 0; i < frames; ++i) {
        double ms = fullMs * s.scale() * s.scale() + 2.0;  // the interface costs the same at any scale
        s.Update(ms, 1000.0 / 60, ceiling);
    }
    return s.scale();
}

TEST(RenderScalerTest, StaysAtTheLevelsScaleWhileFramesFitAndStepsDownUntilTheyDo) {
    RenderScaler fast;
    EXPECT_FLOAT_EQ(Drive(fast, 8, 600), 1.0f);
    EXPECT_FLOAT_EQ(Drive(fast, 8, 600, 0.85f), 0.85f);  // never above the level's own scale

    RenderScaler slow;
    float settled = Drive(slow, 26, 600);
    EXPECT_LT(settled, 1.0f);
    EXPECT_LE(26 * settled * settled + 2.0, 1000.0 / 60 * 0.8) << settled;
    EXPECT_FLOAT_EQ(Drive(slow, 26, 600), settled);  // settled, not hunting

    // Far over the budget, one judged window goes as far down as the pixels need, not a step.
    RenderScaler far;
    EXPECT_LE(Drive(far, 40, 50), 0.6f);
    EXPECT_LE(40 * far.scale() * far.scale() + 2.0, 1000.0 / 60) << far.scale();
    RenderScaler over;
    EXPECT_FLOAT_EQ(Drive(over, 16, 50), 0.75f);  // a little over: one step

    RenderScaler hopeless;
    EXPECT_FLOAT_EQ(Drive(hopeless, 200, 1200), RenderScaler::kSteps[3]);  // the floor
}

TEST(RenderScalerTest, ComesBackUpWhenTheLoadGoesAndANewLevelStartsFromItsScale) {
    RenderScaler s;
    ASSERT_LT(Drive(s, 30, 600), 0.75f);
    EXPECT_FLOAT_EQ(Drive(s, 4, 900), 1.0f);
    EXPECT_FLOAT_EQ(s.Update(4, 1000.0 / 60, 0.6f), 0.6f);
    // A few slow frames in a steady run (a scene change) move nothing.
    RenderScaler steady;
    for (int i = 0; i < 300; ++i) steady.Update(i % 50 == 0 ? 40 : 6, 1000.0 / 60, 1.0f);
    EXPECT_FLOAT_EQ(steady.scale(), 1.0f);
}

}  // namespace
