#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Keeps a direct-network app-open advert loaded. No flow of the game shows it.
class AppOpenAdManager : public platform::Component {
public:
    static AppOpenAdManager* instance;
    std::string APP_OpenUnitID;
    std::shared_ptr<sdk::ads::AppOpenAd> ad;
    bool isShowingAd = false;
    bool TestAds = false;
    std::string testUnitId;

    void LoadAd();
    void ShowAppOpenAd();

    void Start() override;
    void OnDestroy() override;
};
