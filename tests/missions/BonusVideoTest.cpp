#include <fstream>
#include <nlohmann/json.hpp>

#include "StuntsFixture.h"
#include "platform/Toast.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/DirectAds.h"
#include "platform/ads/HouseAds.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/watchdog/Watchdog.h"
#include "services/AdManager.h"
#include "services/ServicesObject.h"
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
        watchdog::Watchdog::Reset();
        analytics::AnalyticsSdk::WaitForWorkers();
        testing_support::ResetServiceSdks();
    }
    void FinishWithAds(double rewardedFill) {
        Boot();
        nlohmann::json network = {{"loadLatency", 0.5},
                                  {"initLatency", 0.1},
                                  {"rewardedSeconds", 5.0},
                                  {"formatFillRate", {{"Rewarded", rewardedFill}, {"Interstitial", 0.0}}}};
        std::ofstream(host->dataDir() + "/" + ads::AdNetworkSettings::kFileName)
            << nlohmann::json{{"seed", 3}, {"mediation", network}, {"direct", network}}.dump();
        ServicesSettings s;
        s.MaxSdkKey = "test-sdk-key";
        s.Max_InterstitialAdUnitId = "max-inter";
        s.Max_RewardedAdUnitId = "max-rewarded";
        s.Max_BannerAdUnitId = "max-banner";
        s.Max_CustomBannerAdUnitId = "max-mrec";
        s.AdmobInterstitialID = "direct-inter";
        s.AdmobRewardedID = "direct-rewarded";
        s.AdmobBannerID = "direct-banner";
        s.attributionAppKey = "0123456789abcdef";
        BuildServicesObject(s);
        host->StepSeconds(2);  // networks started, first loads answered
        ASSERT_NE(AdManager::instance, nullptr);
        ASSERT_TRUE(StartLevel(false, 0));
        EnterFinish();
        ASSERT_TRUE(host->RunUntil([] { return mm()->MissionCompleteScreen->activeSelf(); }, 3));
    }
    // Presses the bonus button and watches the video to its end.
    void WatchBonusVideo() {
        ASSERT_TRUE(host->Click("Bonus_Btn"));
        ASSERT_TRUE(ads::HouseAds::IsFullScreenShowing());
        host->StepSeconds(6);
        if (ads::HouseAds::IsFullScreenShowing()) {
            ASSERT_TRUE(ads::HouseAds::CloseFullScreen());
        }
        host->StepSeconds(2);  // the next video loads
    }
};

TEST_F(BonusVideoTest, EveryWatchedVideoPaysAHundredAndTheLabelShowsTheBalance) {
    FinishWithAds(1.0);
    const int balance = host->PrefInt("TotalCash");
    WatchBonusVideo();
    EXPECT_EQ(host->PrefInt("TotalCash"), balance + 100);
    WatchBonusVideo();
    EXPECT_EQ(host->PrefInt("TotalCash"), balance + 200);
    EXPECT_EQ(mm()->Cash_Reward_Txt->text, std::to_string(balance + 200));
}

}  // namespace
