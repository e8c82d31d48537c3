#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WindowTest.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "support/SdlEvents.h"

using namespace platform;

namespace {

struct BackKeyCase {
    const char* scene;
    bool quits;
};
void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.scene;
}

// Esc (the back key) pressed and released through the window in each kind of scene: it leaves the game
// from the splash and the scenery showcase, and is the menus' back and the levels' pause elsewhere.
struct BackKeyWindow : testing_support::WindowTest, ::testing::WithParamInterface<BackKeyCase> {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        PlayerPrefs::SetInt("stunts", 1);
        PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 0);
        host->engine().LoadScene(GetParam().scene);
        host->StepFrames(2);
        OpenWindow(0, ForPlay());
    }
    // Frames as the game's loop draws them: none once the game has asked to quit.
    void FramesUntilQuit(int n) {
        for (int i = 0; i < n && !host->engine().quitRequested(); ++i) ASSERT_TRUE(window->Frame(1.0 / 60));
    }
};

TEST_P(BackKeyWindow, EscQuitsFromTheSplashAndTheShowcaseOnly) {
    const BackKeyCase& c = GetParam();
    FramesUntilQuit(20);
    ASSERT_EQ(host->scene(), c.scene);
    sdl_events::Key(SDLK_ESCAPE, true);
    FramesUntilQuit(3);
    EXPECT_FALSE(host->engine().quitRequested()) << "held, not yet released";
    sdl_events::Key(SDLK_ESCAPE, false);
    FramesUntilQuit(3);
    EXPECT_EQ(host->engine().quitRequested(), c.quits);
    if (c.scene == std::string(scenes::kStunts)) {
        EXPECT_TRUE(host->IsActive("PauseScreen"));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyWindow,
                         ::testing::Values(BackKeyCase{scenes::kSplash, true},
                                           BackKeyCase{scenes::kDemo, true},
                                           BackKeyCase{scenes::kMainMenu, false},
                                           BackKeyCase{scenes::kStunts, false}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
