
#include "MenuFixture.h"
#include "platform/PlayerPrefs.h"
#include "sdk/ads/HouseAds.h"
#include "services/AdManager.h"
#include "shell/StuntsEventsManager.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// The stunt grid's watch-a-video buttons on the game's ad services, with local test networks whose
// rewarded fill the test chooses.
class RewardedLevelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        testing_support::ResetServiceSdks();
    }
    void TearDown() override {
        MenuTest::TearDown();
        testing_support::FinishServiceSdks();
    }
    // Starts the menu with U = 3 and the services object on networks that fill rewarded videos or not.
    void StartWithAds(double rewardedFill) {
        Launch();
        PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 3);
        PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 1);
        testing_support::ServeTestRewardedVideos(*host, rewardedFill);
        ASSERT_NE(AdManager::instance, nullptr);
        ReturnToMenu();
        ASSERT_TRUE(host->Click("Play_Btn"));
        ASSERT_TRUE(host->Click("StuntsMode_Btn"));
        host->StepFrames(1);
    }
};

TEST_F(RewardedLevelTest, AWatchedVideoPlaysTheLockedLevelOnce) {
    StartWithAds(1.0);
    ASSERT_TRUE(host->Click("StuntVideoBtn_7"));
    ASSERT_TRUE(sdk::ads::HouseAds::State().fullScreen.has_value());
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 1);  // nothing before the reward is earned
    host->StepSeconds(6);
    if (sdk::ads::HouseAds::IsFullScreenShowing()) {
        ASSERT_TRUE(sdk::ads::HouseAds::CloseFullScreen());
        host->StepFrames(2);
    }
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 7);
    ASSERT_TRUE(host->RunUntilScene("Gameplay_Stunts", 15));
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 3);
}

TEST_F(RewardedLevelTest, NoVideoShowsTheToastAndChangesNothing) {
    StartWithAds(0.0);
    ASSERT_TRUE(host->Click("StuntVideoBtn_7"));
    EXPECT_FALSE(sdk::ads::HouseAds::IsFullScreenShowing());
    auto toast = Toast::Current();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->text, "Ad Is Not Available");
    host->StepSeconds(2);
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 1);
    EXPECT_EQ(host->scene(), "MainMenu");
}

}  // namespace
