/*
 * Covers the life of the native advert: request, render, impression, refresh and close. Tests that
 * need the panel on screen empty both banner networks, because the panel gets the slot only when
 * no banner loads. An impression or a failure schedules the next request, and at most one may be
 * pending. The direct SDK's load count is the main evidence, so most checks take a count, advance
 * time and compare.
 */
#include "ServicesFixture.h"
#include "platform/UI.h"
#include "services/NativeBanner.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::ads::AdFormat;
using sdk::ads::DirectAds;

struct NativeBannerTest : ServicesFixture {
    NativeBannerTest() {
        // Three different ids, so the rotation and its wrap can be told apart.
        settings.NativeID = {"native-a", "native-b", "native-c"};
        // Keep the panel out of the slot unless a test wants it: banners fill first.
        WriteRemote(R"({"WontToShowAd": true, "RefreshTime": 12})");
    }
    void WriteRemote(const std::string& text) { WriteFile(DataPath("remote_config.json"), text); }
    // Valid only after Build has created the component.
    NativeBanner& native() { return *NativeBanner::instance; }
    int Requests() const { return DirectAds::LoadCount(AdFormat::Native); }
};

TEST_F(NativeBannerTest, RequestsRotateOverTheUnitList) {
    BuildAndSettle();
    // Start-up has already used the first unit. The four manual requests then take b, c, a and b,
    // wrapping after the third id.
    std::vector<std::string> units{DirectAds::LastUnit(AdFormat::Native)};
    for (int i = 0; i < 4; ++i) {
        native().RequestNativeAd();
        units.push_back(DirectAds::LastUnit(AdFormat::Native));
    }
    EXPECT_EQ(units, (std::vector<std::string>{"native-a", "native-b", "native-c", "native-a", "native-b"}));
}

TEST_F(NativeBannerTest, ALoadedAdvertIsRenderedAndCountedOnceOnScreen) {
    networks["mediation"]["formatFillRate"]["Banner"] = 0;
    networks["direct"]["formatFillRate"]["Banner"] = 0;
    Build();
    Step(1);  // loaded and on screen half a second in
    ASSERT_TRUE(native().nativeAdLoaded);
    ASSERT_TRUE(native().HeadLine);
    EXPECT_EQ(native().HeadLine->text, native().nativeAd->GetHeadlineText());
    EXPECT_FALSE(native().CallToActionTxt->text.empty());
    // Both levels are needed: an icon sprite without a texture would show nothing.
    EXPECT_TRUE(native().Icon->sprite && native().Icon->sprite->texture);
    EXPECT_TRUE(ads().NativeADPenal->activeSelf());
    auto events = ReadJsonLines(sdk::analytics::AnalyticsSdk::OutputFile());
    int impressions = 0;
    // Adds one per matching line, so an impression reported twice gives 2.
    for (auto& e : events) impressions += e["event"] == "ADS_Native_Banner_impr";
    EXPECT_EQ(impressions, 1);

    // The impression schedules the refresh after RefreshTime (12 s).
    const int before = Requests();
    // The impression came at about 0.5 s, so the refresh is due at about 12.5 s. This step ends at
    // 11.5 s and the next at 13 s.
    Step(10.5);
    EXPECT_EQ(Requests(), before);
    Step(1.5);
    EXPECT_EQ(Requests(), before + 1);
}

TEST_F(NativeBannerTest, AnImpressionAndAFailureTogetherScheduleOneRequest) {
    networks["mediation"]["formatFillRate"]["Banner"] = 0;
    networks["direct"]["formatFillRate"]["Banner"] = 0;
    BuildAndSettle();  // loaded, shown, impression counted: one request pending
    sdk::ads::NetworkBehaviour failing;
    failing.loadLatency = 0.5;
    failing.formatFillRate["Native"] = 0;
    // Applied after the first advert has loaded, so only later requests fail.
    DirectAds::Configure(failing, 7);
    native().RequestNativeAd();  // fails while the refresh is pending
    Step(1);
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Native ad failed to load: "));
    EXPECT_TRUE(native().nativeAdLoaded) << "a failure keeps the previous value";
    // The manual request is already in this count. If its failure had started a second schedule
    // beside the pending refresh, more than two requests would follow.
    const int before = Requests();
    Step(30);
    EXPECT_EQ(Requests(), before + 2) << "the pending refresh, then one retry after its failure";
}

TEST_F(NativeBannerTest, SwitchedOffByRemoteConfigTheNextRequestOnlyClearsTheFlag) {
    // Replaces the constructor's file before Build, since the component starts fetching as soon as
    // the scene runs.
    WriteRemote(R"({"WontToShowAd": false})");
    Build();
    host.StepFrames(1);
    EXPECT_EQ(Requests(), 1) << "before the remote answer native adverts are on";
    Step(2);
    EXPECT_FALSE(native().WontToShowAd);
    // Forced to true so that the clearing by the next request is visible whatever the first load
    // did.
    native().nativeAdLoaded = true;
    native().RequestNativeAd();
    EXPECT_FALSE(native().nativeAdLoaded);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(NativeBannerTest, AnEmptyUnitListLogsOnceAndSchedulesNothing) {
    settings.NativeID.clear();
    BuildAndSettle();
    native().nativeAdLoaded = true;
    // Repeated so that the single log line proves the message is not written per request. Start-up
    // made its own attempt too, and it is part of that one line.
    native().RequestNativeAd();
    native().RequestNativeAd();
    EXPECT_FALSE(native().nativeAdLoaded);
    EXPECT_EQ(host.log().Count("no native unit ids"), 1);
    EXPECT_EQ(Requests(), 0);
    // No timer may remain: with no ids, a scheduled retry could never succeed.
    EXPECT_FALSE(native().IsInvoking());
}

TEST_F(NativeBannerTest, ClosingThePanelHidesItAndAsksForTheNextAdvert) {
    networks["mediation"]["formatFillRate"]["Banner"] = 0;
    networks["direct"]["formatFillRate"]["Banner"] = 0;
    BuildAndSettle();
    ASSERT_TRUE(ads().NativeADPenal->activeSelf());
    const int before = Requests();
    // The path follows the object names in the scene, so renaming any of them breaks this test.
    ASSERT_TRUE(host.Click("AdManager/AdCanvas/NativeADPenal/NativeClose"));
    EXPECT_FALSE(ads().NativeADPenal->activeSelf());
    // No time passes between click and check, so the request must be made inside the click
    // handler.
    EXPECT_EQ(Requests(), before + 1);
}

}  // namespace
