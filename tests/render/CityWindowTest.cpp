#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WindowTest.h"
#include "city/Gameplay_Handler.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "platform/physics/Rigidbody.h"
#include "profile/ProfileKeys.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// Free roam in the window on the offscreen driver, played with SDL key events: the city answers the same
// keys as the courses.
struct CityWindow : testing_support::WindowTest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        PlayerPrefs::SetInt(ProfileKeys::PoliceChaseGameplay, 0);
        host->engine().LoadScene(scenes::kCity);
        ASSERT_TRUE(host->RunUntil(
            [] { return Gameplay_Handler::instance && Gameplay_Handler::instance->currentPlayer; }, 20));
        OpenWindow(20, ForPlay());
    }
    // The car stood still on a spot, long enough for the spot's volume to see it.
    void ParkAt(GameObject* spot) {
        ASSERT_TRUE(spot);
        GameObject* car = Gameplay_Handler::instance->currentPlayer.get();
        Vec3 at = spot->transform().position();
        at.y = 0.3f;
        car->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
        car->transform().SetPositionAndRotation(at, math::Euler(0, spot->transform().eulerAngles().y, 0));
        Frames(20);
    }
    void CloseAdvert() {
        for (int i = 0; i < 900 && sdk::ads::HouseAds::IsFullScreenShowing(); ++i) {
            sdk::ads::HouseAds::CloseFullScreen();
            Frames(1);
        }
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

// Enter answers the city's panels: one press, one panel, and none from under the pause screen.
TEST_F(CityWindow, EnterAcceptsStartsAndContinuesATaxiJobAndContinuesACameraCelebration) {
    Press(SDLK_UP);
    Gameplay_Handler& h = *Gameplay_Handler::instance;
    ParkAt(host->Find("MissionTrigger_0"));
    ASSERT_TRUE(host->IsActive("TaxiMissionStartPanel"));
    // A tap on the brake, which also brings the focus ring onto ACCEPT: Enter then presses it through
    // the ring, and the START that comes up must wait for a press of its own.
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    EXPECT_FALSE(host->IsActive("TaxiMissionStartPanel"));
    ASSERT_TRUE(host->IsActive("TaxiInstructionPanel")) << "the press that accepted does not start too";
    EXPECT_TRUE(h.TaxiMissionActive);

    Press(SDLK_ESCAPE);
    ASSERT_TRUE(host->IsActive("PauseScreen"));
    Press(SDLK_RETURN);
    EXPECT_TRUE(host->IsActive("TaxiInstructionPanel")) << "the panel under the pause screen stays";
    Press(SDLK_ESCAPE);
    ASSERT_FALSE(host->IsActive("PauseScreen"));
    CloseAdvert();

    Press(SDLK_RETURN);
    EXPECT_FALSE(host->IsActive("TaxiInstructionPanel"));
    TaxiMission_Handler* job = TaxiMission_Handler::instance;
    ASSERT_TRUE(job);
    // Straight to the drop-off, which completes the job.
    job->PickupPoint->SetActive(false);
    job->DropoutPoint->SetActive(true);
    ParkAt(job->DropoutPoint.get());
    ASSERT_TRUE(host->IsActive("TaxiMissionCompletePanel"));
    Press(SDLK_RETURN);
    EXPECT_FALSE(host->IsActive("TaxiMissionCompletePanel"));
    EXPECT_FALSE(h.TaxiMissionActive);

    h.SpeedCamSuccess();
    for (int i = 0; i < 180 && !host->IsActive("SpeedCamSuccessPanel"); ++i) Frames(1);
    ASSERT_TRUE(host->IsActive("SpeedCamSuccessPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(5);  // a player's press comes a moment after the panel, not in its first frame
    Press(SDLK_RETURN);
    EXPECT_FALSE(host->IsActive("SpeedCamSuccessPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
