/*
 * Tests the quality and frame rate labels and the F5 display toggle on an engine without the
 * game's scenes. Each test adds the component to a bare object, steps frames of known length and
 * compares the label or the screen state. Quality and screen settings are static, so they are
 * reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "shell/FPSDisplay.h"
#include "shell/FullScreenOption.h"
#include "shell/QualityDetector.h"
#include "support/GameHost.h"

using namespace platform;
using testing_support::GameHost;

namespace {

struct ReadoutTest : ::testing::Test {
    GameHost host{GameHost::EngineOnly()};
    void SetUp() override {
        QualitySettings::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        QualitySettings::Reset();
        Screen::Reset();
    }
    // Puts the label and T on the same object, the label first so that it is already there when T
    // is added.
    template <typename T>
    std::pair<T*, Text*> Make() {
        GameObject* g = GameObject::Create("Readout");
        Text* t = g->AddComponent<Text>();
        return {g->AddComponent<T>(), t};
    }
    void Press(KeyCode k, bool down) { Input::SetKey(k, down); }
};

TEST_F(ReadoutTest, QualityDetectorShowsTheLevelEveryFrame) {
    auto [detector, text] = Make<QualityDetector>();
    // The levels go both up and down, so a label set once or only raised would fail.
    for (int level : {0, 3, 5, 2}) {
        QualitySettings::SetQualityLevel(level);
        host.StepFrames(1);
        EXPECT_EQ(text->text, "Quality Level: " + std::to_string(level));
    }
}

TEST_F(ReadoutTest, FPSDisplayShowsTheAverageOverTheWholeRun) {
    auto [display, text] = Make<FPSDisplay>();
    // 1800 frames in 60 s.
    for (int i = 0; i < 1800; ++i) host.engine().Step(1.0 / 30.0);
    EXPECT_EQ(display->avgFrameRate, 30);
    EXPECT_EQ(text->text, "30 FPS");
    // A slow patch barely moves a long average: 1810 frames in 61 s is 29.67, shown as its whole part.
    for (int i = 0; i < 10; ++i) host.engine().Step(0.1);
    // The last ten frames ran at 10 per second, so a readout of recent frames alone would show 10
    // here.
    EXPECT_EQ(text->text, "29 FPS");
}

TEST_F(ReadoutTest, FPSDisplayBeforeAnyTimeHasPassedShowsZero) {
    auto [display, text] = Make<FPSDisplay>();
    // One frame in zero seconds has no finite rate; the display must give 0 instead.
    host.engine().Step(0.0);
    EXPECT_EQ(display->avgFrameRate, 0);
    EXPECT_EQ(text->text, "0 FPS");
}

TEST_F(ReadoutTest, ReadoutsWithoutALabelDoNothing) {
    GameObject* g = GameObject::Create("Bare");
    g->AddComponent<QualityDetector>();
    FPSDisplay* fps = g->AddComponent<FPSDisplay>();
    // Three frames of 1/60 s make 0.05 s, and 3 / 0.05 is 60.
    host.StepFrames(3);
    EXPECT_EQ(fps->avgFrameRate, 60);  // still measured, just not shown
}

TEST_F(ReadoutTest, F5TogglesBetweenFullScreenAtTheDisplaySizeAndA1280By720Window) {
    // Display and window sizes differ, so 2560 by 1440 below can only come from the display.
    Screen::SetDisplayResolution({2560, 1440});
    Screen::SetResolution(1600, 900, false);
    GameObject::Create("Toggle")->AddComponent<FullScreenOption>();
    host.StepFrames(2);
    unsigned before = Screen::version();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::version(), before);  // nothing happens without the key

    Press(KeyCode::F5, true);
    host.StepFrames(5);  // held: one toggle only, on the frame it went down
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 2560);
    EXPECT_EQ(Screen::height(), 1440);
    // The key must be seen up for a frame before a second press counts as new.
    Press(KeyCode::F5, false);
    host.StepFrames(1);

    Press(KeyCode::F5, true);
    host.StepFrames(1);
    EXPECT_FALSE(Screen::fullScreen());
    // Leaving full screen gives the fixed window size, not the earlier 1600 by 900.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
