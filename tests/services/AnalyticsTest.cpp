/*
 * Checks analytics by building the whole service scene, calling the manager and reading back the
 * JSON lines the fake SDK and the engine's own analytics write to disk. Files are the only link
 * between a call and its check, so fill rates are set before the build to keep advert events out
 * of the count or to let exactly one source in. The last test replaces the scene once per
 * dependency status and waits for the worker before it looks at the component.
 */
#include "ServicesFixture.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseAnalytics.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::analytics::AnalyticsSdk;

struct AnalyticsTest : ServicesFixture {
    // Returns names in file order, one per line written, so comparing the whole vector also
    // catches a missing, extra or reordered event.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : ReadJsonLines(AnalyticsSdk::OutputFile())) out.push_back(e["event"]);
        return out;
    }
};

TEST_F(AnalyticsTest, EventNamesAreWrittenExactlyAsTheBackEndExpects) {
    networks["mediation"]["fillRate"] = 0;  // no advert revenue in the file
    networks["direct"]["fillRate"] = 0;
    Build();
    host.StepFrames(2);
    ASSERT_TRUE(AnalyticsManager::instance);
    AnalyticsManager& a = *AnalyticsManager::instance;
    struct Case {
        std::function<void()> call;
        const char* event;
    };
    // The names are compared character for character: Levels("StartParkingLevel,", 3) keeps the
    // caller's comma and adds an underscore and the number, while SendCustomMessage passes its
    // text through without a prefix.
    const Case cases[] = {
        {[&] { a.GamePlay("Home"); }, "Andoid_GamePlay_Home"},
        {[&] { a.MainMenu("StuntsMode"); }, "Android_MainMenu_StuntsMode"},
        {[&] { a.Garage("SelectVehicle"); }, "Android_Garage_SelectVehicle"},
        {[&] { a.Levels("StartParkingLevel,", 3); }, "Andoid_StartParkingLevel,_3"},
        {[&] { a.Levels("SelectStuntsLevel,", 12); }, "Andoid_SelectStuntsLevel,_12"},
        {[&] { a.ADS("Native_Banner_impr"); }, "ADS_Native_Banner_impr"},
        {[&] { a.SendCustomMessage("anything_at_all"); }, "anything_at_all"},
        {[&] { a.test("probe"); }, "probe1"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.call();
        expected.push_back(c.event);
    }
    EXPECT_EQ(EventNames(), expected);
    for (auto& e : ReadJsonLines(AnalyticsSdk::OutputFile())) EXPECT_TRUE(e["params"].empty());

    // Goes to a different file, with name and number joined without a separator: "LevelDone" and 4
    // give "LevelDone4". The SDK file must keep its eight lines afterwards.
    a.FCAnalyticsEvent("LevelDone", 4);
    auto engineEvents = ReadJsonLines(DataPath(sdk::analytics::EngineAnalytics::kFileName));
    ASSERT_EQ(engineEvents.size(), 1u);
    EXPECT_EQ(engineEvents[0]["event"], "LevelDone4");
    EXPECT_EQ(EventNames().size(), expected.size()) << "the engine's own service, not the SDK";
}

TEST_F(AnalyticsTest, MediationRevenueIsLoggedAsAdImpressionWithItsSixParameters) {
    networks["mediation"]["revenuePerImpression"] = 0.0125;
    // With the direct network empty, the paid impression can come only from mediation.
    networks["direct"]["fillRate"] = 0;
    BuildAndSettle();
    ads().BannerShow(true, false, false);
    host.StepFrames(2);
    // The ordered reader is needed because the key order is checked below; plain nlohmann::json
    // would sort the keys by name.
    auto events = ReadOrderedJsonLines(AnalyticsSdk::OutputFile());
    // Points into events, so that vector has to outlive it. If several lines match, the last one
    // is kept.
    const nlohmann::ordered_json* impression = nullptr;
    for (auto& e : events)
        if (e["event"] == "ad_impression") impression = &e;
    ASSERT_TRUE(impression);
    const auto& p = (*impression)["params"];
    std::vector<std::string> keys;
    for (auto& [k, v] : p.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                              "value", "currency"}));
    EXPECT_EQ(p["ad_platform"], "AppLovin");
    EXPECT_EQ(p["ad_source"], kMediation);
    EXPECT_EQ(p["ad_unit_name"], settings.Max_BannerAdUnitId);
    EXPECT_EQ(p["ad_format"], "BANNER");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
    EXPECT_EQ(p["currency"], "USD");
}

TEST_F(AnalyticsTest, DependencyCheckRunsOnAWorkerAndOnlyStoresOrLogs) {
    for (auto status : {sdk::analytics::DependencyStatus::Available,
                        sdk::analytics::DependencyStatus::UnavailableMissing}) {
        SCOPED_TRACE(sdk::analytics::StatusName(status));
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        host.log().Clear();
        // Set before Build so that the check started by the new scene sees this status.
        AnalyticsSdk::SetDependencyStatus(status);
        Build();
        host.StepFrames(1);
        // The result is produced on another thread; reading the flags without this wait would make
        // the outcome depend on timing.
        AnalyticsSdk::WaitForWorkers();
        auto* fa = root->GetComponent<FirebaseAnalytics>();
        ASSERT_TRUE(fa);
        EXPECT_TRUE(fa->checkDone());
        const bool ok = status == sdk::analytics::DependencyStatus::Available;
        EXPECT_EQ(fa->appReady(), ok);
        // The log was cleared before this pass, so an error found here belongs to the current
        // status. The Available pass must not log one.
        EXPECT_EQ(host.log().Contains(LogLevel::Error, "UnavailableMissing"), !ok);
    }
}

}  // namespace
