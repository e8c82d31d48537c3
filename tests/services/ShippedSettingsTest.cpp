/*
 * Checks the settings that ship with the game and the data folder files that override them. Tests
 * write their files before building, then let the networks settle and look at the adverts, the log
 * and the watchdog. Because a build returns the live services object if there is one, a test that
 * wants a new boot first destroys `root` and steps a frame.
 */
#include <filesystem>

#include "ServicesFixture.h"
#include "platform/Quality.h"
#include "sdk/ads/MediationSdk.h"
#include "services/NativeBanner.h"

using namespace platform;
using namespace services_test;

namespace {

struct ShippedSettingsTest : ServicesFixture {};

TEST_F(ShippedSettingsTest, TheShippedSettingsServeEveryFormatAndStartTheWatchdog) {
    settings = LoadShippedServicesSettings();
    ASSERT_FALSE(settings.Max_RewardedAdUnitId.empty());
    WriteFile(DataPath("remote_config.json"), R"({"WontToShowAd": true})");
    BuildAndSettle();
    EXPECT_TRUE(sdk::ads::MediationSdk::IsInterstitialReady(settings.Max_InterstitialAdUnitId));
    EXPECT_TRUE(sdk::ads::MediationSdk::IsRewardedAdReady(settings.Max_RewardedAdUnitId));
    EXPECT_TRUE(ads().MaxBannerBool);
    EXPECT_TRUE(ads().MaxCustomBannerBool);
    EXPECT_TRUE(ads().adsLoaded);
    EXPECT_TRUE(BannerIn(sdk::ads::AdSlot::BottomCenter, kMediation));
    EXPECT_TRUE(NativeBanner::instance->nativeAdLoaded);
    EXPECT_TRUE(sdk::watchdog::Watchdog::IsRunning());
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    for (const auto& e : host.log().Entries()) {
        // Identifiers must not reach the log. An empty value would also fail here, since find()
        // reports an empty string at position 0 of every message, and front() needs at least one
        // native ID.
        for (const std::string& secret :
             {settings.MaxSdkKey, settings.attributionAppKey, settings.AdmobRewardedID,
              settings.Max_BannerAdUnitId, settings.NativeID.front()})
            EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
    }
    // The manager going away (the game closing) stops the watchdog thread with it.
    GameObject::Destroy(root);
    host.StepFrames(1);
    EXPECT_FALSE(sdk::watchdog::Watchdog::IsRunning());
}

TEST_F(ShippedSettingsTest, OneServicesObjectPerRunAndABootStartsTheNetworksAfresh) {
    BuildAndSettle();
    // Compares pointers: the second call must not create another object.
    EXPECT_EQ(BuildServicesObject(settings), root) << "a second build hands back the live object";
    ads().ShowInterstitial();
    ASSERT_TRUE(FullScreen());

    // The game closes with the advert still open; the next boot must not inherit it.
    GameObject::Destroy(root);
    host.StepFrames(1);
    ASSERT_EQ(AdManager::instance, nullptr);
    root = BuildServicesObject(settings);
    // Checked before any frame is stepped, so the build itself has to have cleared the old advert.
    EXPECT_FALSE(FullScreen());
    // The networks start again from nothing and need time to load before an advert can show.
    host.StepSeconds(2);
    ads().ShowInterstitial();
    ASSERT_TRUE(FullScreen());
    EXPECT_EQ(FullScreen()->format, sdk::ads::AdFormat::Interstitial);
}

TEST_F(ShippedSettingsTest, ASettingsFileInTheDataFolderReplacesTheShippedOne) {
    // Names only two fields. The others are not filled in from the shipped file, which is why
    // MaxSdkKey is expected to be empty below.
    WriteFile(DataPath("services.json"), R"({"Max_RewardedAdUnitId": "mine", "NativeID": ["n1"]})");
    ServicesSettings s = LoadShippedServicesSettings();
    EXPECT_EQ(s.Max_RewardedAdUnitId, "mine");
    EXPECT_EQ(s.NativeID, std::vector<std::string>{"n1"});
    EXPECT_TRUE(s.MaxSdkKey.empty());

    // Unreadable JSON doesn't fall back to the shipped values either: the IDs stay empty and an
    // error is logged.
    WriteFile(DataPath("services.json"), "{ not json");
    s = LoadShippedServicesSettings();
    EXPECT_TRUE(s.Max_RewardedAdUnitId.empty());
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Services settings file ignored"));
}

TEST_F(ShippedSettingsTest, TheShippedRemoteAnswerSpacesInterstitialsNinetySecondsAndTurnsAppOpenOff) {
    struct Case {
        const char* remote;  // the data folder's answer; null: none
        double cooldown;
        bool appOpen;
    };
    const Case cases[] = {
        {nullptr, 90, false},
        // A value the data folder sets still wins; the ones it leaves out keep the shipped answer.
        {R"({"DelayTime": 30})", 30, false},
        {R"({"AppOpen": true})", 90, true},
    };
    // Each pass is a separate boot. On the first one `root` is still null, so there is nothing to
    // destroy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote ? c.remote : "no file");
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        std::filesystem::remove(DataPath("remote_config.json"));
        // The cached answer has to go as well, or the 30 s of the second case could carry over
        // into the third. Removing a file that doesn't exist is harmless.
        std::filesystem::remove(DataPath("remote_config.cache.json"));
        if (c.remote) WriteFile(DataPath("remote_config.json"), c.remote);
        // Takes only the shipped remote answer; the ad unit IDs remain the fixture's.
        settings.remoteConfigShippedFile = LoadShippedServicesSettings().remoteConfigShippedFile;
        BuildAndSettle();
        EXPECT_EQ(ads().appOpen, c.appOpen);
        ads().ShowInterstitial();
        ASSERT_TRUE(FullScreen());
        CloseAd();
        // With a cooldown of 90 this stops about 89 s after the close, where a show must be
        // refused. The 1.2 s step further down brings it to just over 90 s, where it must succeed.
        Step(c.cooldown - 1);
        ads().ShowInterstitial();
        EXPECT_FALSE(FullScreen()) << "1 s before the cooldown ends";
        Step(1.2);
        ads().ShowInterstitial();
        EXPECT_TRUE(FullScreen()) << "after the cooldown";
        // Leaves no advert open for the next pass.
        CloseAd();
    }
}

}  // namespace
