#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdTypes.h"

namespace platform {
class GameObject;
}

namespace sdk::ads {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;

// The local direct network: adverts are objects the caller owns; their events are raised on the main
// loop once SetRaiseEventsOnMainThread(true) was called (the only mode this stand-in supports).
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string ToString() const;
};
struct AdRequest {};
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Bottom, TopLeft };

class DirectAds {
public:
    static void Configure(const NetworkBehaviour& behaviour, uint32_t seed);
    static void Reset();
    static void SetRaiseEventsOnMainThread(bool value);
    // Completes on the main loop; throws std::runtime_error when the network is set to fail start-up.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
    // Number of load requests of each format sent so far, and the last unit asked for.
    static int LoadCount(AdFormat format);
    static std::string LastUnit(AdFormat format);
};

// What every full-screen advert offers.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    bool CanShowAd() const { return !destroyed_ && !used_; }
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    const ResponseInfo& GetResponseInfo() const { return response_; }

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

protected:
    FullScreenAd(AdFormat format, std::string unit);
    // Opens the house advert; onReward only for rewarded ones.
    void Present(std::function<void()> onReward);

    AdFormat format_;
    std::string unit_;
    ResponseInfo response_;
    bool destroyed_ = false;
    bool used_ = false;  // an advert is shown once
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(Reward)> userEarnedReward);
    RewardedAd(std::string unit) : FullScreenAd(AdFormat::Rewarded, std::move(unit)) {}
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
    InterstitialAd(std::string unit) : FullScreenAd(AdFormat::Interstitial, std::move(unit)) {}
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
    AppOpenAd(std::string unit) : FullScreenAd(AdFormat::AppOpen, std::move(unit)) {}
};

// A banner or medium rectangle in a fixed place; loads hidden until Show.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }
    const ResponseInfo& GetResponseInfo() const { return response_; }

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;

private:
    void UpdateDisplay();
    std::string unit_;
    AdSize size_;
    ResponseInfo response_;
    bool loaded_ = false;
    bool visible_ = true;  // a new view shows itself as soon as it loads unless hidden
    bool destroyed_ = false;
    bool impressionSent_ = false;
    int houseId_ = 0;
};

// A native advert: its assets, and the game objects that show them (so clicks and impressions count).
class NativeAd {
public:
    TexturePtr GetIconTexture() const { return icon_; }
    TexturePtr GetAdChoicesLogoTexture() const { return adChoices_; }
    const std::string& GetHeadlineText() const { return headline_; }
    const std::string& GetCallToActionText() const { return callToAction_; }
    const std::string& GetAdvertiserText() const { return advertiser_; }
    const std::string& GetBodyText() const { return body_; }
    bool RegisterIconImageGameObject(GameObject* obj);
    bool RegisterAdChoicesLogoGameObject(GameObject* obj);
    bool RegisterHeadlineTextGameObject(GameObject* obj);
    bool RegisterCallToActionGameObject(GameObject* obj);
    bool RegisterAdvertiserTextGameObject(GameObject* obj);
    bool RegisterBodyTextGameObject(GameObject* obj);
    // A click on one of the registered views (the window calls this when the player taps them).
    bool Click(GameObject* view);
    // True once any registered view has been on screen (active in the hierarchy) and counted.
    bool impressionRecorded() const { return impressionRecorded_; }

private:
    friend class AdLoader;
    TexturePtr icon_, adChoices_;
    std::string headline_, callToAction_, advertiser_, body_;
    std::vector<Ref<GameObject>> views_;
    bool impressionRecorded_ = false;
};

class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    explicit AdLoader(std::string adUnitId) : unit_(std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);

    Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    Event<AdError> OnAdFailedToLoad;
    Event<> OnNativeAdImpression;
    Event<> OnNativeAdClicked;

    // Watches the loaded advert's views and raises the impression once they are on screen.
    static void TickImpressions();

private:
    std::string unit_;
};

}  // namespace sdk::ads
