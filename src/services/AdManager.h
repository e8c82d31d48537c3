#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "sdk/ads/MediationSdk.h"
#include "services/ANRHandler.h"
#include "services/AdsType.h"

class AdmobInterstitial;
class AdmobBanner;
class AdmobBannerCustom;
class AdmobRewarded;
class AppOpenAdManager;
class NativeBanner;

// The one place through which the game shows adverts: the mediation network first, the direct network
// as fallback, the native panel last for the banner slot. Lives on the kept services object; screens
// reach it through instance.
class AdManager : public platform::Component {
public:
    static AdManager* instance;

    // Settings (unit ids and keys come from the services settings, never from code).
    std::string MaxSdkKey;
    std::string Max_InterstitialAdUnitId;
    std::string Max_RewardedAdUnitId;
    std::string Max_RewardedInterstitialAdUnitId;
    std::string Max_BannerAdUnitId;
    std::string Max_CustomBannerAdUnitId;
    std::string Max_AppOpenAdUnitID;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t rewardedInterstitialRetryAttempt = 0;
    bool MaxCustomBannerBool = false;
    bool MaxBannerBool = false;
    bool interstitialBool = false;
    bool ScreenChangeBool = false;
    bool adsLoaded = false;
    AdsType adsType = AdsType::LiveAds;
    std::unique_ptr<ANRHandler> handler = std::make_unique<ANRHandler>();
    platform::Ref<AdmobInterstitial> admobInterstitial;
    platform::Ref<AdmobBanner> admobBanner;
    platform::Ref<AdmobBannerCustom> admobBannerCustom;
    platform::Ref<AdmobRewarded> admobRewarded;
    platform::Ref<AppOpenAdManager> AdmobAPOpen;
    platform::Ref<NativeBanner> Native;
    std::string AdmobAPPID;
    std::string AdmobAPPOpenID;
    std::string AdmobBannerID;
    std::string AdmobCustomBannerID;
    std::string AdmobInterstitialID;
    std::string AdmobRewardedID;
    std::string AdmobNativeID;
    std::vector<std::string> NativeID;
    platform::Ref<platform::GameObject> adLoadingBG;
    std::function<void()> CollectReward;
    std::function<void()> AdNotCallBack;
    platform::Ref<platform::GameObject> AdNotAvailablePenal;
    platform::Ref<platform::GameObject> CongratsCoins;
    platform::Ref<platform::GameObject> CongratsUnlockedLevel;
    platform::Ref<platform::GameObject> NativeADPenal;
    float RefreshTime = 10;
    float adDelayInterTime = 10;
    bool isdelayOn = false;
    bool appOpen = true;
    bool wasAppClosed = false;
    bool justWatchedRewardedAd = false;
    // The length every cooldown after the first starts from: the scene's value, or the floored remote one.
    float interDelayLength = 10;
    // The loading screen asked for its rectangle and has not hidden it yet.
    bool customBannerShown = false;

    // --- for the rest of the game ---
    // success runs only when a network reports an earned reward (at most once per shown video); fail
    // runs at once, inside this call, when no video is ready. Either may be empty.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void ShowReward();
    void AdNotAvailable();
    void ShowInterstitial();
    void ShowMaxInterstial();
    void ShowAdmobInterstial();
    void BannerShow(bool isLoadedMax, bool isLoadedAdmob, bool NativeBannerLoaded);
    void BannerHide();
    void NativeHideBanner();
    void CustomBannerShow();
    void HideCustomBanner();
    void ShowAdIfReady();
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    // Called by the remote configuration: a new cooldown length (also the running countdown's value).
    void SetInterstitialDelay(float seconds);

    // --- internal steps, some run after a delay ---
    void LoadRewardedAd();
    void LoadInterstitial();
    void ShowConfirmAdmob();
    void ShowConfirmMax();
    void _ShowBannerAd();
    void _HideBannerAd();
    void _ShowCustomBanner();
    void _DestroyCustomBannerAd();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& impressionData);
    void OnAppStateChanged(bool isForeground);
    // Pays the stored reward once, if it still belongs to the given show: taken and cleared before it runs.
    void PayReward(uint64_t show);

    // Mediation events.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId,
                                   const sdk::ads::MediationErrorInfo& errorInfo);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId,
                                          const sdk::ads::MediationErrorInfo& errorInfo,
                                          const sdk::ads::MediationAdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const sdk::ads::MediationErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const sdk::ads::MediationErrorInfo& errorInfo,
                                          const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::ads::Reward& reward,
                                         const sdk::ads::MediationAdInfo& adInfo);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const sdk::ads::MediationErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const sdk::ads::MediationErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const sdk::ads::MediationAdInfo& adInfo);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void OnMediationInitialized();
    void OnSceneLoaded(const std::string& sceneName);
    void ScheduleRetry(int32_t& attempt, const std::string& code, const char* what,
                       void (AdManager::*load)());
    // Subscribes a handler to a mediation event; the subscription is dropped when the manager dies.
    template <typename Ev, typename Fn>
    void Subscribe(Ev& event, Fn fn);

    std::vector<std::function<void()>> unsubscribe_;
    uint64_t rewardShow_ = 0;     // the rewarded show CollectReward belongs to
    uint64_t mediationShow_ = 0;  // the last show the mediation network took
    bool duplicate_ = false;
};

template <typename Ev, typename Fn>
void AdManager::Subscribe(Ev& event, Fn fn) {
    platform::Ref<AdManager> self(this);
    const int id = event.Add([self, fn](auto&&... args) {
        if (AdManager* m = self.get()) (m->*fn)(args...);
    });
    unsubscribe_.push_back([&event, id] { event.Remove(id); });
}
