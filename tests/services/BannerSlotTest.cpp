/*
 * Exercises the bottom banner slot, the loading-screen rectangle and the ids used to fill them.
 * Fill rates per network and format decide which loads succeed, the scene is built and left to
 * settle, and the house-ad state then tells what is on screen. The slot prefers mediation, then
 * the direct banner, then the native panel. Loads fail half a second after they start, so the
 * retry tests count their waits from that moment and not from the build.
 */
#include "ServicesFixture.h"
#include "services/AdmobBanner.h"
#include "services/AdmobBannerCustom.h"
#include "services/NativeBanner.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::ads::AdFormat;
using sdk::ads::AdSlot;

struct BannerSlotTest : ServicesFixture {
    BannerSlotTest() {
        // Native adverts stay on, so the panel can be chosen.
        WriteFile(DataPath("remote_config.json"), R"({"WontToShowAd": true})");
    }
    // Changes one format only and leaves the network's others alone. The value stays for later
    // passes of a loop and is read when the scene is built, so call it before Build.
    void SetFill(const char* network, const char* format, double fill) {
        networks[network]["formatFillRate"][format] = fill;
    }
    // A panel that does not exist counts as not shown.
    bool PanelShown() { return ads().NativeADPenal && ads().NativeADPenal->activeSelf(); }
};

TEST_F(BannerSlotTest, TheSlotTakesTheFirstLoadedOfMediationDirectNative) {
    struct Case {
        const char* name;
        double mediation, direct, native;
        const char* bannerNetwork;  // nullptr: no banner in the slot
        bool panel;
    };
    const Case cases[] = {
        {"all loaded", 1, 1, 1, kMediation, false},
        {"direct and native", 0, 1, 1, kDirect, false},
        {"native only", 0, 0, 1, nullptr, true},
        {"nothing", 0, 0, 0, nullptr, false},
    };
    // Each pass starts from fresh SDKs and a new root; a banner left by the previous case would
    // otherwise be counted in the slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        SetFill("mediation", "Banner", c.mediation);
        SetFill("direct", "Banner", c.direct);
        SetFill("direct", "Native", c.native);
        BuildAndSettle();
        const auto banners = sdk::ads::HouseAds::State().banners;
        int inSlot = 0;
        // Adds one for each banner visible in the state with this slot, whichever network owns it,
        // so two networks showing at once would give 2.
        for (auto& b : banners) inSlot += b.slot == AdSlot::BottomCenter;
        EXPECT_EQ(inSlot, c.bannerNetwork ? 1 : 0) << "one advert at most in the bottom slot";
        if (c.bannerNetwork) {
            EXPECT_TRUE(BannerIn(AdSlot::BottomCenter, c.bannerNetwork));
        }
        EXPECT_EQ(PanelShown(), c.panel);
    }
}

TEST_F(BannerSlotTest, FlagsAreLoggedAndAMissingDirectViewFallsToTheNativePanel) {
    SetFill("mediation", "Banner", 0);
    SetFill("direct", "Banner", 0);
    BuildAndSettle();
    // The view is removed while the call below still says the direct banner is loaded. The flags
    // stand for mediation, direct and native in that order, so the direct branch is chosen but has
    // nothing to show.
    ads().admobBanner->DestroyAd();
    host.log().Clear();
    ads().BannerShow(false, true, true);
    EXPECT_TRUE(host.log().Contains("False_True_True"));
    EXPECT_FALSE(host.log().Contains("here in admob"));
    EXPECT_TRUE(PanelShown());

    // Hidden by hand, so that the next call with all flags false would be caught if it opened the
    // panel again.
    ads().NativeADPenal->SetActive(false);
    ads().BannerShow(false, false, false);
    EXPECT_FALSE(PanelShown()) << "nothing loaded changes nothing";
}

