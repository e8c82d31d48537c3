/*
 * Checks the quality levels and the screen state, both reached through static functions and shared
 * by the whole process. The tests set a value, read it back, and use the version counters to tell
 * an accepted change from an ignored one. An engine is made just where a warning has to be read
 * from the log.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/Quality.h"

using namespace platform;

namespace {

// Levels and screen size outlive a test, so defaults are put back on both sides: a test neither
// inherits a changed level nor leaves one behind.
struct QualityTest : ::testing::Test {
    QualityTest() { ResetGlobalSettings(); }
    ~QualityTest() override { ResetGlobalSettings(); }
};

TEST_F(QualityTest, SixLevelsFromPlainToFullDetailStartingAtTheTop) {
    ASSERT_EQ(QualitySettings::count(), 6);
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_FALSE(QualitySettings::level(0).shadows);
    EXPECT_TRUE(QualitySettings::level(5).shadows);
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QualityLevel &lo = QualitySettings::level(i - 1), &hi = QualitySettings::level(i);
        EXPECT_LE(lo.shadowDistance, hi.shadowDistance);
        EXPECT_LE(lo.renderScale, hi.renderScale);
        // These two run the other way: a higher number means a plainer picture, so they may not
        // rise with the level.
        EXPECT_GE(lo.simpleShading, hi.simpleShading);
        EXPECT_GE(lo.textureDetail, hi.textureDetail);
    }
}

TEST_F(QualityTest, LevelChangesClampAndStepOneAtATime) {
    // Out-of-range requests land on the nearest end: -4 gives 0 and 9 gives 5. The last case
    // leaves level 0 current, which the steps below start from.
    const struct { int set, expected; } cases[] = {{3, 3}, {1, 1}, {-4, 0}, {9, 5}, {0, 0}};
    for (auto c : cases) {
        QualitySettings::SetQualityLevel(c.set, true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << c.set;
        EXPECT_EQ(QualitySettings::current().name, QualitySettings::names()[size_t(c.expected)]);
    }
    unsigned v = QualitySettings::version();
    QualitySettings::DecreaseLevel(false);  // already lowest
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::IncreaseLevel(false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(QualitySettings::lastChangeApplyExpensive());
    EXPECT_GT(QualitySettings::version(), v);
    // From level 1 four steps reach the top; the other six must stay at 5.
    for (int i = 0; i < 10; ++i) QualitySettings::IncreaseLevel(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_TRUE(QualitySettings::lastChangeApplyExpensive());
}

TEST_F(QualityTest, LevelOfDetailLimitStaysWithItsLevel) {
    // Each of the three lowest levels gets its own limit, as the driving scene sets them up.
    for (int level : {2, 1, 0}) {
        QualitySettings::SetQualityLevel(level, true);
        // The limit is stored in whichever level is current, so level 2 gets 0, level 1 gets 1 and
        // level 0 gets 2.
        QualitySettings::SetMaximumLODLevel(2 - level);
    }
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 2);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 1);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 0);
    EXPECT_EQ(QualitySettings::level(0).maximumLODLevel, 2);
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::level(0).maximumLODLevel, 0);
}

TEST_F(QualityTest, ScreenResolutionFullScreenAndSleep) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    const Resolution display = Screen::currentResolution();
    Screen::SetResolution(display.width, display.height, true);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), display.width);

    Engine engine;  // the warning goes through the engine's log
    LogCapture log;
    unsigned v = Screen::version();
    // One bad dimension rejects the whole request: size, full-screen flag and version stay as they
    // were.
    Screen::SetResolution(0, 720, false);
    Screen::SetResolution(1280, -1, false);
    EXPECT_EQ(Screen::width(), display.width);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::version(), v);
    EXPECT_EQ(log.Count("SetResolution ignored"), 2);

    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    Screen::SetDisplayResolution({2560, 1440});
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2560, 1440}));
}

}  // namespace
