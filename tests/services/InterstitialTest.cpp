/*
 * Tests when interstitials load, when a request may show one and which network supplies it.
 * Closing an advert drives most of it: it starts the cooldown and loads the next advert, and a
 * failed mediation load schedules a retry with a growing delay. Play-time requests fall back from
 * mediation to the direct network, while menu requests put up a cover, wait 1.5 s and try their
 * own network only. Time moves only through Step, so the margins around each deadline are
 * deliberate.
 */
#include "ServicesFixture.h"
#include "platform/Engine.h"
#include "services/AdmobInterstitial.h"

using namespace platform;
using namespace services_test;

namespace {

using sdk::ads::AdFormat;
using sdk::ads::MediationSdk;

struct InterstitialTest : ServicesFixture {
    // Start times of the mediation loads, oldest first. Other formats share the same history and
    // are filtered out.
    std::vector<double> InterstitialLoadTimes() const {
        std::vector<double> out;
        for (auto& r : MediationSdk::LoadHistory())
            if (r.format == AdFormat::Interstitial) out.push_back(r.at);
        return out;
    }
    // Shows and closes one interstitial through the play-time request.
    void WatchOne(const char* expectedNetwork) {
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with its next step.
        ads().ShowInterstitial();
        auto shown = FullScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->network, expectedNetwork);
        CloseAd();
    }
    void WriteRemote(const nlohmann::json& j) { WriteFile(DataPath("remote_config.json"), j.dump()); }
};

TEST_F(InterstitialTest, FailedLoadsRetryWithDoublingDelaysCappedAt64AndResetOnSuccess) {
    networks["mediation"]["formatFillRate"]["Interstitial"] = 0;
    Build();
    Step(260);
    std::vector<double> t = InterstitialLoadTimes();
    ASSERT_GE(t.size(), 8u);
    const double latency = 0.5;
    // The gap between two load starts is the latency plus the delay, so starts fall at 0, 2.5, 7,
    // 15.5, 32, 64.5, 129 and 193.5 s. The 260 s above cover all the gaps listed, including the
    // second one at the cap.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(t[i + 1] - t[i] - latency, expected[i], 0.05) << "retry " << i + 1;
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Load failed: NoFill\nRetrying in 64s..."));
    EXPECT_TRUE(host.log().Contains(LogLevel::Info, "Interstitial failed to load with error code: NoFill"));

    // The network fills again: the next load succeeds and the count starts over.
    sdk::ads::NetworkBehaviour fills;
    fills.loadLatency = latency;
    fills.interstitialCloseDelay = 0;
    MediationSdk::Configure(fills, 7);
    // The ninth load started at 258 s and failed at 258.5 s, so its retry is due at 322.5 s.
    // Stepping to 330 s leaves room for it to load.
    Step(70);
    EXPECT_EQ(ads().interstitialRetryAttempt, 0);
    ASSERT_TRUE(MediationSdk::IsInterstitialReady(settings.Max_InterstitialAdUnitId));
    // Stopped only once an advert is ready: that one can still be shown, and the load after its
    // close is the first to fail again.
    fills.formatFillRate["Interstitial"] = 0;
    MediationSdk::Configure(fills, 7);
    WatchOne(kMediation);  // closing loads the next one, which fails
    // Passes the first failure, whose delay is 2 s, so that clearing the log leaves only the
    // second. The retry starts 2.5 s after the close and fails at 3 s, announcing 4 s.
    Step(1);
    host.log().Clear();
    Step(3);
    EXPECT_TRUE(host.log().Contains("Retrying in 4s..."));
    t = InterstitialLoadTimes();
    EXPECT_NEAR(t[t.size() - 1] - t[t.size() - 2] - latency, 2, 0.05);
}

TEST_F(InterstitialTest, CooldownHoldsRequestsBackInGameTimeOnly) {
    BuildAndSettle();
    WatchOne(kMediation);
    EXPECT_TRUE(ads().isdelayOn);
    Step(1);  // the next interstitial has loaded

    Step(4);
    ads().ShowInterstitial();
    EXPECT_FALSE(FullScreen()) << "5 s into a 10 s cooldown";

    // Paused: real time passes, the cooldown does not.
    Time::SetTimeScale(0);
    Step(30);
    ads().ShowInterstitial();
    // Menu requests are tried as well, since they must respect the cooldown too. They wait 1.5 s
    // before showing, hence the 2 s step before the check.
    ads().ShowMaxInterstial();
    ads().ShowAdmobInterstial();
    Step(2);
    EXPECT_FALSE(FullScreen());
    EXPECT_TRUE(ads().isdelayOn);
    Time::SetTimeScale(1);

    // Five seconds were used up before the pause, so 5.2 more bring the game time to 10.2 s.
    Step(5.2);
    EXPECT_FALSE(ads().isdelayOn);
    ads().ShowInterstitial();
    EXPECT_TRUE(FullScreen());
}

