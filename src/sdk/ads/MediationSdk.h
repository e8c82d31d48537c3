#pragma once
#include <string>
#include <vector>

#include "platform/Event.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdTypes.h"

namespace sdk::ads {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;

enum class MediationErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    InvalidAdUnitId,
    SdkNotInitialized,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    DisplayFailed,
};
// The error code's own name ("NoFill", "NetworkTimeout", ...).
const char* ErrorCodeName(MediationErrorCode code);
MediationErrorCode ErrorCodeFromName(const std::string& name);

struct MediationErrorInfo {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
};

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string format;       // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;  // the network that served the advert
    double revenue = 0;       // dollars, for this impression
};

enum class BannerPosition { BottomCenter, TopLeft };

// The local mediation network. Every event is raised on the main loop (through the SDK queue).
class MediationSdk {
public:
    struct FormatEvents {
        Event<const std::string&, const MediationAdInfo&> loaded;
        Event<const std::string&, const MediationErrorInfo&> loadFailed;
        Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> displayFailed;
        Event<const std::string&, const MediationAdInfo&> displayed;
        Event<const std::string&, const MediationAdInfo&> clicked;
        Event<const std::string&, const MediationAdInfo&> hidden;
        Event<const std::string&, const Reward&, const MediationAdInfo&> receivedReward;
        Event<const std::string&, const MediationAdInfo&> revenuePaid;
    };

    static void Configure(const NetworkBehaviour& behaviour, uint32_t seed);
    // Forgets every advert, subscription and setting (tests, and a fresh boot).
    static void Reset();

    static void SetSdkKey(const std::string& key);
    static void InitializeSdk();
    static bool IsInitialized();
    static Event<>& OnSdkInitialized();

    static FormatEvents& Interstitial();
    static FormatEvents& Rewarded();
    static FormatEvents& Banner();
    static FormatEvents& MRec();
    static FormatEvents& AppOpen();

    // The application-state notifier: true when the game came to the foreground, false when it left.
    static Event<bool>& OnAppStateChanged();
    static void NotifyAppState(bool foreground);

    // Banners and medium rectangles load when created (and reload on their own after a failure); they
    // stay hidden until shown.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void CreateMRec(const std::string& adUnitId, BannerPosition position);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);

    // The network's own record of load requests, for diagnostics: format and real time of each.
    struct LoadRecord {
        AdFormat format;
        double at;
    };
    static const std::vector<LoadRecord>& LoadHistory();
    static bool IsBannerShowing(AdFormat format);
};

}  // namespace sdk::ads
