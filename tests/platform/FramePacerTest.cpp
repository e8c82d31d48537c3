#include <gtest/gtest.h>

#include "platform/FramePacer.h"

using namespace platform;
using namespace std::chrono;

namespace {

// A clock that moves only when the loop works or sleeps.
struct FakeTime {
    FramePacer::Clock::time_point now{};
    int sleeps = 0;
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](FramePacer::Clock::time_point t) {
                              ++sleeps;
                              // The system wakes a little late, as it does.
                              if (t > now) now = t + microseconds(300);
                          });
    }
    void Work(double ms) {
        now += duration_cast<FramePacer::Clock::duration>(duration<double, std::milli>(ms));
    }
};

TEST(FramePacerTest, EarlyFramesSleepToTheTargetAndGameTimeKeepsUpWithTheWallClock) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    const auto start = t.now;
    double gameTime = 0;
    for (int i = 0; i < 600; ++i) {
        gameTime += pacer.BeginFrame();
        t.Work(i % 7 == 0 ? 12.0 : 4.0);  // well inside the 16.7 ms budget
        pacer.EndFrame(60);
    }
    gameTime += pacer.BeginFrame();
    const double wall = duration<double>(t.now - start).count();
    EXPECT_EQ(t.sleeps, 600);
    // 600 frames at 60 a second: ten seconds, not 600 x 4 ms, and not drifting with the late wake-ups.
    EXPECT_NEAR(wall, 10.0, 0.002);
    EXPECT_NEAR(gameTime, wall, 1e-9);
}

TEST(FramePacerTest, ALateFrameStartsANewScheduleAndAStallIsCapped) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.BeginFrame();
    t.Work(40);  // a slow frame: no sleep, and the next frames are not rushed to catch up
    pacer.EndFrame(60);
    EXPECT_EQ(t.sleeps, 0);
    EXPECT_NEAR(pacer.BeginFrame(), 0.040, 1e-9);
    const auto before = t.now;
    t.Work(5);
    pacer.EndFrame(60);
    EXPECT_EQ(t.sleeps, 1);
    EXPECT_GE((duration<double, std::milli>(t.now - before).count()), 1000.0 / 60);
    pacer.BeginFrame();
    t.Work(3000);  // the window was dragged for three seconds
    pacer.EndFrame(60);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 0.25);
}

}  // namespace
