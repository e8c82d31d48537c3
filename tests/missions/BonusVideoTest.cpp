
/*
 * Plays a stunt level to its complete screen and checks what the bonus button pays for watched
 * videos. FinishWithAds must run first: it boots the game, sets up the rewarded videos and
 * finishes the level, and WatchBonusVideo then relies on the open screen and a loaded video.
 */
#include "StuntsFixture.h"
#include "platform/Toast.h"
#include "sdk/ads/HouseAds.h"
#include "services/AdManager.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// The complete screen's bonus button on the game's ad services, over local test networks.
class BonusVideoTest : public StuntsTest {
protected:
    void SetUp() override {
        StuntsTest::SetUp();
        testing_support::ResetServiceSdks();
    }
    void TearDown() override {
        StuntsTest::TearDown();
        testing_support::FinishServiceSdks();
    }
    void FinishWithAds(double rewardedFill) {
        Boot();
        testing_support::ServeTestRewardedVideos(*host, rewardedFill);
        ASSERT_NE(AdManager::instance, nullptr);
        ASSERT_TRUE(StartLevel(false, 0));
        EnterFinish();
        ASSERT_TRUE(host->RunUntil([] { return mm()->MissionCompleteScreen->activeSelf(); }, 3));
    }
    // Presses the bonus button and watches the video to its end.
    void WatchBonusVideo() {
        ASSERT_TRUE(host->Click("Bonus_Btn"));
        ASSERT_TRUE(sdk::ads::HouseAds::IsFullScreenShowing());
        host->StepSeconds(6);
        // The video may already have closed during the six seconds, so it is closed here only if
        // it is still showing.
        if (sdk::ads::HouseAds::IsFullScreenShowing()) {
            ASSERT_TRUE(sdk::ads::HouseAds::CloseFullScreen());
        }
        host->StepSeconds(2);  // the next video loads
    }
};

TEST_F(BonusVideoTest, EveryWatchedVideoPaysAHundredAndCashCountsWhatTheLevelPaid) {
    FinishWithAds(1.0);
    // Read with the complete screen already open, so the videos are measured against this balance.
    // The screen's reward text is a separate sum: two videos add 200 to both.
    const int balance = host->PrefInt("TotalCash");
    const int reward = std::stoi(mm()->Cash_Reward_Txt->text);
    WatchBonusVideo();
    EXPECT_EQ(host->PrefInt("TotalCash"), balance + 100);
    WatchBonusVideo();
    EXPECT_EQ(host->PrefInt("TotalCash"), balance + 200);
    EXPECT_EQ(mm()->Cash_Reward_Txt->text, std::to_string(reward + 200));
    EXPECT_EQ(mm()->Wallet_Txt->text, "Wallet: " + std::to_string(balance + 200));
}

}  // namespace
