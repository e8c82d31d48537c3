/*
 * Builds the one game object that carries the advertising, analytics and remote-settings
 * components, and finds the settings it is built from. BuildServicesObject resets the SDK layers,
 * configures the networks from a file, and then adds the components and fills in their ids between
 * HoldLifecycle and ReleaseLifecycle. The native panel and the loading cover are built under a
 * canvas of their own, and the ad manager receives pointers to both. LoadShippedServicesSettings
 * chooses which settings file applies.
 */
#include "services/ServicesObject.h"

#include <filesystem>

#include "platform/ContentReader.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "sdk/MainLoopQueue.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "services/AdLoadingOverlay.h"
#include "services/AdManager.h"
#include "services/AdmobBanner.h"
#include "services/AdmobBannerCustom.h"
#include "services/AdmobInterstitial.h"
#include "services/AdmobRewarded.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/FirebaseAnalytics.h"
#include "services/NativeBanner.h"
#include "services/Remteconfg.h"
#include "services/UIManagerScript.h"

using namespace platform;

namespace {
GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent);
}

template <typename T>
T* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize) {
    GameObject* g = Child(parent, name);
    g->AddComponent<RectTransform>()->SetCentered(pos, size);
    T* t = g->AddComponent<T>();
    // For an Image this line is not compiled at all, so image callers pass 0 for a size that is
    // never read.
    if constexpr (std::is_same_v<T, Text>) t->fontSize = fontSize;
    return t;
}

// The bottom strip the banner slot shows when only a native advert is loaded.
GameObject* BuildNativePanel(GameObject* canvas, NativeBanner* native, AdManager* manager) {
    GameObject* panel = Child(canvas, "NativeADPenal");
    auto* rect = panel->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the bottom centre, so the 720 by 110 strip rests on the lower
    // edge and stays centred at any canvas width.
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {720, 110};
    panel->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.95f, 1};
    // Positions count from the panel's centre. The icon, 90 wide around -310, spans -355 to -265:
    // inside the left edge at -360 and clear of the texts, which begin at -260.
    native->Icon = Label<Image>(panel, "Icon", {-310, 0}, {90, 90}, 0);
    native->GetCrossIcon = Label<Image>(panel, "AdChoices", {345, 40}, {24, 24}, 0);
    native->HeadLine = Label<Text>(panel, "HeadLine", {-60, 30}, {400, 36}, 26);
    native->adAdvertiserText = Label<Text>(panel, "Advertiser", {-60, 0}, {400, 26}, 18);
    native->MiddleBodyText = Label<Text>(panel, "Body", {-60, -30}, {400, 30}, 20);
    GameObject* cta = Child(panel, "CallToAction");
    // Spans 170 to 330 across, between the texts, which end at 140, and the small squares around
    // 345, which begin at 333.
    cta->AddComponent<RectTransform>()->SetCentered({250, -10}, {160, 60});
    cta->AddComponent<Image>()->color = Color{0.1f, 0.55f, 0.95f, 1};
    GameObject* ctaText = Child(cta, "CallToActionTxt");
    ctaText->AddComponent<RectTransform>()->SetStretch();
    native->CallToActionTxt = ctaText->AddComponent<Text>();
    // A tap on the call to action goes to the network, which counts the click.
    Ref<NativeBanner> n(native);
    Ref<GameObject> ctaView(ctaText);
    cta->AddComponent<Button>()->onClick.Add([n, ctaView] {
        // The advert is looked up on each tap, so the click counts for the one now held and not
        // for the one present when the panel was built. The Refs cover a component or view
        // destroyed in the meantime.
        if (n && n->nativeAd && ctaView) n->nativeAd->Click(ctaView.get());
    });
    GameObject* close = Child(panel, "NativeClose");
    close->AddComponent<RectTransform>()->SetCentered({345, 10}, {24, 24});
    close->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1};
    Ref<AdManager> m(manager);
    close->AddComponent<Button>()->onClick.Add([m] {
        // Closing goes through the ad manager instead of switching the panel off directly, because
        // the manager decides what the banner slot shows.
        if (m) m->NativeHideBanner();
    });
    // Starts hidden, since no advert has filled it yet.
    panel->SetActive(false);
    return panel;
}

