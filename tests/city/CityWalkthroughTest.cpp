/*
 * Plays the game by its buttons, once from the menu through free roam and back, and once through
 * the locked and then the open police chase. Both runs boot first and wait for the city to hold a
 * player before they touch it, because the load takes many frames. The clicks and waits that later
 * steps rest on are asserts, so a failure ends the run there.
 */
#include "CityFixture.h"
#include "city/traffic/PoliceDriver.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

// Menu, free roam, a drive on the keys, pause and home: all by the buttons a player presses.
TEST_F(CityTest, FromTheMenuIntoFreeRoamADriveAPauseAndHome) {
    Boot();
    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(host->Click("FreeRoamMode_Btn"));
    // The scene may not have a city yet, or have one without a player, so the null check comes
    // first and the wait ends only when both are there.
    ASSERT_TRUE(host->RunUntil([] { return city() && city()->currentPlayer; }, 40));
    EXPECT_EQ(host->scene(), scenes::kCity);
    EXPECT_FALSE(host->FindAny("PoliceChaseElements")->activeSelf());
    CloseAdvert();
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    EXPECT_TRUE(host->IsActive("MobileControls"));
    Vec3 start = city()->currentPlayer->transform().position();
    // The key counts as held until it is released below, so one call covers the whole four
    // seconds.
    Input::SetKey(KeyCode::W, true);
    host->StepSeconds(4);
    Input::SetKey(KeyCode::W, false);
    EXPECT_GT(city()->car_Controller->speed(), 20.0f);
    EXPECT_GT(math::Distance(start, city()->currentPlayer->transform().position()), 15.0f);

    ASSERT_TRUE(host->Click("Pause_Btn"));
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    EXPECT_FALSE(host->IsActive("MobileControls"));
    EXPECT_EQ(Time::timeScale(), 0.0);
    EXPECT_TRUE(AudioListener::pause());
    ASSERT_TRUE(host->Click("PauseHome_Btn"));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 40));
}

// The chase stays locked until every stunt level is done: nine leave the warning, ten open it.
TEST_F(CityTest, ThePoliceChaseOpensWithTheTenthStuntLevel) {
    Boot();
    PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedEvents_Stunts, 9);
    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(host->Click("PoliceChaseMode_Btn"));
    EXPECT_TRUE(host->IsActive("PoliceChaseWarningPanel"));
    // Two seconds give a wrongly started load time to show itself before the scene is checked.
    host->StepSeconds(2);
    EXPECT_EQ(host->scene(), scenes::kMainMenu);
    ASSERT_TRUE(host->Click("PoliceChaseWarningOk_Btn"));

    PlayerPrefs::SetInt(ProfileKeys::TotalUnlockedEvents_Stunts, 10);
    ASSERT_TRUE(host->Click("PoliceChaseMode_Btn"));
    ASSERT_TRUE(host->RunUntil([] { return city() && city()->currentPlayer; }, 40));
    EXPECT_EQ(host->PrefInt(ProfileKeys::PoliceChaseGameplay), 1);
    EXPECT_TRUE(host->IsActive("PoliceChaseElements"));
    EXPECT_FALSE(host->FindAny("Padestrians")->activeSelf());
    CloseAdvert();
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    ASSERT_TRUE(host->Click("StartChase_Btn"));
    host->StepSeconds(3);
    // One car in pursuit is enough, so the loop gathers the answers instead of testing each car.
    bool chasing = false;
    for (PoliceDriver* p : host->engine().FindObjectsOfType<PoliceDriver>())
        chasing = chasing || p->chasing();
    EXPECT_TRUE(chasing);
}
