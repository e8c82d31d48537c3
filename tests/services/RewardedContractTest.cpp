/*
 * Pins down who is paid for a rewarded video and when. A request takes mediation first, then the
 * direct network, and its success action runs once when the countdown ends, not when the video is
 * closed. The fail action means that no video was available; closing early runs neither. Other
 * cases send rewards twice, late or after the scene has been replaced, and check that no wrong
 * caller is paid.
 */
#include "ServicesFixture.h"
#include "services/AdmobRewarded.h"

using namespace platform;
using namespace services_test;

namespace {

// Counts rather than flags, so a second payment is visible.
struct Outcome {
    int success = 0;
    int fail = 0;
};

struct RewardedTest : ServicesFixture {
    Outcome out;
    // The actions capture the fixture and add to the same counters on each call, so loops that
    // reuse it reset out first.
    void Show() {
        ads().ShowRewardedAd([this] { ++out.success; }, [this] { ++out.fail; });
    }
    void SetRewardedFill(const char* network, double fill) {
        networks[network]["formatFillRate"]["Rewarded"] = fill;
    }
};

TEST_F(RewardedTest, ChoosesTheNetworkAndPaysOnlyAnEarnedReward) {
    struct Case {
        const char* name;
        double mediationFill, directFill;
        const char* expectedNetwork;  // nullptr: no video
    };
    // No row has mediation alone: the first already shows that it wins when both are ready.
    const Case cases[] = {
        {"both ready", 1, 1, kMediation},
        {"direct only", 0, 1, kDirect},
        {"none", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSdks();
        out = {};
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        SetRewardedFill("mediation", c.mediationFill);
        SetRewardedFill("direct", c.directFill);
        BuildAndSettle();

        Show();
        if (!c.expectedNetwork) {
            // fail runs inside the call and is kept as the not-available action.
            EXPECT_EQ(out.fail, 1);
            ASSERT_TRUE(ads().AdNotCallBack);
            // Runs the kept action a second time, which raises the count from 1 to 2 and proves it
            // is the caller's own.
            ads().AdNotAvailable();
            EXPECT_EQ(out.fail, 2);
            EXPECT_FALSE(FullScreen());
            Step(10);
            EXPECT_EQ(out.success, 0);
            continue;
        }
        EXPECT_EQ(out.fail, 0);
        auto shown = FullScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->network, c.expectedNetwork);
        EXPECT_EQ(shown->format, sdk::ads::AdFormat::Rewarded);
        Step(4.5);  // the countdown (5 s) has not run out
        EXPECT_EQ(out.success, 0);
        // At 5.5 s the 5 s countdown is over and the reward is paid with the video still open. The
        // close and the 10 s after it must not pay again.
        Step(1);
        EXPECT_EQ(out.success, 1);
        CloseAd();
        Step(10);
        EXPECT_EQ(out.success, 1);
        EXPECT_EQ(out.fail, 0);
    }
}

TEST_F(RewardedTest, ClosingEarlyPaysNothingOnEitherNetwork) {
    for (bool mediation : {true, false}) {
        SCOPED_TRACE(mediation ? "mediation" : "direct");
        ResetSdks();
        out = {};
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        // Only mediation's fill is switched; with it at 0 the request falls to the direct network,
        // which still fills.
        SetRewardedFill("mediation", mediation ? 1 : 0);
        BuildAndSettle();
        Show();
        ASSERT_TRUE(FullScreen());
        // Two of the five seconds, so no reward has been earned.
        Step(2);
        CloseAd();
        Step(10);
        EXPECT_EQ(out.success, 0);
        // An abandoned video is not reported as unavailable.
        EXPECT_EQ(out.fail, 0);
        EXPECT_FALSE(FullScreen());
    }
}

TEST_F(RewardedTest, ADuplicatedRewardEventPaysOnce) {
    for (bool mediation : {true, false}) {
        SCOPED_TRACE(mediation ? "mediation" : "direct");
        ResetSdks();
        out = {};
        if (root) GameObject::Destroy(root);
        host.StepFrames(1);
        networks["mediation"]["duplicateRewardEvent"] = true;
        networks["direct"]["duplicateRewardEvent"] = true;
        SetRewardedFill("mediation", mediation ? 1 : 0);
        BuildAndSettle();
        Show();
        ASSERT_TRUE(FullScreen());
        Step(6);
        CloseAd();
        Step(1);
        EXPECT_EQ(out.success, 1);
        if (mediation) {
            // Shows that both events really arrived, so the single payment comes from ignoring the
            // second and not from the SDK sending only one.
            EXPECT_EQ(host.log().Count("Rewarded ad received reward"), 2);
        }
    }
}

TEST_F(RewardedTest, TheNextVideoIsLoadedAfterCloseAndPaysItsOwnCaller) {
    BuildAndSettle();
    Show();
    Step(6);
    CloseAd();
    Step(1);  // the next one loads
    // A separate counter, so paying the first caller again would leave this at 0 and raise
    // out.success to 2.
    int second = 0;
    ads().ShowRewardedAd([&] { ++second; }, nullptr);
    ASSERT_TRUE(FullScreen());
    Step(6);
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardedTest, ALateRewardOfAnEarlierVideoDoesNotPayTheOneShowingNow) {
    BuildAndSettle();
    Show();
    ASSERT_EQ(FullScreen()->network, kMediation);
    // No time is stepped before the next request, so mediation has nothing ready and the second
    // video comes from the direct network. The two videos then have different event sources.
    CloseAd();  // closed early; the mediation network is reloading
    int second = 0;
    ads().ShowRewardedAd([&] { ++second; }, nullptr);
    ASSERT_TRUE(FullScreen());
    ASSERT_EQ(FullScreen()->network, kDirect);
    // The first video's reward turns up late.
    sdk::ads::MediationSdk::Rewarded().receivedReward.Invoke(
        settings.Max_RewardedAdUnitId, sdk::ads::Reward{"coins", 1}, sdk::ads::MediationAdInfo{});
    EXPECT_EQ(second, 0);
    Step(6);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(out.success, 0);
}

TEST_F(RewardedTest, ARewardArrivingAfterTheSceneWasReplacedIsDropped) {
    // Registered up front so the scene can be replaced while the video is still playing.
    host.engine().RegisterScene("Elsewhere", [] { GameObject::Create("Marker"); });
    BuildAndSettle();
    Show();
    ASSERT_TRUE(FullScreen());
    host.engine().LoadScene("Elsewhere");
    Step(6);
    EXPECT_EQ(host.scene(), "Elsewhere");
    // The SDK did grant the reward, so the zero below means it was dropped and not that it never
    // came.
    EXPECT_TRUE(FullScreen()->rewardEarned);
    EXPECT_EQ(out.success, 0);
}

TEST_F(RewardedTest, NoVideoAndNoFailActionIsQuiet) {
    SetRewardedFill("mediation", 0);
    SetRewardedFill("direct", 0);
    BuildAndSettle();
    ads().ShowRewardedAd(nullptr, nullptr);
    // A null fail action is stored as empty, so nothing is left to call later.
    EXPECT_FALSE(ads().AdNotCallBack);
    EXPECT_TRUE(ads().justWatchedRewardedAd);
    EXPECT_FALSE(FullScreen());
}

TEST_F(RewardedTest, AFailedDirectLoadIsNotRetriedByTheController) {
    SetRewardedFill("mediation", 0);
    SetRewardedFill("direct", 0);
    BuildAndSettle();
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(sdk::ads::AdFormat::Rewarded), 1);
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : "));
    // Far longer than the 40 and 60 s after which the direct banner formats try again; the count
    // stays at the single start-up load.
    Step(120);
    EXPECT_EQ(sdk::ads::DirectAds::LoadCount(sdk::ads::AdFormat::Rewarded), 1);
}

}  // namespace
