/*
 * Keeps one rewarded video loaded and pays the player through the action passed to the show call.
 * Loading starts in Start and again after a close, a failed show, or a show attempt without a
 * usable video; a failed load is only logged and waits for the next such request. The reward
 * travels apart from the close event: the callback given to Show pays, while the close handler
 * reloads. Load and close callbacks reach the component through a Ref and check it first.
 */
#include "services/AdmobRewarded.h"

#include "platform/Log.h"
#include "services/UIManagerScript.h"

using namespace platform;
using sdk::ads::AdError;
using sdk::ads::RewardedAd;

void AdmobRewarded::Start() {
    RequestRewardedVideoAd();
}

void AdmobRewarded::OnDestroy() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void AdmobRewarded::RequestRewardedVideoAd() {
    // Cleared before anything else, so the flag reads false during the whole load and after a
    // failed one. Showing a video does not clear it; the reload after the close does.
    adisLoaded = false;
    const std::string unit = TestAds ? testUnitId : rewardedId;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    Ref<AdmobRewarded> self(this);
    RewardedAd::Load(
        unit, sdk::ads::AdRequest{}, [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            AdmobRewarded* c = self.get();
            if (!c) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                Log::Error(Str("Rewarded ad failed to load an ad with error : ",
                               error ? error->ToString() : std::string("no ad")));
                return;
            }
            Log::Info(Str("Rewarded ad loaded with response : ", ad->GetResponseInfo().ToString()));
            c->rewardedAd = ad;
            c->RegisterEventHandlers(ad);
            c->adisLoaded = true;
        });
}

void AdmobRewarded::RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad) {
    Ref<AdmobRewarded> self(this);
    ad->OnAdPaid.Add([](sdk::ads::AdValue value) {
        Log::Info(Str("Rewarded ad paid ", value.valueMicros, " ", value.currencyCode, "."));
        UIManagerScript::Report(value, "Rewarded");
    });
    ad->OnAdImpressionRecorded.Add([] { Log::Info("Rewarded ad recorded an impression."); });
    ad->OnAdClicked.Add([] { Log::Info("Rewarded ad was clicked."); });
    ad->OnAdFullScreenContentOpened.Add([] { Log::Info("Rewarded ad full screen content opened."); });
    ad->OnAdFullScreenContentClosed.Add([self] {
        Log::Info("Rewarded ad full screen content closed.");
        if (AdmobRewarded* c = self.get()) c->RequestRewardedVideoAd();
    });
    ad->OnAdFullScreenContentFailed.Add([self](AdError error) {
        Log::Error(Str("Rewarded ad failed to open full screen content with error : ", error.ToString()));
        if (AdmobRewarded* c = self.get()) c->RequestRewardedVideoAd();
    });
}

void AdmobRewarded::ShowRewardedVideo(std::function<void()> rewardCallBack,
                                      std::function<void()> videoNotAvailableCallBack) {
    if (rewardedAd && rewardedAd->CanShowAd()) {
        // This show's reward: paid on the first earned-reward report only.
        auto pending = std::make_shared<std::function<void()>>(std::move(rewardCallBack));
        rewardedAd->Show([pending](sdk::ads::Reward) {
            // The action is moved out and the shared slot emptied before it runs, so a second
            // report, even one raised from inside the action, finds nothing to call. The slot is
            // set to null because a moved-from std::function has no guaranteed state.
            std::function<void()> pay = std::move(*pending);
            *pending = nullptr;
            if (pay) pay();
        });
        return;
    }
    // The caller hears of the missing video before the reload begins; the new video serves a later
    // call.
    if (videoNotAvailableCallBack) videoNotAvailableCallBack();
    RequestRewardedVideoAd();
}

void AdmobRewarded::HandleRewardedAdFailedToLoad() {
    RequestRewardedVideoAd();
}
void AdmobRewarded::HandleRewardedAdClosed() {
    RequestRewardedVideoAd();
}

// Writes a log line only; payment happens in the callback inside ShowRewardedVideo.
void AdmobRewarded::HandleUserEarnedReward(const sdk::ads::Reward& args) {
    Log::Info(Str("HandleRewardedAdRewarded event received for ", args.amount, " ", args.type));
}
