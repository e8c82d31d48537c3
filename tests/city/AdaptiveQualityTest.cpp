/*
 * Drives FC_AdaptiveQuality with frames of a fixed length, so the rate it should measure is known
 * in advance. Results are read from the quality level, the log text and the component's public
 * counters. Quality settings are global, so the Monitor fixture resets them when it is built and
 * again when it goes.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Quality.h"
#include "shell/FC_AdaptiveQuality.h"
#include "support/GameHost.h"

using namespace platform;

namespace {
struct Monitor {
    // Declared first, so the engine exists before the constructor body creates the component and
    // outlives the reset in the destructor body.
    testing_support::GameHost host{testing_support::GameHost::EngineOnly()};
    FC_AdaptiveQuality* q = nullptr;
    Monitor() {
        QualitySettings::Reset();
        q = GameObject::Create("FC_AdaptiveQuality")->AddComponent<FC_AdaptiveQuality>();
    }
    ~Monitor() { QualitySettings::Reset(); }
    void Run(double seconds, double frame) {
        // Adding 0.5 rounds to the nearest frame count: 12 s at 1/25 s gives 300 steps even if the
        // division lands just below 300.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) host.engine().Step(frame);
    }
};
}  // namespace

TEST(AdaptiveQualityTest, StartsLowestThenStepsByTheMeasuredRate) {
    struct Case {
        double frame;
        int levelAfter;
        const char* says;
    };
    // 25 fps lies inside the band and keeps level 0; 15 fps has no lower level to go to; 60 fps
    // climbs from 0 to 5 within the 12 s.
    const Case cases[] = {
        {1.0 / 25, 0, "Between min and max fps: No changes to the current quality level (0)"},
        {1.0 / 15, 0, "Currently in the lowest quality level (0)"},
        {1.0 / 60, 5, "Currently in the highest quality level (5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Monitor m;
        m.host.StepFrames(1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
        EXPECT_EQ(QualitySettings::level(0).maximumLODLevel, 2);
        EXPECT_EQ(QualitySettings::level(2).maximumLODLevel, 0);
        m.Run(12, c.frame);
        EXPECT_TRUE(m.host.log().Contains(c.says));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.levelAfter);
    }
}

TEST(AdaptiveQualityTest, APausedGameIsMeasuredInRealTimeNotAsEndlesslyFast) {
    Monitor m;
    m.Run(3.2, 1.0 / 25);  // measuring has begun (its start waits in game time)
    // Game time stops while Step still advances 1/25 s of real time, so the rate must stay 25.
    // Clearing the log leaves only lines written during the pause.
    Time::SetTimeScale(0);
    m.host.log().Clear();
    m.Run(3, 1.0 / 25);  // a paused game still draws, at its real rate
    Time::SetTimeScale(1);
    EXPECT_TRUE(m.host.log().Contains("Current FPS = 25"));
    EXPECT_FALSE(m.host.log().Contains("Increasing"));
}

TEST(AdaptiveQualityTest, AZeroIntervalWaitsForTime) {
    Monitor m;
    m.q->AtStart_CheckEvery = 0;
    m.Run(3.5, 1.0 / 60);
    // Frames of no real time (a frozen clock) give no rate, rather than a division by zero.
    for (int i = 0; i < 5; ++i) m.host.engine().Step(0);
    // A frame count divided by zero seconds would be logged as inf, and 0/0 as nan.
    EXPECT_FALSE(m.host.log().Contains("inf"));
    EXPECT_FALSE(m.host.log().Contains("nan"));
    m.Run(0.5, 1.0 / 25);
    EXPECT_TRUE(m.host.log().Contains("Current FPS = 25"));
}

TEST(AdaptiveQualityTest, SettlesOnTheMostUsedLevelTheLowerOnATie) {
    Monitor m;
    m.host.StepFrames(1);
    // Levels 0 and 1 tie at 4 uses, so the lower wins over both level 1 and the current level 2.
    // Total_Time is set high enough for the single step below to settle.
    m.q->SaveHowManyTimesTheCurrentQualityWasUsed_Array = {4, 4, 1, 0, 0, 0};
    QualitySettings::SetQualityLevel(2);
    m.q->Total_Time = 100;
    m.q->OK_To_Start_Counting = true;
    m.host.engine().Step(1.0 / 25);
    EXPECT_FALSE(m.q->OK_To_Start_Counting);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(m.host.log().Contains("The most used quality level is (0)."));
    EXPECT_TRUE(m.host.log().Contains("Changing quality level from (2) to (0)."));
}

TEST(AdaptiveQualityTest, WithoutSettlingNoCountersAreKeptAndMeasuringGoesOn) {
    Monitor m;
    // Zero turns settling off, so 40 s of measuring must leave the counter array empty and the
    // counting on.
    m.q->StayOnTheMostUsedQualitySettingsAfter = 0;
    m.Run(40, 1.0 / 25);
    EXPECT_TRUE(m.q->SaveHowManyTimesTheCurrentQualityWasUsed_Array.empty());
    EXPECT_TRUE(m.q->OK_To_Start_Counting);
    EXPECT_FALSE(m.host.log().Contains("The most used"));
}
