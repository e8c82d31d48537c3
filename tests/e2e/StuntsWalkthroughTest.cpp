/*
 * Plays one whole first game through the host's buttons and frames, once for each of two modes.
 * The modes share the gameplay scene, the mission manager and the TotalCash and TotalDiamond keys,
 * but have their own level buttons, grid manager and saved time and stars. The asserts guard the
 * steps after them, since a click or a dereference further on needs the screen before it. The time
 * saved at the finish is read before the trip home and then compared with what the grid shows.
 */
#include <gtest/gtest.h>

#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Audio.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "props/PickCoins.h"
#include "shell/MegaRampsEventsManager.h"
#include "shell/StuntsEventsManager.h"
#include "support/GameHost.h"

using namespace platform;

namespace {

// A player's first game of a mode: fresh profile, splash, menu, mode, grid, level 0 to its finish,
// home, and the grid again.
class StuntsWalkthroughTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        QualitySettings::Reset();
        AudioMixer::Main().Reset();
        AudioListener::Reset();
    }
    // The casts give both arms of the conditional one type, as pointers to two sibling classes
    // have none in common. The result may be null, so the caller checks it before use.
    LevelEventsManager* Grid(bool mega) const {
        return mega ? static_cast<LevelEventsManager*>(MegaRampsEventsManager::instance)
                    : static_cast<LevelEventsManager*>(StuntsEventsManager::instance);
    }
};

TEST_P(StuntsWalkthroughTest, FirstLevelFromTheMenuToItsFinishAndBack) {
    const bool mega = GetParam();
    const std::string prefix = mega ? "Mega" : "Stunt";
    testing_support::GameHost host;
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 10));
    host.StepFrames(2);

    ASSERT_TRUE(host.Click("Play_Btn"));
    ASSERT_TRUE(host.Click(mega ? "MegaRampsMode_Btn" : "StuntsMode_Btn"));
    host.StepFrames(1);
    ASSERT_TRUE(host.Click(prefix + "LevelBtn_0"));
    // The instance is tested first so that the lambda can run on frames where no manager exists
    // yet. The player is waited for too, because the driver is attached to it below.
    ASSERT_TRUE(host.RunUntil(
        [] { return StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer; }, 30));
    EXPECT_EQ(host.scene(), "Gameplay_Stunts");
    StuntsMissionManager& mm = *StuntsMissionManager::instance;

    // The level waits under the interstitial of the level choice until the player closes it.
    ASSERT_TRUE(host.CloseAdverts(10));
    ASSERT_TRUE(host.Click("EngineStart_Btn"));
    // The course is read from the content folder, so the rewards and coins are checked against the
    // data and not against numbers fixed here. Entry 0 belongs to the level button with suffix 0.
    std::vector<CourseData> courses =
        CourseLibrary::LoadFolder(mega ? CourseLibrary::kMegaRampsFolder : CourseLibrary::kStuntsFolder);
    ASSERT_FALSE(courses.empty());
    CourseDriver::Attach(mm.currentPlayer.get(), courses[0]);
    // Either ending stops the wait, so a failed run is reported by the next assert and does not
    // use up the whole limit.
    ASSERT_TRUE(
        host.RunUntil([&] { return mm.MissionCompleteScreen->activeSelf() || mm.isMissionFailed; }, 120));
    ASSERT_FALSE(mm.isMissionFailed);
    ParkourMission* course = ParkourMission::instance;
    ASSERT_NE(course, nullptr);
    // The index counts from zero: with five checkpoints the last one reached is 4, and 4 + 1
    // matches the size.
    EXPECT_EQ(course->lastCheckpointReachedIndex + 1, static_cast<int>(course->CheckPoints.size()));
    const std::string time = host.PrefString(mega ? "MegaStuntsLevel0" : "StuntsLevel0");
    const int stars = host.PrefInt(mega ? "MegaStarsLevel0" : "StarsLevel0");
    EXPECT_FALSE(host.HasPref(mega ? "StuntsLevel0" : "MegaStuntsLevel0"));
    EXPECT_EQ(time.size(), 5u) << time;
    EXPECT_GE(stars, 1);
    // The finish's cash and 10 for each coin picked up on the way.
    int left = 0;
    // With 12 coins in the course and 5 still uncollected, 7 were picked and 70 is added to the
    // reward.
    for (PickCoins* coin : host.engine().FindObjectsOfType<PickCoins>()) left += coin->collected() ? 0 : 1;
    const int picked = static_cast<int>(courses[0].coins.size()) - left;
    EXPECT_GT(picked, 0);
    EXPECT_EQ(host.PrefInt("TotalCash"), courses[0].rewardCash + PickCoins::kCash * picked);
    EXPECT_EQ(host.PrefInt("TotalDiamond"), courses[0].rewardDiamond);

    ASSERT_TRUE(host.Click("CompleteHome_Btn"));
    ASSERT_TRUE(host.RunUntilScene("MainMenu", 30));
    host.StepFrames(2);
    ASSERT_TRUE(host.Click("Play_Btn"));
    ASSERT_TRUE(host.Click(mega ? "MegaRampsMode_Btn" : "StuntsMode_Btn"));
    host.StepFrames(1);
    LevelEventsManager* grid = Grid(mega);
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->LevelCount(), 2);
    const LevelMission& first = grid->missions[0];
    EXPECT_EQ(first.BestTime->text, "Best: " + time);
    EXPECT_TRUE(first.Star->gameObject()->activeSelf());
    // One finish opens one level: the second is unlocked and can be pressed, while the third keeps
    // its lock.
    const LevelMission& second = grid->missions[1];
    EXPECT_FALSE(second.Lock->gameObject()->activeSelf());
    EXPECT_TRUE(second.button->interactable);
    const LevelMission& third = grid->missions[2];
    EXPECT_TRUE(third.Lock->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Modes, StuntsWalkthroughTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MegaRamps" : "Stunts"; });

}  // namespace