TEST_F(InterstitialTest, EveryCooldownLastsAsLongAsTheFirst) {
    struct Case {
        nlohmann::json remote;  // the service's answer; null: no file
        double cooldown;
    };
    // A delay below 10 s is raised to 10, a longer one is kept, and with no answer at all the
    // default is 10.
    const Case cases[] = {
        {{{"DelayTime", 4}}, 10},
        {{{"DelayTime", 25}}, 25},
        {nullptr, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.dump());
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        std::filesystem::remove(DataPath("remote_config.json"));
        // The cache must go as well: otherwise the case without a file would be answered by the 25
        // s saved in the case before it.
        std::filesystem::remove(DataPath("remote_config.cache.json"));
        if (!c.remote.is_null()) WriteRemote(c.remote);
        BuildAndSettle();
        // The second round shows that a later cooldown uses the same length and not another value
        // left in the scene.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first cooldown" : "second cooldown");
            WatchOne(kMediation);
            // One second short of the end, so the request must still be refused; the 1.2 s below
            // carry it past the end and let the next round begin at once.
            Step(c.cooldown - 1);
            ads().ShowInterstitial();
            EXPECT_FALSE(FullScreen());
            Step(1.2);
            EXPECT_FALSE(ads().isdelayOn);
        }
    }
}

TEST_F(InterstitialTest, PlayTimeRequestFallsBackToTheDirectNetworkWhoseCloseStartsTheCooldown) {
    networks["mediation"]["formatFillRate"]["Interstitial"] = 0;
    BuildAndSettle();
    // The direct advert was loaded at start-up, before anything was requested, which is why the
    // fallback can show without waiting.
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::Interstitial), 1);
    WatchOne(kDirect);
    EXPECT_TRUE(ads().isdelayOn);
    EXPECT_TRUE(ads().interstitialBool);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(AdFormat::Interstitial), 2) << "closing loads the next one";
}

TEST_F(InterstitialTest, MenuRequestsShowTheCoverThenOnlyTheirOwnNetwork) {
    struct Case {
        const char* name;
        void (AdManager::*request)();
        double mediationFill, directFill;
        const char* expected;  // nullptr: nothing shows
    };
    // Rows two and four leave the other network ready on purpose: a menu request must show nothing
    // rather than borrow its advert.
    const Case cases[] = {
        {"mediation request, mediation ready", &AdManager::ShowMaxInterstial, 1, 1, kMediation},
        {"mediation request, only direct ready", &AdManager::ShowMaxInterstial, 0, 1, nullptr},
        {"direct request, direct ready", &AdManager::ShowAdmobInterstial, 1, 1, kDirect},
        {"direct request, only mediation ready", &AdManager::ShowAdmobInterstial, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSdks();
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        networks["mediation"]["formatFillRate"]["Interstitial"] = c.mediationFill;
        networks["direct"]["formatFillRate"]["Interstitial"] = c.directFill;
        BuildAndSettle();
        (ads().*c.request)();
        ASSERT_TRUE(ads().adLoadingBG);
        EXPECT_TRUE(ads().adLoadingBG->activeSelf());
        // Just short of the 1.5 s wait; the next 0.2 s cross it.
        Step(1.4);
        EXPECT_FALSE(FullScreen()) << "waits 1.5 s behind the cover";
        Step(0.2);
        auto shown = FullScreen();
        EXPECT_EQ(shown.has_value(), c.expected != nullptr);
        if (shown && c.expected) {
            EXPECT_EQ(shown->network, c.expected);
        }
        // No advert is closed here, so the cover has to go away by itself, also in the cases where
        // nothing was shown.
        Step(3);
        EXPECT_FALSE(ads().adLoadingBG->activeSelf()) << "the cover hides itself";
    }
}

}  // namespace
