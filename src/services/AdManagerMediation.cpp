// The ad manager's mediation-network side: format set-up, load retries and the network's events.
#include <algorithm>

#include "platform/Log.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "services/AdManager.h"
#include "services/AdmobBanner.h"
#include "services/AdmobBannerCustom.h"
#include "services/NativeBanner.h"

using namespace platform;
using sdk::ads::MediationAdInfo;
using sdk::ads::MediationErrorInfo;
using sdk::ads::MediationSdk;

// Handlers are attached before the first load, so its result cannot arrive unheard. Run this once:
// Subscribe does not look for an earlier registration, so after a second call one failed load
// would raise the retry counter twice and one paid impression would be logged twice.
void AdManager::InitializeInterstitialAds() {
    auto& ev = MediationSdk::Interstitial();
    Subscribe(ev.loaded, &AdManager::OnInterstitialLoadedEvent);
    Subscribe(ev.loadFailed, &AdManager::OnInterstitialFailedEvent);
    Subscribe(ev.displayFailed, &AdManager::OnInterstitialDisplayFailedEvent);
    Subscribe(ev.hidden, &AdManager::OnInterstitialDismissedEvent);
    Subscribe(ev.revenuePaid, &AdManager::OnAdRevenuePaidEvent);
    LoadInterstitial();
}

void AdManager::InitializeRewardedAds() {
    auto& ev = MediationSdk::Rewarded();
    Subscribe(ev.loaded, &AdManager::OnRewardedAdLoadedEvent);
    Subscribe(ev.loadFailed, &AdManager::OnRewardedAdFailedEvent);
    Subscribe(ev.displayFailed, &AdManager::OnRewardedAdFailedToDisplayEvent);
    Subscribe(ev.displayed, &AdManager::OnRewardedAdDisplayedEvent);
    Subscribe(ev.clicked, &AdManager::OnRewardedAdClickedEvent);
    Subscribe(ev.hidden, &AdManager::OnRewardedAdDismissedEvent);
    Subscribe(ev.receivedReward, &AdManager::OnRewardedAdReceivedRewardEvent);
    Subscribe(ev.revenuePaid, &AdManager::OnAdRevenuePaidEvent);
    LoadRewardedAd();
}

void AdManager::InitializeBannerAds() {
    auto& ev = MediationSdk::Banner();
    Subscribe(ev.loaded, &AdManager::OnBannerAdLoadedEvent);
    Subscribe(ev.loadFailed, &AdManager::OnBannerAdFailedEvent);
    Subscribe(ev.clicked, &AdManager::OnBannerAdClickedEvent);
    Subscribe(ev.revenuePaid, &AdManager::OnAdRevenuePaidEvent);
    MediationSdk::CreateBanner(Max_BannerAdUnitId, sdk::ads::BannerPosition::BottomCenter);
}

void AdManager::InitializeMRecAds() {
    auto& ev = MediationSdk::MRec();
    Subscribe(ev.loaded, &AdManager::OnMRecAdLoadedEvent);
    Subscribe(ev.loadFailed, &AdManager::OnMRecAdFailedEvent);
    Subscribe(ev.clicked, &AdManager::OnMRecAdClickedEvent);
    Subscribe(ev.revenuePaid, &AdManager::OnAdRevenuePaidEvent);
    MediationSdk::CreateMRec(Max_CustomBannerAdUnitId, sdk::ads::BannerPosition::TopLeft);
}

void AdManager::LoadInterstitial() {
    MediationSdk::LoadInterstitial(Max_InterstitialAdUnitId);
}

void AdManager::LoadRewardedAd() {
    Log::Chatter(LogLevel::Error, "Loading...");
    MediationSdk::LoadRewardedAd(Max_RewardedAdUnitId);
}

// Exponential back-off shared by the two full-screen formats. attempt refers to the caller's own
// counter, so the count lasts from one failure to the next and the matching loaded event can reset
// it; load picks what runs after the wait.
void AdManager::ScheduleRetry(int32_t& attempt, const std::string& code, const char* what,
                              void (AdManager::*load)()) {
    ++attempt;
    // The counter has already been raised, so the first failure waits 1 << 1 = 2 seconds, the
    // second 4, the third 8. From the sixth on, min holds the shift at 6 and the wait at 64
    // seconds, which also keeps the shift within the width of int.
    const int delay = 1 << std::min(6, attempt);
    Log::Error(Str("Load failed: ", code, "\nRetrying in ", delay, "s..."));
    Log::Info(Str(what, code));
    Invoke([this, load] { (this->*load)(); }, delay,
           load == &AdManager::LoadInterstitial ? "LoadInterstitial" : "LoadRewardedAd");
}

