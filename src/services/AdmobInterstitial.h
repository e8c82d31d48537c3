/*
 * Holds one interstitial advert with its unit ids and load state, and offers a request and a show
 * call that keep the next advert coming.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Direct-network interstitial. Closing one starts the ad manager's cooldown.
class AdmobInterstitial : public platform::Component {
public:
    std::string interstitialId;
    // True from a successful load until the advert is shown or replaced.
    bool bool_interstitialId = false;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
    bool TestAds = false;
    std::string testUnitId;

    void RequestInterstitial();
    void ShowInterstitial();

    void Start() override;
    void OnDestroy() override;

private:
    void RegisterEventHandlers(const std::shared_ptr<sdk::ads::InterstitialAd>& ad);
};
