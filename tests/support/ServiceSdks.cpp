#include "support/ServiceSdks.h"

#include "platform/ads/DirectAds.h"
#include "platform/ads/HouseAds.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/watchdog/Watchdog.h"

namespace testing_support {

void ResetServiceSdks() {
    using namespace platform;
    sdk::MainLoopQueue::Clear();
    ads::MediationSdk::Reset();
    ads::DirectAds::Reset();
    ads::HouseAds::Reset();
    analytics::AnalyticsSdk::Reset();
    attribution::AttributionSdk::Reset();
    remoteconfig::RemoteConfigService::Reset();
    watchdog::Watchdog::Reset();
}

void FinishServiceSdks() {
    platform::watchdog::Watchdog::Reset();
    platform::analytics::AnalyticsSdk::WaitForWorkers();
    ResetServiceSdks();
}

}  // namespace testing_support

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdNetworkSettings.h"
#include "services/ServicesObject.h"
#include "support/GameHost.h"

namespace testing_support {

void ServeTestRewardedVideos(GameHost& host, double rewardedFill) {
    nlohmann::json network = {{"loadLatency", 0.5},
                              {"initLatency", 0.1},
                              {"rewardedSeconds", 5.0},
                              {"formatFillRate", {{"Rewarded", rewardedFill}, {"Interstitial", 0.0}}}};
    std::ofstream(host.dataDir() + "/" + platform::ads::AdNetworkSettings::kFileName)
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
    host.StepSeconds(2);
}

}  // namespace testing_support