// ---------------------------------------------------------------- interstitial events

void AdManager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Interstitial loaded");
    // A successful load ends the back-off, so the next failure waits 2 seconds again instead of
    // carrying on from the old count.
    interstitialRetryAttempt = 0;
}

void AdManager::OnInterstitialFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    ScheduleRetry(interstitialRetryAttempt, sdk::ads::ErrorCodeName(errorInfo.code),
                  "Interstitial failed to load with error code: ", &AdManager::LoadInterstitial);
}

void AdManager::OnInterstitialDisplayFailedEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                 const MediationAdInfo&) {
    Log::Info(
        Str("Interstitial failed to display with error code: ", sdk::ads::ErrorCodeName(errorInfo.code)));
    // Reloads at once and leaves the retry counter alone, since that counts failed loads; if this
    // load fails too, the load-failed event starts the back-off.
    LoadInterstitial();
}

void AdManager::OnInterstitialDismissedEvent(const std::string&, const MediationAdInfo&) {
    isdelayOn = true;
    Log::Info("Interstitial dismissed");
    LoadInterstitial();
}

// ---------------------------------------------------------------- rewarded events

void AdManager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Chatter(LogLevel::Error, "Loaded");
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdManager::OnRewardedAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    ScheduleRetry(rewardedRetryAttempt, sdk::ads::ErrorCodeName(errorInfo.code),
                  "Rewarded ad failed to load with error code: ", &AdManager::LoadRewardedAd);
}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                 const MediationAdInfo&) {
    Log::Info(
        Str("Rewarded ad failed to display with error code: ", sdk::ads::ErrorCodeName(errorInfo.code)));
    LoadRewardedAd();
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad displayed");
}

void AdManager::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad clicked");
}

// On this network, closing the video pays nothing by itself: the reward comes through the
// received-reward event, and this one just requests the next video.
void AdManager::OnRewardedAdDismissedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad dismissed");
    LoadRewardedAd();
}

void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::ads::Reward&,
                                                const MediationAdInfo&) {
    Log::Info("Rewarded ad received reward");
    // Passes the number of the last show this network took, not rewardShow_. If mediation took
    // show 3 and show 4 then went to the direct network, a late event here still passes 3 and does
    // not match the reward stored for 4. The amount in the event is ignored; what gets paid is the
    // stored callback.
    PayReward(mediationShow_);
}

// ---------------------------------------------------------------- banner slot

void AdManager::BannerShow(bool isLoadedMax, bool isLoadedAdmob, bool NativeBannerLoaded) {
    auto word = [](bool b) { return b ? "True" : "False"; };
    Log::Debug(Str(word(isLoadedMax), "_", word(isLoadedAdmob), "_", word(NativeBannerLoaded)));
    // Strict priority. With (true, true, true) only the mediation banner shows; with (false, true,
    // true) the direct one is chosen if its view exists, otherwise the native panel. With nothing
    // ready no branch runs, and whatever is on screen stays.
    if (isLoadedMax) {
        Log::Debug("here in max");
        BannerHide();
        MediationSdk::ShowBanner(Max_BannerAdUnitId);
        if (NativeADPenal) NativeADPenal->SetActive(false);
    } else if (isLoadedAdmob && admobBanner && admobBanner->_bannerView) {
        Log::Debug("here in admob");
        // BannerHide must come first: it reaches HideAd, which clears canShowbanner, and
        // _ShowBannerAd then sets it again. In the other order the banner would be hidden right
        // after being shown.
        BannerHide();
        if (NativeADPenal) NativeADPenal->SetActive(false);
        _ShowBannerAd();
    } else if (NativeBannerLoaded) {
        BannerHide();
        if (NativeADPenal) NativeADPenal->SetActive(true);
    }
}

// Hides both networks' banners, because either may hold the slot. The native panel is not touched,
// so callers switch it themselves. Does nothing when mediation has no loaded banner and the direct
// one has no permission to show.
void AdManager::BannerHide() {
    if (MaxBannerBool || (admobBanner && admobBanner->canShowbanner)) {
        MediationSdk::HideBanner(Max_BannerAdUnitId);
        _HideBannerAd();
    }
}

void AdManager::_ShowBannerAd() {
    if (!adsLoaded || !admobBanner) return;
    admobBanner->canShowbanner = true;
    admobBanner->ShowAd();
}

