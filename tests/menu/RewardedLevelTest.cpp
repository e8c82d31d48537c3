#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "platform/PlayerPrefs.h"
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
        watchdog::Watchdog::Reset();
        analytics::AnalyticsSdk::WaitForWorkers();
        testing_support::ResetServiceSdks();
    }
    // Starts the menu with U = 3 and the services object on networks that fill rewarded videos or not.
    void StartWithAds(double rewardedFill) {
        Launch();
        PlayerPrefs::SetInt("TotalUnlockedEvents_Stunts", 3);
        PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 1);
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
        ReturnToMenu();
        ASSERT_TRUE(host->Click("Play_Btn"));
        ASSERT_TRUE(host->Click("StuntsMode_Btn"));
        host->StepFrames(1);
    }
};

TEST_F(RewardedLevelTest, AWatchedVideoPlaysTheLockedLevelOnce) {
    StartWithAds(1.0);
    ASSERT_TRUE(host->Click("StuntVideoBtn_7"));
    ASSERT_TRUE(ads::HouseAds::State().fullScreen.has_value());
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 1);  // nothing before the reward is earned
    host->StepSeconds(6);
    if (ads::HouseAds::IsFullScreenShowing()) {
        ASSERT_TRUE(ads::HouseAds::CloseFullScreen());
        host->StepFrames(2);
    }
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 7);
    ASSERT_TRUE(host->RunUntilScene("Gameplay_Stunts", 15));
    EXPECT_EQ(host->PrefInt("TotalUnlockedEvents_Stunts"), 3);
}

TEST_F(RewardedLevelTest, NoVideoShowsTheToastAndChangesNothing) {
    StartWithAds(0.0);
    ASSERT_TRUE(host->Click("StuntVideoBtn_7"));
    EXPECT_FALSE(ads::HouseAds::IsFullScreenShowing());
    auto toast = Toast::Current();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->text, "Ad Is Not Available");
    host->StepSeconds(2);
    EXPECT_EQ(host->PrefInt("CurrentSelectedStuntEvent"), 1);
    EXPECT_EQ(host->scene(), "MainMenu");
}

}  // namespace
