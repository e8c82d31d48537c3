/*
 * Takes the car to the finish and checks what a completed run stores, pays, unlocks and shows.
 * Each test starts a level through Start, in some cases after seeding PlayerPrefs, and then enters
 * the finish. Records and rewards are written as the finish is entered, but the complete screen
 * comes about two seconds later, so a test must wait for it before clicking its buttons. Stunt
 * levels and mega ramps keep their records under separate keys.
 */
#include "StuntsFixture.h"
#include "missions/FinishPoint_Parkour.h"
#include "missions/StarAward.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "shell/MegaRampsEventsManager.h"
#include "shell/StuntsEventsManager.h"

using namespace platform;

namespace {

class FinishTest : public StuntsTest {
protected:
    // Boots only when there is no host yet, so a test can boot first, seed PlayerPrefs and then
    // call this, or call it repeatedly in a loop. A failed ASSERT in here leaves only this helper,
    // not the test that called it.
    void Start(bool mega, int level) {
        if (!host) Boot();
        ASSERT_TRUE(StartLevel(mega, level));
        ASSERT_TRUE(host->Click("EngineStart_Btn"));
    }
    // Lets the timer run until it shows mm:ss.
    bool RunTimerTo(const std::string& minutes, const std::string& seconds) {
        // Compares the shown texts, so both arguments need their leading zero. The longest wait
        // used, to 02:00, takes about 120 x 0.9 = 108 s of game time, within the limit of 200; on
        // a timeout the result is false.
        TimeManager* t = TimeManager::instance;
        return host->RunUntil([&] { return t->minuteTxt->text == minutes && t->secondTxt->text == seconds; },
                              200);
    }
    bool CompleteScreenShown(double seconds = 3) {
        return host->RunUntil([] { return mm()->MissionCompleteScreen->activeSelf(); }, seconds);
    }
};

TEST_F(FinishTest, StoredTimeAndStarsFollowTheShownMinutes) {
    struct Case {
        const char* minutes;
        const char* seconds;
        int stars;
    };
    // The stars follow the minute shown: 00:59 is still minute 0 and gives three, 01:30 gives two,
    // and 02:00 has just reached minute 2 and gives one. Each pass writes the same keys, so a
    // later, slower run has to replace the earlier record.
    for (Case c : {Case{"00", "59", 3}, Case{"01", "30", 2}, Case{"02", "00", 1}}) {
        Start(false, 0);
        ASSERT_TRUE(RunTimerTo(c.minutes, c.seconds)) << c.minutes << ":" << c.seconds;
        EnterFinish();
        EXPECT_EQ(host->PrefString("StuntsLevel0"), std::string(c.minutes) + ":" + c.seconds);
        EXPECT_EQ(host->PrefInt("StarsLevel0"), c.stars);
        EXPECT_EQ(TimeManager::instance->starFx->shown(), c.stars);
    }
}

TEST_F(FinishTest, ADisplayedSecondIsNineTenthsOfASecond) {
    Start(false, 0);
    TimeManager* t = TimeManager::instance;
    double started = host->gameTime();
    // Ten shown seconds at 0.9 s each make the 9.0 expected below.
    ASSERT_TRUE(RunTimerTo("00", "10"));
    // Ten shown seconds take 9 s of game time, plus up to a frame for each.
    EXPECT_NEAR(host->gameTime() - started, 9.0, 10 * testing_support::GameHost::kFrame + 0.02);
    EXPECT_EQ(t->minuteCount, 0);
}

TEST_F(FinishTest, FinishPaysOpensTheNextLevelAndShowsTheScreenTwoSecondsLater) {
    Boot();
    // Written after Boot and before Start, which then skips its own boot. Level 4 with a stored
    // count of 4 is the newest open level, so finishing it raises the count to 5.
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 4);
    PlayerPrefs::SetInt("TotalCash", 100);
    PlayerPrefs::SetInt("TotalDiamond", 3);
    Start(false, 4);
    const int cash = course()->MissionCompleteReward_Cash, diamonds = course()->MissionCompleteReward_Diamond;
    // With a reward of zero the cash check below would pass even if nothing were paid.
    ASSERT_GT(cash, 0);
    EnterFinish();
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 5);
    EXPECT_EQ(host->PrefInt("TotalCash"), 100 + cash);
    EXPECT_EQ(host->PrefInt("TotalDiamond"), 3 + diamonds);
    EXPECT_EQ(mm()->Cash_Reward_Txt->text, std::to_string(cash));
    EXPECT_FALSE(TimeManager::instance->StartTimer);
    EXPECT_FALSE(host->IsActive("TimerUI"));
    EXPECT_FALSE(host->IsActive("PlayerControls"));
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
    host->StepSeconds(1.5);
    // Still hidden at 1.5 s and shown by 2.5 s: the two checks bracket the two-second delay.
    EXPECT_FALSE(mm()->MissionCompleteScreen->activeSelf());
    EXPECT_TRUE(car()->GetComponent<Rigidbody>()->isKinematic());
    ASSERT_TRUE(CompleteScreenShown(1.0));
    EXPECT_TRUE(mm()->VictoryEffects->activeSelf());

    // A second body of the car arriving: the finish has already run.
    GameObject* finish = Finish();
    Collider* body = car()->GetComponentInChildren<Collider>(true);
    ASSERT_NE(body, nullptr);
    // Calls the trigger handler directly with one of the car's colliders; the totals must stay as
    // the first arrival left them.
    finish->GetComponent<FinishPoint_Parkour>()->OnTriggerEnter(*body);
    EXPECT_EQ(host->PrefInt("TotalCash"), 100 + cash);
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 5);
}

