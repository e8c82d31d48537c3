/*
 * Plays one parking level inside the test process: GameHost steps frames and clicks buttons by
 * name, while the test reads the game's singletons and saved values directly. Each click needs the
 * screen that the step before it opened, so the order is fixed and an ASSERT stops the test at the
 * first step that fails.
 */
#include <gtest/gtest.h>

#include "missions/CourseLibrary.h"
#include "missions/ParkingDriver.h"
#include "missions/Parking_Missions_Manager.h"
#include "platform/Audio.h"
#include "platform/Quality.h"
#include "profile/LevelKeys.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/ParkingEventsManager.h"
#include "support/GameHost.h"

using namespace platform;

namespace {

// A player's first parking game: fresh profile, splash, menu, parking grid, level 0 parked by the
// scripted parker until the gauge is full, home, and the grid again.
TEST(ParkingWalkthroughTest, FirstLevelFromTheMenuToAFullGaugeAndBack) {
    // Reset before the host is built, so that settings changed by an earlier test in the same
    // process do not carry over.
    QualitySettings::Reset();
    AudioMixer::Main().Reset();
    AudioListener::Reset();
    testing_support::GameHost host;
    ASSERT_TRUE(host.RunUntilScene(scenes::kMainMenu, 10));
    host.StepFrames(2);
    ASSERT_TRUE(host.Click("Play_Btn"));
    ASSERT_TRUE(host.Click("ParkingMode_Btn"));
    host.StepFrames(1);
    ASSERT_TRUE(host.Click("ParkingLevelBtn_0"));
    // The instance is tested first because polling starts before the parking scene is known to
    // have a manager.
    auto carReady = [] {
        return Parking_Missions_Manager::instance && Parking_Missions_Manager::instance->currentPlayer;
    };
    ASSERT_TRUE(host.RunUntil(carReady, 30));
    EXPECT_EQ(host.scene(), scenes::kParking);
    Parking_Missions_Manager& mm = *Parking_Missions_Manager::instance;
    EXPECT_FALSE(host.IsActive("ParkingFillEffect"));
    EXPECT_TRUE(host.IsActive("Arrow_3D"));

    // The level waits under the interstitial of the level choice until the player closes it.
    ASSERT_TRUE(host.CloseAdverts(10));
    ASSERT_TRUE(host.Click("EngineStart_Btn"));
    std::vector<ParkingData> levels = CourseLibrary::LoadParkingFolder();
    ASSERT_EQ(levels.size(), 25u);
    // The size check above makes levels[0] valid; it has to describe the same level as
    // Missions[0], the one picked on the grid.
    ParkingDriver::Attach(mm.currentPlayer.get(), levels[0], mm.Missions[0]->transform());
    ASSERT_TRUE(host.RunUntil([&] { return mm.StartFilling; }, 60));
    EXPECT_TRUE(host.IsActive("ParkingFillEffect"));
    EXPECT_FALSE(host.IsActive("Arrow_3D"));
    ASSERT_TRUE(host.RunUntil([&] { return mm.MissionCompleteScreen->activeSelf(); }, 10));
    EXPECT_EQ(host.TextOf("Cash_Reward_Txt"), std::to_string(levels[0].rewardCash));
    // The profile started fresh, so each balance must equal exactly one reward; anything else paid
    // on the way would fail here.
    EXPECT_EQ(host.PrefInt(ProfileKeys::TotalCash), levels[0].rewardCash);
    EXPECT_EQ(host.PrefInt(ProfileKeys::TotalDiamond), levels[0].rewardDiamond);
    EXPECT_EQ(host.PrefInt(ProfileKeys::TotalUnlockedEvents_Parking), 1);
    EXPECT_EQ(host.PrefInt(LevelKeys::ParkingStars(0)), 1);

    ASSERT_TRUE(host.Click("CompleteHome_Btn"));
    ASSERT_TRUE(host.RunUntilScene(scenes::kMainMenu, 30));
    host.StepFrames(2);
    ASSERT_TRUE(host.Click("Play_Btn"));
    ASSERT_TRUE(host.Click("ParkingMode_Btn"));
    host.StepFrames(1);
    ParkingEventsManager* grid = ParkingEventsManager::instance;
    ASSERT_NE(grid, nullptr);
    const LevelMission& first = grid->missions[0];
    EXPECT_TRUE(first.Star->gameObject()->activeSelf());
    EXPECT_EQ(first.Star->sprite, grid->FilledStar);
    // One level won leaves level 1 open with an empty star and level 2 still locked, in line with
    // the unlock counter of 1 checked above.
    EXPECT_TRUE(grid->missions[1].button->interactable);
    EXPECT_FALSE(grid->missions[1].Lock->gameObject()->activeSelf());
    EXPECT_EQ(grid->missions[1].Star->sprite, grid->EmptyStar);
    EXPECT_TRUE(grid->missions[2].Lock->gameObject()->activeSelf());
}

}  // namespace
