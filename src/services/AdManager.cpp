/*
 * Chooses which advert network shows each advert and holds the reward callback until it is earned.
 * Awake passes ids and test flags to the sibling components and subscribes to events; Start brings
 * up both networks. Show requests try mediation first and then the direct network, except for the
 * two delayed interstitial calls, which are tied to one network each. Flags shared by the show
 * methods and OnAppStateChanged decide whether a return to the foreground may open an app-open
 * advert.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "sdk/ads/DirectAds.h"
#include "services/AdmobBanner.h"
#include "services/AdmobBannerCustom.h"
#include "services/AdmobInterstitial.h"
#include "services/AdmobRewarded.h"
#include "services/AppOpenAdManager.h"
#include "services/NativeBanner.h"

using namespace platform;
using sdk::ads::MediationSdk;

// Set by the first live manager in Awake and cleared in OnDestroy by that same object, so a
// duplicate going away leaves it alone.
AdManager* AdManager::instance = nullptr;

namespace {
// Strips whitespace at both ends: " ab " has first 1 and last 2, so substr(1, 2) gives "ab". Text
// of whitespace alone gives an empty string.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(first, last - first + 1);
}
}  // namespace

void AdManager::Awake() {
    // One manager per run: a second copy (a scene built twice) removes itself.
    if (instance && instance != this && instance->IsAlive()) {
        // Start checks this flag, so the copy starts no network. Returning here also keeps it from
        // subscribing to events.
        duplicate_ = true;
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // Keeps the full length, because adDelayInterTime itself is counted down in Update.
    interDelayLength = adDelayInterTime;

    MediationSdk::SetSdkKey(MaxSdkKey);
    MediationSdk::InitializeSdk();

    // Each sibling component is optional, hence the null checks before every use.
    admobInterstitial = gameObject()->GetComponent<AdmobInterstitial>();
    admobBanner = gameObject()->GetComponent<AdmobBanner>();
    AdmobAPOpen = gameObject()->GetComponent<AppOpenAdManager>();
    admobBannerCustom = gameObject()->GetComponent<AdmobBannerCustom>();
    admobRewarded = gameObject()->GetComponent<AdmobRewarded>();
    Native = gameObject()->GetComponent<NativeBanner>();

    if (admobInterstitial) admobInterstitial->interstitialId = Trimmed(AdmobInterstitialID);
    if (admobBanner) admobBanner->_bannerId = Trimmed(AdmobBannerID);
    if (AdmobAPOpen) AdmobAPOpen->APP_OpenUnitID = Trimmed(AdmobAPPOpenID);
    if (admobBannerCustom) admobBannerCustom->_customBannerId = Trimmed(AdmobCustomBannerID);
    if (admobRewarded) admobRewarded->rewardedId = Trimmed(AdmobRewardedID);
    if (Native) Native->NativeID = NativeID;

    if (adsType == AdsType::TestAds) {
        if (admobInterstitial) admobInterstitial->TestAds = true;
        if (admobBanner) admobBanner->TestAds = true;
        if (AdmobAPOpen) AdmobAPOpen->TestAds = true;
        if (admobBannerCustom) admobBannerCustom->TestAds = true;
        if (admobRewarded) admobRewarded->TestAds = true;
        if (Native) Native->TestAds = true;
    }

    // A long drive with no touches must not dim the screen.
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::SetTargetFrameRate(60);

    Subscribe(MediationSdk::AppOpen().hidden, &AdManager::OnAppOpenDismissedEvent);
    Subscribe(MediationSdk::OnAppStateChanged(), &AdManager::OnAppStateChanged);
    Subscribe(Engine::Get().sceneLoaded, &AdManager::OnSceneLoaded);
}

void AdManager::OnSceneLoaded(const std::string&) {
    // A reward still pending belongs to the scene that is gone; paying it would call into dead objects.
    CollectReward = nullptr;
}

void AdManager::Start() {
    if (duplicate_) return;
    // Initialisation began in Awake and may already be over, in which case waiting for the event
    // could mean waiting for good.
    if (MediationSdk::IsInitialized())
        OnMediationInitialized();
    else
        Subscribe(MediationSdk::OnSdkInitialized(), &AdManager::OnMediationInitialized);

    sdk::ads::DirectAds::SetRaiseEventsOnMainThread(true);
    try {
        // The callback may arrive after this manager is gone, so it holds a Ref and checks it in
        // place of using a bare this.
        Ref<AdManager> self(this);
        sdk::ads::DirectAds::Initialize([self] {
            AdManager* m = self.get();
            if (!m) return;
            m->adsLoaded = true;
            if (m->AdmobAPOpen) m->AdmobAPOpen->LoadAd();
        });
    } catch (const std::exception& e) {
        // A failure here is logged and Start carries on, so mediation adverts and the handler
        // below still work.
        adsLoaded = false;
        Log::Error(Str("Direct ad network failed to start: ", e.what()));
    }

    if (handler) handler->AnalyseANRThreads();
}

void AdManager::OnMediationInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    InitializeMRecAds();
}

void AdManager::OnDestroy() {
    // The mediation events are static and outlive this object; a handler left behind would be
    // called on a destroyed manager.
    for (auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
    CollectReward = nullptr;
    AdNotCallBack = nullptr;
    if (handler) handler->Shutdown();  // the manager lives for the run: this is the game closing
    if (instance == this) instance = nullptr;
}

// Counts down while isdelayOn is set, and the interstitial methods show nothing during that time.
// On reaching zero it lifts the block and restores the full length for the next delay.
void AdManager::Update() {
    if (!isdelayOn) return;
    adDelayInterTime -= static_cast<float>(Time::deltaTime());
    if (adDelayInterTime <= 0) {
        Log::Debug(Str("Timer3", adDelayInterTime));
        isdelayOn = false;
        adDelayInterTime = interDelayLength;
    }
}

// Sets both the remaining time and the full length, so a countdown in progress starts again from
// the new value. It does not switch the delay on by itself.
void AdManager::SetInterstitialDelay(float seconds) {
    adDelayInterTime = seconds;
    interDelayLength = seconds;
}

// ---------------------------------------------------------------- rewarded videos

void AdManager::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    // Set before looking for an advert, so the next return to the foreground skips the app-open
    // advert whichever branch is taken.
    justWatchedRewardedAd = true;
    if (MediationSdk::IsRewardedAdReady(Max_RewardedAdUnitId)) {
        interstitialBool = true;
        // Stored before the show call, so the callback is in place when a reward event arrives.
        CollectReward = std::move(success);
        // Every show takes a new number. If mediation show 4 is followed by direct show 5,
        // rewardShow_ is 5 and a late event carrying 4 pays nothing.
        mediationShow_ = ++rewardShow_;
        MediationSdk::ShowRewardedAd(Max_RewardedAdUnitId);
        return;
    }
    if (admobRewarded && admobRewarded->rewardedAd && admobRewarded->rewardedAd->CanShowAd()) {
        CollectReward = std::move(success);
        // Captured by value, so the callback reports the number of its own show even after a later
        // one has started.
        const uint64_t show = ++rewardShow_;
        Ref<AdManager> self(this);
        admobRewarded->ShowRewardedVideo(
            [self, show] {
                if (AdManager* m = self.get()) m->PayReward(show);
            },
            AdNotCallBack);
        return;
    }
    // Kept after this call, so AdNotAvailable can run it again.
    AdNotCallBack = std::move(fail);
    if (AdNotCallBack) AdNotCallBack();
}

void AdManager::PayReward(uint64_t show) {
    // A late event of an earlier video must not pay the one showing now.
    if (show != rewardShow_) return;
    // Taken before it runs: a repeated or late reward event finds nothing to pay.
    std::function<void()> reward = std::move(CollectReward);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly. Clearing
    // before the call also lets the reward start another video without its new callback being
    // wiped.
    CollectReward = nullptr;
    if (reward) reward();
}

// Shows a video with no callbacks; once one starts, any reward still pending is replaced by an
// empty one.
void AdManager::ShowReward() {
    ShowRewardedAd(nullptr, nullptr);
}

void AdManager::AdNotAvailable() {
    if (AdNotCallBack) AdNotCallBack();
}

// ---------------------------------------------------------------- interstitials

void AdManager::ShowInterstitial() {
    justWatchedRewardedAd = true;
    // During the delay the request is dropped, not queued.
    if (isdelayOn) return;
    if (MediationSdk::IsInterstitialReady(Max_InterstitialAdUnitId)) {
        interstitialBool = true;
        MediationSdk::ShowInterstitial(Max_InterstitialAdUnitId);
    } else if (admobInterstitial && admobInterstitial->interstitial) {
        interstitialBool = true;
        admobInterstitial->ShowInterstitial();
    }
}

void AdManager::ShowMaxInterstial() {
    justWatchedRewardedAd = true;
    if (isdelayOn) return;
    // The cover goes up before readiness is known. ShowConfirmMax checks that 1.5 s later, which
    // gives an advert still loading time to arrive, and it does not take the cover down.
    if (adLoadingBG) adLoadingBG->SetActive(true);
    Invoke([this] { ShowConfirmMax(); }, 1.5, "ShowConfirmMax");
}

void AdManager::ShowAdmobInterstial() {
    justWatchedRewardedAd = true;
    if (isdelayOn) return;
    if (adLoadingBG) adLoadingBG->SetActive(true);
    // Same delay as the mediation variant, but for the direct network, with no fallback between
    // the two.
    Invoke([this] { ShowConfirmAdmob(); }, 1.5, "ShowConfirmAdmob");
}

void AdManager::ShowConfirmMax() {
    // isdelayOn is not checked again here; it was tested when the request was made.
    if (!MediationSdk::IsInterstitialReady(Max_InterstitialAdUnitId)) return;
    interstitialBool = true;
    MediationSdk::ShowInterstitial(Max_InterstitialAdUnitId);
}

void AdManager::ShowConfirmAdmob() {
    if (!admobInterstitial || !admobInterstitial->interstitial) return;
    interstitialBool = true;
    admobInterstitial->ShowInterstitial();
}

// ---------------------------------------------------------------- app-open on return

void AdManager::OnAppStateChanged(bool isForeground) {
    if (!isForeground) {
        wasAppClosed = true;
        Log::Info("App moved to the background.");
        return;
    }
    // Needs an earlier move to the background and no advert request since the last return. Going
    // out and back after ShowInterstitial shows nothing, while the next trip may show an advert,
    // because both flags are cleared below.
    if (wasAppClosed && !justWatchedRewardedAd) {
        Log::Info("Showing App Open Ad after returning from complete closure.");
        if (appOpen) ShowAdIfReady();
    }
    wasAppClosed = false;
    justWatchedRewardedAd = false;
}

// When no advert is ready this starts a load and shows nothing now, so the advert can serve a
// later return.
void AdManager::ShowAdIfReady() {
    if (MediationSdk::IsAppOpenAdReady(Max_AppOpenAdUnitID))
        MediationSdk::ShowAppOpenAd(Max_AppOpenAdUnitID);
    else
        MediationSdk::LoadAppOpenAd(Max_AppOpenAdUnitID);
}

void AdManager::OnAppOpenDismissedEvent(const std::string&, const sdk::ads::MediationAdInfo&) {
    // A shown advert is used up, so the next one is requested as soon as it closes.
    MediationSdk::LoadAppOpenAd(Max_AppOpenAdUnitID);
}

// Writes log lines and shows no advert; OnAppStateChanged does that.
void AdManager::OnApplicationPause(bool paused) {
    Log::Debug("app paused");
    if (!paused && !interstitialBool && !ScreenChangeBool) Log::Debug("showing appopen");
}
