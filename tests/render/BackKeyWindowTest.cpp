#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowHost.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// Esc (the back key) pressed and released through the window in each kind of scene: it leaves the game
// from the splash and the scenery showcase, and is the menus' back and the levels' pause elsewhere.
TEST(BackKeyWindow, EscQuitsFromTheSplashAndTheShowcaseOnly) {
    struct Case {
        const char* scene;
        bool quits;
    };
    const Case cases[] = {
        {scenes::kSplash, true}, {scenes::kDemo, true}, {scenes::kMainMenu, false}, {scenes::kStunts, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto host = testing_support::StartAtMenuForWindow();
        ASSERT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
        PlayerPrefs::SetInt("stunts", 1);
        PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 0);
        host->engine().LoadScene(c.scene);
        host->StepFrames(2);
        render::WindowOptions options;
        options.frames = 100000;  // scripted: no audio device, no vsync wait
        auto window = std::make_unique<render::GameWindow>(host->engine(), options);
        if (!window->Open()) GTEST_SKIP() << "no OpenGL context on this machine";
        auto frames = [&](int n) {
            for (int i = 0; i < n && !host->engine().quitRequested(); ++i)
                ASSERT_TRUE(window->Frame(1.0 / 60));
        };
        frames(20);
        ASSERT_EQ(host->scene(), c.scene);
        sdl_events::Key(SDLK_ESCAPE, true);
        frames(3);
        EXPECT_FALSE(host->engine().quitRequested()) << "held, not yet released";
        sdl_events::Key(SDLK_ESCAPE, false);
        frames(3);
        EXPECT_EQ(host->engine().quitRequested(), c.quits);
        if (c.scene == std::string(scenes::kStunts)) {
            EXPECT_TRUE(host->IsActive("PauseScreen"));
        }
        window.reset();
        host.reset();
        testing_support::FinishServiceSdks();
        Input::Reset();
    }
}

}  // namespace
