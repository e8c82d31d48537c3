#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WindowTest.h"
#include "city/Gameplay_Handler.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "profile/ProfileKeys.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// Free roam in the window on the offscreen driver, played with SDL key events: the city answers the same
// keys as the courses.
struct CityWindow : testing_support::WindowTest {
    void SetUp() override {
        host = testing_support::StartAtMenuForWindow();
        ASSERT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
        PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
        host->engine().LoadScene(scenes::kCity);
        ASSERT_TRUE(host->RunUntil(
            [] { return Gameplay_Handler::instance && Gameplay_Handler::instance->currentPlayer; }, 20));
        OpenWindow(20);
    }
    float Alpha(const std::string& name) {
        GameObject* g = host->Find(name);
        auto* group = g ? g->GetComponent<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1;
    }
};

TEST_F(CityWindow, KeysStartTheEngineAndDriveEscPausesAndResumesAndFocusLossPauses) {
    ASSERT_TRUE(host->IsActive("EngineStart_Btn"));
    Press(SDLK_UP);
    EXPECT_FALSE(host->IsActive("EngineStart_Btn")) << "the accelerator starts the engine";
    sdl_events::Key(SDLK_UP, true);
    Frames(90);
    sdl_events::Key(SDLK_UP, false);
    Frames(2);
    EXPECT_GT(std::atoi(host->TextOf("Speed_text").value_or("0").c_str()), 10)
        << "the speedometer follows the car";
    EXPECT_LT(Alpha("TouchControls"), 0.5f) << "the on-screen pedals stand aside while keys drive";
    EXPECT_TRUE(host->IsActive("SpeedMeterContainer")) << "the speedometer stays";

    Press(SDLK_ESCAPE);
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 0);
    const double pausedAt = host->gameTime();
    Frames(30);
    EXPECT_EQ(host->gameTime(), pausedAt) << "the city stands still while paused";
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(host->IsActive("PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 1);

    // Going to the background pauses too.
    sdl_events::Focus(false);
    Frames(3);
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    sdl_events::Focus(true);
    Frames(3);
    EXPECT_TRUE(host->IsActive("PauseScreen")) << "coming back finds the pause screen";
}

}  // namespace
