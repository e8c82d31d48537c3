/*
 * Checks the short on-screen message: how long it stays, what replaces it and what it survives.
 * The tests step an engine in frames of a sixtieth of a second and ask for the current toast,
 * which tests as false when none is showing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GlobalSettings.h"
#include "platform/Toast.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ToastTest : ::testing::Test {
    Engine engine;
    ToastTest() { ResetGlobalSettings(); }
    void Seconds(double s) {
        // Rounding keeps the frame count right when the division falls just short of a whole
        // number: 0.15 s is 9 frames.
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(ToastTest, ShowsForOneToThreeSeconds) {
    const struct {
        double asked, shown;
    } cases[] = {{2.0, 2.0}, {0.2, 1.0}, {0.0, 1.0}, {-5.0, 1.0}, {3.0, 3.0}, {7.5, 3.0}, {NAN, 1.0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.asked);
        Toast::Show("Coins Added", c.asked, ToastPosition::Top);
        auto view = Toast::Current();
        ASSERT_TRUE(view);
        EXPECT_DOUBLE_EQ(view->seconds, c.shown);
        // Probes both sides of the end: for a one-second toast, 54 frames and then 9 more, so 1.05
        // s in total.
        Seconds(c.shown - 0.1);
        EXPECT_TRUE(Toast::Current());
        Seconds(0.15);
        EXPECT_FALSE(Toast::Current());
    }
}

TEST_F(ToastTest, ANewerToastReplacesTheOneOnScreen) {
    Toast::Show("Ad Is Not Available", 3, ToastPosition::Top);
    Seconds(1.0);
    Toast::Show("Diamond Added", 1, ToastPosition::Bottom);
    auto view = Toast::Current();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text, "Diamond Added");
    EXPECT_EQ(view->position, ToastPosition::Bottom);
    EXPECT_NEAR(view->secondsLeft, 1.0, 1e-9);
    Seconds(1.05);
    EXPECT_FALSE(Toast::Current());  // the first one's remaining time does not come back
}

TEST_F(ToastTest, RunsInRealTimeAndSurvivesSceneLoads) {
    engine.RegisterScene("Other", [] { GameObject::Create("thing"); });
    Toast::Show("Ad Is Not Available", 3, ToastPosition::Top);
    engine.SetTimeScale(0);  // the game's pause
    engine.LoadScene("Other");
    // 120 frames of unscaled time use up two of the three seconds although game time stands still.
    Seconds(2.0);
    auto view = Toast::Current();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text, "Ad Is Not Available");
    EXPECT_NEAR(view->secondsLeft, 1.0, 1e-6);
    Seconds(1.05);
    EXPECT_FALSE(Toast::Current());
}

TEST_F(ToastTest, HideClearsItAndNothingShowsBeforeTheFirstToast) {
    EXPECT_FALSE(Toast::Current());
    Toast::Show("Unlock Mustang", 2, ToastPosition::Top);
    Toast::Hide();
    EXPECT_FALSE(Toast::Current());
}

}  // namespace
