#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Direct-network bottom banner; loads hidden and shows only through the ad manager's slot rule.
class AdmobBanner : public platform::Component {
public:
    bool TestAds = false;
    std::string _bannerId;
    bool bool_Loaded = false;
    bool canShowbanner = true;
    std::shared_ptr<sdk::ads::BannerView> _bannerView;
    std::string testUnitId;

    void LoadBanner();
    void LoadAd();
    void CreateBannerView();
    void ShowAd();
    void HideAd();
    void DestroyAd();

    void Start() override;
    void OnDestroy() override;
};
