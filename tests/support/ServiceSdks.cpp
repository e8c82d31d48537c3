/*
 * Brings the process-wide service SDKs to a known state around a test and sets up local ad
 * networks for tests that play rewarded videos. The settings file has to be written before the
 * services object is built, and the host is stepped last so that the networks can answer.
 */
#include "support/ServiceSdks.h"

#include "sdk/MainLoopQueue.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "sdk/watchdog/Watchdog.h"

namespace testing_support {

void ResetServiceSdks() {
    using namespace platform;
    sdk::MainLoopQueue::Clear();
    sdk::ads::MediationSdk::Reset();
    sdk::ads::DirectAds::Reset();
    sdk::ads::HouseAds::Reset();
    sdk::analytics::AnalyticsSdk::Reset();
    sdk::attribution::AttributionSdk::Reset();
    sdk::remoteconfig::RemoteConfigService::Reset();
    sdk::watchdog::Watchdog::Reset();
}

void FinishServiceSdks() {
    sdk::watchdog::Watchdog::Reset();
    // Waiting comes before the analytics reset, so workers are not still busy while their state is
    // cleared.
    sdk::analytics::AnalyticsSdk::WaitForWorkers();
    ResetServiceSdks();
}

}  // namespace testing_support

#include <fstream>

#include <nlohmann/json.hpp>

#include "sdk/ads/AdNetworkSettings.h"
#include "services/ServicesObject.h"
#include "support/GameHost.h"

namespace testing_support {

void ServeTestRewardedVideos(GameHost& host, double rewardedFill) {
    // Each inner pair starts with a string, which makes the braces a JSON object and not an array.
    nlohmann::json network = {{"loadLatency", 0.5},
                              {"initLatency", 0.1},
                              {"rewardedSeconds", 5.0},
                              {"formatFillRate", {{"Rewarded", rewardedFill}, {"Interstitial", 0.0}}}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the services object is built.
    std::ofstream(host.dataDir() + "/" + sdk::ads::AdNetworkSettings::kFileName)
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
    // Two seconds are 120 frames, well past the 0.1 start and 0.5 load latencies set above.
    host.StepSeconds(2);
}

}  // namespace testing_support