TEST_F(FinishTest, ReplayingAnOldLevelPaysButUnlocksNothing) {
    Boot();
    PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 4);
    // A better time and more stars than the coming run will earn, so the checks show that the
    // latest run is stored, not the best. Level 2 lies below the stored count of 4, so there is
    // nothing to unlock.
    PlayerPrefs::SetString("StuntsLevel2", "00:05");
    PlayerPrefs::SetInt("StarsLevel2", 3);
    Start(false, 2);
    ASSERT_TRUE(RunTimerTo("01", "02"));
    EnterFinish();
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 4);
    // The record is replaced by the slower run.
    EXPECT_EQ(host->PrefString("StuntsLevel2"), "01:02");
    EXPECT_EQ(host->PrefInt("StarsLevel2"), 2);
    EXPECT_EQ(host->PrefInt("TotalCash"), course()->MissionCompleteReward_Cash);
}

TEST_F(FinishTest, MegaRampFinishKeepsItsOwnRecordAndLeavesTheStuntOneAlone) {
    Boot();
    // A stunt record under the stunt selection's number that an earlier build would overwrite.
    PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 0);
    // These values differ from what the mega-ramp run will store, three stars and 00:00, so
    // writing to the wrong key would show.
    PlayerPrefs::SetInt("StarsLevel0", 1);
    PlayerPrefs::SetString("StuntsLevel0", "02:30");
    PlayerPrefs::SetInt("TotalUnlockedMegaEvents_Stunts", 0);
    Start(true, 0);
    EnterFinish();
    EXPECT_EQ(host->PrefInt("MegaStarsLevel0"), 3);
    EXPECT_EQ(host->PrefString("MegaStuntsLevel0"), "00:00");
    EXPECT_EQ(host->PrefInt("StarsLevel0"), 1);
    EXPECT_EQ(host->PrefString("StuntsLevel0"), "02:30");
    EXPECT_EQ(host->PrefInt("TotalUnlockedMegaEvents_Stunts"), 1);
    // The default of 0 covers a key that was never written.
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts", 0), 0);

    // Home, then both grids: the record shows on the mega-ramp grid only.
    ASSERT_TRUE(CompleteScreenShown());
    ASSERT_TRUE(host->Click("CompleteHome_Btn"));
    ASSERT_TRUE(host->RunUntilScene("MainMenu", 20));
    host->StepFrames(2);
    ASSERT_TRUE(host->Click("Play_Btn"));
    ASSERT_TRUE(host->Click("MegaRampsMode_Btn"));
    host->StepFrames(1);
    ASSERT_NE(MegaRampsEventsManager::instance, nullptr);
    EXPECT_EQ(MegaRampsEventsManager::instance->missions[0].BestTime->text, "Best: 00:00");
    // Stars_Filled is indexed by the number of stars: 3 for this run, and 1 for the seeded stunt
    // record further down.
    EXPECT_EQ(MegaRampsEventsManager::instance->missions[0].Star->sprite,
              MegaRampsEventsManager::instance->Stars_Filled[3]);
    ASSERT_TRUE(host->Click("MegaRampsEventsPanelBack_Btn"));
    ASSERT_TRUE(host->Click("StuntsMode_Btn"));
    host->StepFrames(1);
    ASSERT_NE(StuntsEventsManager::instance, nullptr);
    EXPECT_EQ(StuntsEventsManager::instance->missions[0].BestTime->text, "Best: 02:30");
    EXPECT_EQ(StuntsEventsManager::instance->missions[0].Star->sprite,
              StuntsEventsManager::instance->Stars_Filled[1]);
}

TEST_F(FinishTest, WithoutTheTimerTheFinishIsLoggedAndGoesOn) {
    Start(false, 0);
    GameObject::Destroy(TimeManager::instance->gameObject());
    // Gives the destruction a frame to take effect; the finish must then find no timer.
    host->StepFrames(1);
    ASSERT_EQ(TimeManager::instance, nullptr);
    EnterFinish();
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "TimeManager instance not found at the finish"));
    // The unlock does not depend on the timer: the count still goes from 0 to 1.
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 1);
    EXPECT_TRUE(CompleteScreenShown());
}

TEST_F(FinishTest, EachBonusVideoAddsAHundredToTheLevelsCashAndTheWallet) {
    Start(false, 0);
    const int reward = course()->MissionCompleteReward_Cash;
    EnterFinish();
    ASSERT_TRUE(CompleteScreenShown());
    // Read after the level's own reward was paid, so the 200 below comes from the two bonuses
    // alone.
    const int balance = host->PrefInt("TotalCash");
    EXPECT_EQ(mm()->Cash_Reward_Txt->text, std::to_string(reward));
    EXPECT_EQ(mm()->Wallet_Txt->text, "Wallet: " + std::to_string(balance));
    // What a watched video's reward runs, twice.
    mm()->EnableReward();
    mm()->EnableReward();
    EXPECT_EQ(host->PrefInt("TotalCash"), balance + 200);
    EXPECT_EQ(mm()->Cash_Reward_Txt->text, std::to_string(reward + 200));
    EXPECT_EQ(mm()->Wallet_Txt->text, "Wallet: " + std::to_string(balance + 200));
}

TEST_F(FinishTest, HomeFromTheCompleteScreenGoesBackToTheMenu) {
    Start(false, 0);
    EnterFinish();
    ASSERT_TRUE(CompleteScreenShown());
    ASSERT_TRUE(host->Click("CompleteHome_Btn"));
    // Checked straight after the click, before any wait for the menu scene.
    EXPECT_FALSE(mm()->VictoryEffects->activeSelf());
    EXPECT_TRUE(host->RunUntilScene("MainMenu", 20));
}

}  // namespace
