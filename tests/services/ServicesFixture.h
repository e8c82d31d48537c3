/*
 * Drives the services object on a headless engine against local test networks. A test adjusts
 * `settings` and `networks`, then Build() writes the networks to the data folder and creates the
 * object from the settings. After that the test steps the host to move time on, and reads the
 * outcome from the AdManager instance or from the shared HouseAds state. The SDK state is static,
 * so the fixture resets it before each test and stops the watchdog after it.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/MainLoopQueue.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "sdk/watchdog/Watchdog.h"
#include "services/AdManager.h"
#include "services/ServicesObject.h"
#include "support/GameHost.h"
#include "support/ServiceSdks.h"

namespace services_test {

inline void ResetSdks() {
    testing_support::ResetServiceSdks();
}

// Parses one JSON value per line and skips blank lines. A file that can't be opened gives an empty
// list, while a malformed line throws and so fails the test.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Keeps each object's keys in file order.
inline std::vector<nlohmann::ordered_json> ReadOrderedJsonLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// Replaces earlier content. The stream closes on return, so the next reader sees the whole text.
inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

// A headless engine with the kept services object built from test settings, on networks that answer
// after fixed latencies. Tests change `networks` (the behaviour file) and `settings` before Build().
struct ServicesFixture : ::testing::Test {
    // Declared first, so it is built before the other members and destroyed after them.
    testing_support::GameHost host{testing_support::GameHost::EngineOnly()};
    ServicesSettings settings;
    nlohmann::json networks;
    platform::GameObject* root = nullptr;

    ServicesFixture() {
        ResetSdks();
        settings.MaxSdkKey = "test-sdk-key";
        settings.Max_InterstitialAdUnitId = "max-inter";
        settings.Max_RewardedAdUnitId = "max-rewarded";
        settings.Max_BannerAdUnitId = "max-banner";
        settings.Max_CustomBannerAdUnitId = "max-mrec";
        settings.Max_AppOpenAdUnitID = "max-appopen";
        settings.AdmobAPPOpenID = "direct-appopen";
        settings.AdmobBannerID = "direct-banner";
        settings.AdmobCustomBannerID = "direct-mrec";
        settings.AdmobInterstitialID = "direct-inter";
        settings.AdmobRewardedID = "direct-rewarded";
        settings.NativeID = {"native-a"};
        settings.attributionAppKey = "0123456789abcdef";
        settings.adDelayInterTime = 10;
        settings.RefreshTime = 10;
        // Remote configuration answers with defaults unless a test writes the file.
        networks = {
            {"seed", 7},
            {"mediation", {{"loadLatency", 0.5}, {"initLatency", 0.1}, {"interstitialCloseDelay", 0}}},
            {"direct", {{"loadLatency", 0.5}, {"initLatency", 0.1}, {"interstitialCloseDelay", 0}}}};
    }

    // This body runs before the members are destroyed, so the host still exists while the watchdog
    // is reset and the workers are waited for.
    ~ServicesFixture() override {
        sdk::watchdog::Watchdog::Reset();
        sdk::analytics::AnalyticsSdk::WaitForWorkers();
    }

    std::string DataPath(const std::string& name) const { return host.dataDir() + "/" + name; }

    void Build() {
        // Written before the object is built; later changes to `networks` stay in memory unless
        // Build() runs again.
        WriteFile(DataPath(sdk::ads::AdNetworkSettings::kFileName), networks.dump());
        root = BuildServicesObject(settings);
    }
    // Builds and runs until both networks have started and their first loads answered.
    void BuildAndSettle(double seconds = 2.0) {
        // The default 2 s leaves room for the 0.1 start and 0.5 load latencies set above, 0.6
        // together. A test that raises them needs a longer wait.
        Build();
        host.StepSeconds(seconds);
    }
    // Dereferences without a check, so call it only while a manager is alive.
    AdManager& ads() { return *AdManager::instance; }
    void Step(double seconds) { host.StepSeconds(seconds); }

    std::optional<sdk::ads::FullScreenView> FullScreen() const {
        return sdk::ads::HouseAds::State().fullScreen;
    }
    // An empty `network` accepts a banner from either network in that slot.
    bool BannerIn(sdk::ads::AdSlot slot, const std::string& network = "") const {
        for (auto& b : sdk::ads::HouseAds::State().banners)
            if (b.slot == slot && (network.empty() || b.network == network)) return true;
        return false;
    }
    // Closes the full-screen advert and lets the close events arrive.
    void CloseAd() {
        // A failed ASSERT leaves only this helper: the frames below are skipped, but the calling
        // test carries on.
        ASSERT_TRUE(sdk::ads::HouseAds::CloseFullScreen());
        host.StepFrames(2);
    }
    void Background() { host.engine().SendApplicationPause(true); }
    void Foreground() { host.engine().SendApplicationPause(false); }
};

inline constexpr const char* kMediation = "LocalTestNetwork";
inline constexpr const char* kDirect = "LocalDirectNetwork";

}  // namespace services_test