GameObject* BuildLoadingCover(GameObject* canvas) {
    GameObject* cover = Child(canvas, "AdLoadingBG");
    cover->AddComponent<RectTransform>()->SetStretch();
    cover->AddComponent<Image>()->color = Color{0, 0, 0, 0.85f};
    Label<Text>(cover, "AdLoadingText", {0, 0}, {600, 60}, 36)->text = "Loading Ad...";
    cover->AddComponent<AdLoadingOverlay>();
    // Built hidden; the ad manager reaches it through adLoadingBG.
    cover->SetActive(false);
    return cover;
}
}  // namespace

GameObject* BuildServicesObject(const ServicesSettings& s) {
    // One services object per run.
    if (AdManager::instance && AdManager::instance->IsAlive()) return AdManager::instance->gameObject();
    // A boot starts the ad networks afresh, as a new process would: nothing of an earlier engine's
    // adverts, timers or subscriptions carries over.
    sdk::MainLoopQueue::Clear();
    sdk::ads::HouseAds::Reset();
    sdk::ads::MediationSdk::Reset();
    sdk::ads::DirectAds::Reset();
    sdk::attribution::AttributionSdk::Reset();

    // A path given in the settings wins over the default file name in the engine's data directory.
    const std::string networksFile =
        !s.adNetworksFile.empty()
            ? s.adNetworksFile
            : (std::filesystem::path(Engine::Get().dataDir()) / sdk::ads::AdNetworkSettings::kFileName)
                  .string();
    const sdk::ads::AdNetworkSettings networks = sdk::ads::AdNetworkSettings::Load(networksFile);
    // Done after the resets and before any component exists, so the first advert request already
    // meets the configured networks. Both share one seed.
    sdk::ads::MediationSdk::Configure(networks.mediation, networks.seed);
    sdk::ads::DirectAds::Configure(networks.direct, networks.seed);

    // The components below need their fields set before their Start runs:
    // AdmobInterstitial::Start, for one, reads its unit id and requests an advert at once. Adding
    // a component after the matching ReleaseLifecycle would lose that order.
    Engine::Get().HoldLifecycle();
    GameObject* root = GameObject::Create("AdManager");
    root->AddComponent<sdk::SdkPump>();

    // The direct-network controllers get only their test units here; the live ids go to the ad
    // manager further down.
    auto* interstitial = root->AddComponent<AdmobInterstitial>();
    interstitial->testUnitId = s.testInterstitialUnit;
    auto* banner = root->AddComponent<AdmobBanner>();
    banner->testUnitId = s.testBannerUnit;
    auto* custom = root->AddComponent<AdmobBannerCustom>();
    custom->testUnitId = s.testBannerUnit;  // the network has no medium-rectangle test unit of its own
    auto* rewarded = root->AddComponent<AdmobRewarded>();
    rewarded->testUnitId = s.testRewardedUnit;
    auto* appOpen = root->AddComponent<AppOpenAdManager>();
    appOpen->testUnitId = s.testAppOpenUnit;
    auto* native = root->AddComponent<NativeBanner>();
    native->testUnitId = s.testNativeUnit;

    auto* m = root->AddComponent<AdManager>();
    m->MaxSdkKey = s.MaxSdkKey;
    m->Max_InterstitialAdUnitId = s.Max_InterstitialAdUnitId;
    m->Max_RewardedAdUnitId = s.Max_RewardedAdUnitId;
    m->Max_RewardedInterstitialAdUnitId = s.Max_RewardedInterstitialAdUnitId;
    m->Max_BannerAdUnitId = s.Max_BannerAdUnitId;
    m->Max_CustomBannerAdUnitId = s.Max_CustomBannerAdUnitId;
    m->Max_AppOpenAdUnitID = s.Max_AppOpenAdUnitID;
    m->AdmobAPPID = s.AdmobAPPID;
    m->AdmobAPPOpenID = s.AdmobAPPOpenID;
    m->AdmobBannerID = s.AdmobBannerID;
    m->AdmobCustomBannerID = s.AdmobCustomBannerID;
    m->AdmobInterstitialID = s.AdmobInterstitialID;
    m->AdmobRewardedID = s.AdmobRewardedID;
    m->AdmobNativeID = s.AdmobNativeID;
    m->NativeID = s.NativeID;
    m->adsType = s.adsType;
    m->adDelayInterTime = s.adDelayInterTime;
    m->RefreshTime = s.RefreshTime;
    m->appOpen = s.appOpen;
    m->ScreenChangeBool = s.ScreenChangeBool;
    // The handler is used straight after AddComponent, so the ad manager must have it by then and
    // cannot leave its creation to Start.
    m->handler->keystores = s.keystores;
    // An empty resourceDir stands for the "services" folder under the content directory.
    m->handler->resourceDir = s.resourceDir.empty()
                                  ? (std::filesystem::path(ContentReader::ContentDir()) / "services").string()
                                  : s.resourceDir;
    // Set before Remteconfg is added, because its Awake begins the sequence that leads to the
    // fetch.
    sdk::remoteconfig::RemoteConfigService::SetShippedFile(s.remoteConfigShippedFile);

    root->AddComponent<Remteconfg>();
    auto* firebase = root->AddComponent<FirebaseAnalytics>();
    root->AddComponent<AnalyticsManager>()->firebaseAnalytics = firebase;
    root->AddComponent<UIManagerScript>()->appKey = s.attributionAppKey;

    GameObject* canvasObj = Child(root, "AdCanvas");
    canvasObj->AddComponent<RectTransform>()->SetStretch();
    // Canvases with a lower sorting order are drawn beneath this one.
    canvasObj->AddComponent<Canvas>()->sortingOrder = 100;
    m->NativeADPenal = BuildNativePanel(canvasObj, native, m);
    m->adLoadingBG = BuildLoadingCover(canvasObj);

    // Released only now that the ids, the panel views and the pointers between components are in
    // place, so NativeBanner::Start makes its first request with the panel ready to be filled.
    Engine::Get().ReleaseLifecycle();
    // The children go with the root, so panel and cover also survive a scene change, and a later
    // call finds this object through AdManager::instance.
    GameObject::DontDestroyOnLoad(root);
    return root;
}

// Takes services.json from the data directory if it exists there, and otherwise the copy in the
// content directory. The two are not merged here: a local file takes the place of the shipped one.
// The remote settings path is set afterwards, so it points to the shipped file in both cases.
ServicesSettings LoadShippedServicesSettings() {
    const std::string dataDir = Engine::Get().dataDir();
    const std::filesystem::path shipped = std::filesystem::path(ContentReader::ContentDir()) / "services";
    const std::filesystem::path local = std::filesystem::path(dataDir) / "services.json";
    std::error_code ec;
    // An empty data directory is ruled out first, because joining it would leave the bare name
    // "services.json", looked up in the working directory. With the error_code overload a failed
    // check counts as false instead of throwing, so the shipped file is used.
    ServicesSettings s = !dataDir.empty() && std::filesystem::exists(local, ec)
                             ? ServicesSettings::Load(local.string())
                             : ServicesSettings::Load((shipped / "services.json").string());
    // The desktop build paces its adverts through the remote settings it ships (see the README).
    s.remoteConfigShippedFile = (shipped / sdk::remoteconfig::RemoteConfigService::kFileName).string();
    return s;
}
