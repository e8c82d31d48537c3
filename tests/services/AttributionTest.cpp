/*
 * Follows paid impressions into the attribution SDK's output file, first by calling the reporter
 * directly and then through real adverts of the direct network. Mediation is kept empty
 * throughout, so its revenue never mixes with the records being counted. The remaining checks
 * cover what must stay out: the app key in the file or the log, and an impression when the
 * reporter component is gone.
 */
#include "ServicesFixture.h"
#include "services/UIManagerScript.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::attribution::AttributionSdk;

struct AttributionTest : ServicesFixture {
    std::vector<nlohmann::json> Records() const { return ReadJsonLines(AttributionSdk::OutputFile()); }
};

TEST_F(AttributionTest, ImpressionRecordCarriesTypeAndIntegerEcpm) {
    // No network may fill here, since a banner shown during start-up would add a record of its own
    // and break the one-to-one match with the cases.
    networks["mediation"]["fillRate"] = 0;
    networks["direct"]["fillRate"] = 0;
    BuildAndSettle(0.5);
    ASSERT_TRUE(UIManagerScript::instance);
    struct Case {
        int64_t micros;
        const char* label;
        int type;
        double ecpm;
    };
    // Micros are divided by 1000 and the fraction is dropped, not rounded: 999 gives 0, 1500 gives
    // 1 and 2999 gives 2. MREC and Leader share type 8, and a label with no type of its own, such
    // as Splash, gets 0.
    const Case cases[] = {
        {999, "Banner", 5, 0},  {1500, "Inter", 3, 1},        {2999, "MREC", 8, 2},
        {1000, "Leader", 8, 1}, {250000, "Rewarded", 4, 250}, {5000, "Splash", 0, 5},
    };
    for (const Case& c : cases) UIManagerScript::instance->trackAdImpressionAdmob({c.micros, "EUR"}, c.label);
    auto records = Records();
    ASSERT_EQ(records.size(), std::size(cases));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        const auto& r = records[i];
        EXPECT_EQ(r["adType"], cases[i].type);
        EXPECT_DOUBLE_EQ(r["ecpm"].get<double>(), cases[i].ecpm);
        EXPECT_EQ(r["currency"], "EUR");
        EXPECT_EQ(r["adPlatform"], "Admob");
        EXPECT_EQ(r["mediationPlatform"], "none");
        EXPECT_EQ(r["adUnitId"], "");
        EXPECT_EQ(r["rendered"], true);
        EXPECT_EQ(r["customProperties"], (nlohmann::json{{"K1", "V1"}, {"K2", "V2"}, {"K3", 2}}));
    }
}

TEST_F(AttributionTest, DirectPaidEventsReachTheReporterAndTheKeyGoesNowhere) {
    networks["mediation"]["fillRate"] = 0;
    networks["direct"]["revenuePerImpression"] = 0.0015;  // 1500 micros
    BuildAndSettle();
    ads().ShowRewardedAd(nullptr, nullptr);
    host.StepFrames(2);
    ads().CustomBannerShow();
    host.StepFrames(2);
    std::vector<int> types;
    for (auto& r : Records()) {
        types.push_back(r["adType"]);
        EXPECT_DOUBLE_EQ(r["ecpm"].get<double>(), 1);
    }
    // Records are in the order shown: the start-up banner comes first although the test never asks
    // for it. Each has 1500 micros, hence an ecpm of 1.
    EXPECT_EQ(types, (std::vector<int>{5, 4, 8})) << "the slot's banner, the video, the rectangle";
    EXPECT_TRUE(AttributionSdk::IsInitialized());
    EXPECT_TRUE(host.log().Contains("Attribution initialised with code 0"));

    // Searches the raw text rather than parsed fields, so the key is found wherever it might have
    // been written.
    std::ifstream in(AttributionSdk::OutputFile());
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find(settings.attributionAppKey), std::string::npos);
    for (const auto& e : host.log().Entries())
        EXPECT_EQ(e.message.find(settings.attributionAppKey), std::string::npos) << e.message;
}

TEST_F(AttributionTest, APaidEventWithNoReporterIsLoggedAndDropped) {
    networks["mediation"]["fillRate"] = 0;
    BuildAndSettle();
    // The start-up banner has already been reported, so the test compares with this count and not
    // with zero.
    const size_t before = Records().size();
    // Removes only the reporter component; the ad manager on the same root stays alive and still
    // shows the video.
    GameObject::Destroy(root->GetComponent<UIManagerScript>());
    host.StepFrames(1);
    EXPECT_EQ(UIManagerScript::instance, nullptr);
    ads().ShowRewardedAd(nullptr, nullptr);
    host.StepFrames(2);
    EXPECT_TRUE(
        host.log().Contains(LogLevel::Error, "Attribution reporter missing; Rewarded impression dropped"));
    EXPECT_EQ(Records().size(), before);
}

}  // namespace