void AdManager::_HideBannerAd() {
    if (adsLoaded && admobBanner) admobBanner->HideAd();
}

// Closes the native panel and offers the slot to the networks. The third argument is false so the
// panel just closed cannot be chosen again, and the new native request goes out after the old
// loaded flag is cleared.
void AdManager::NativeHideBanner() {
    if (NativeADPenal) NativeADPenal->SetActive(false);
    if (Native) Native->nativeAdLoaded = false;
    BannerShow(MaxBannerBool, admobBanner && admobBanner->bool_Loaded, false);
    if (Native) Native->RequestNativeAd();
}

void AdManager::OnBannerAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad loaded");
    // Set before BannerShow because BannerHide reads it. If the direct banner was showing, it is
    // hidden and mediation takes over the slot.
    MaxBannerBool = true;
    BannerShow(true, admobBanner && admobBanner->bool_Loaded, Native && Native->nativeAdLoaded);
}

void AdManager::OnBannerAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    Log::Info(Str("Banner ad failed to load with error code: ", sdk::ads::ErrorCodeName(errorInfo.code)));
    MaxBannerBool = false;
    BannerShow(false, admobBanner && admobBanner->bool_Loaded, Native && Native->nativeAdLoaded);
}

void AdManager::OnBannerAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Banner ad clicked");
}

// ---------------------------------------------------------------- medium rectangle

void AdManager::CustomBannerShow() {
    // Records the request even if neither network has a rectangle ready, in which case this call
    // displays nothing.
    customBannerShown = true;
    if (MaxCustomBannerBool) {
        MediationSdk::ShowMRec(Max_CustomBannerAdUnitId);
        Log::Chatter(LogLevel::Error, "Show Custom Banner");
    } else if (admobBannerCustom && admobBannerCustom->_customBannerView && admobBannerCustom->bool_Loaded) {
        _ShowCustomBanner();
    }
}

void AdManager::_ShowCustomBanner() {
    Log::Chatter(LogLevel::Error, "_ShowCustomBanner");
    if (!adsLoaded || !admobBannerCustom) return;
    Log::Chatter(LogLevel::Error, "adsLoaded _ShowCustomBanner");
    admobBannerCustom->canShowCustomBanner = true;
    admobBannerCustom->ShowCustomBannerAd();
}

void AdManager::HideCustomBanner() {
    customBannerShown = false;
    // Past this check both networks are told to hide, whichever is on screen, since mediation may
    // have loaded after the direct rectangle was shown.
    if (!MaxCustomBannerBool && !(admobBannerCustom && admobBannerCustom->canShowCustomBanner)) return;
    MediationSdk::HideMRec(Max_CustomBannerAdUnitId);
    _DestroyCustomBannerAd();
    Log::Chatter(LogLevel::Error, "Hide Custom Banner");
}

// Despite the name, nothing is destroyed: the view is only hidden and its loaded flag stays, so a
// later CustomBannerShow can use it again.
void AdManager::_DestroyCustomBannerAd() {
    Log::Chatter(LogLevel::Error, "_DestroyCustomBannerAd");
    if (!adsLoaded || !admobBannerCustom) return;
    admobBannerCustom->canShowCustomBanner = false;
    admobBannerCustom->HideCustomBannerAd();
}

void AdManager::OnMRecAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("MRec ad loaded");
    // Only records readiness; unlike the bottom banner, a finished load displays nothing.
    // CustomBannerShow reads the flag when it is next called.
    MaxCustomBannerBool = true;
}

void AdManager::OnMRecAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    Log::Info(Str("MRec ad failed to load with error code: ", sdk::ads::ErrorCodeName(errorInfo.code)));
    MaxCustomBannerBool = false;
}

void AdManager::OnMRecAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("MRec ad clicked");
}

// ---------------------------------------------------------------- revenue

void AdManager::OnAdRevenuePaidEvent(const std::string&, const MediationAdInfo& impressionData) {
    // One handler serves all four formats, so ad_format and ad_unit_name tell them apart. The
    // revenue goes out as received and the currency is a fixed label; nothing is converted here.
    sdk::analytics::AnalyticsSdk::LogEvent("ad_impression",
                                           {
                                               {"ad_platform", std::string("AppLovin")},
                                               {"ad_source", impressionData.networkName},
                                               {"ad_unit_name", impressionData.adUnitIdentifier},
                                               {"ad_format", impressionData.format},
                                               {"value", impressionData.revenue},
                                               {"currency", std::string("USD")},
                                           });
}
