#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Direct-network medium rectangle (the loading screen's custom banner).
class AdmobBannerCustom : public platform::Component {
public:
    bool TestAds = false;
    std::string _customBannerId;
    bool bool_Loaded = false;
    bool canShowCustomBanner = false;
    std::shared_ptr<sdk::ads::BannerView> _customBannerView;
    std::string testUnitId;  // the network's test banner unit

    void LoadCustomBanner();
    void LoadCustomAd();
    void CreateCustomBannerView();
    void ShowCustomBannerAd();
    void HideCustomBannerAd();
    void DestroyAd();

    void Start() override;
    void OnDestroy() override;
};