TEST_F(BannerSlotTest, AFailedDirectBannerIsHiddenAndRetriedAfter40Seconds) {
    SetFill("mediation", "Banner", 0);
    SetFill("direct", "Banner", 0);
    // The rectangle fails too, which lets one timeline check that both formats keep their own
    // retry delay.
    SetFill("direct", "MRec", 0);
    Build();
    Step(1);  // the first loads fail half a second in
    EXPECT_FALSE(ads().admobBanner->bool_Loaded);
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Banner view failed to load an ad with error : "));
    EXPECT_FALSE(BannerIn(AdSlot::BottomCenter));
    const int banners = sdk::ads::DirectAds::LoadCount(AdFormat::Banner);
    const int mrecs = sdk::ads::DirectAds::LoadCount(AdFormat::MRec);
    // Reaches 39.5 s after the build. The failure came at about 0.5 s, so the banner retry is due
    // at 40.5 s and must not have happened yet.
    Step(38.5);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::Banner), banners);
    Step(1.2);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::Banner), banners + 1);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::MRec), mrecs);
    // Now at about 60.7 s, just past the rectangle's retry at 60.5 s.
    Step(20);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::MRec), mrecs + 1)
        << "the rectangle retries after 60 s";
}

TEST_F(BannerSlotTest, LoadingScreenRectanglePrefersMediationAndHidesBothNetworks) {
    struct Case {
        const char* name;
        double mediation;
        const char* network;
    };
    for (const Case& c : {Case{"mediation", 1, kMediation}, Case{"direct", 0, kDirect}}) {
        SCOPED_TRACE(c.name);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        // Only mediation's fill changes; the direct rectangle is available in both passes. The
        // first therefore proves the preference and the second the fallback.
        SetFill("mediation", "MRec", c.mediation);
        BuildAndSettle();
        EXPECT_FALSE(BannerIn(AdSlot::TopLeft)) << "loaded hidden";
        ads().CustomBannerShow();
        EXPECT_TRUE(BannerIn(AdSlot::TopLeft, c.network));
        ads().HideCustomBanner();
        EXPECT_FALSE(BannerIn(AdSlot::TopLeft));
        EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Hide Custom Banner"));
        // Hiding also withdraws the permission to show, whichever network had supplied the
        // rectangle.
        EXPECT_FALSE(ads().admobBannerCustom->canShowCustomBanner);
    }
}

TEST_F(BannerSlotTest, TestModeSendsEveryDirectRequestToTheTestUnits) {
    // The rectangle has no test id of its own and uses the banner's. Mediation ids are not
    // replaced in this mode, as the last check shows.
    settings.adsType = AdsType::TestAds;
    settings.testBannerUnit = "test-banner";
    settings.testInterstitialUnit = "test-inter";
    settings.testRewardedUnit = "test-rewarded";
    settings.testAppOpenUnit = "test-appopen";
    settings.testNativeUnit = "test-native";
    BuildAndSettle();
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::Banner), "test-banner");
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::MRec), "test-banner");
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::Interstitial), "test-inter");
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::Rewarded), "test-rewarded");
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::AppOpen), "test-appopen");
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::Native), "test-native");
    EXPECT_EQ(ads().Max_BannerAdUnitId, "max-banner");
}

TEST_F(BannerSlotTest, UnitIdsAreTrimmedAndNeverLogged) {
    // Leading spaces and the trailing tab must be gone by the time the id reaches the network.
    settings.AdmobBannerID = "  direct-banner\t";
    BuildAndSettle();
    EXPECT_EQ(sdk::ads::DirectAds::LastUnit(AdFormat::Banner), "direct-banner");
    for (const auto& e : host.log().Entries()) {
        // These literals have to match the configured ids and keys; after a change in the settings
        // a stale entry would match nothing and the check would pass without testing anything.
        for (const char* secret :
             {"direct-banner", "max-banner", "max-inter", "test-sdk-key", "0123456789abcdef"})
            EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
    }
}

}  // namespace
