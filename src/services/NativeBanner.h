/*
 * Links a rotating native-advert loader to the views of one panel. The views are assigned by the
 * code that builds the panel, and rendering skips those that are null, so a panel may leave parts
 * out.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "sdk/ads/DirectAds.h"

// Loads native adverts in rotation over its unit list and renders each into the game's native panel.
class NativeBanner : public platform::Component {
public:
    bool TestAds = false;
    std::shared_ptr<sdk::ads::NativeAd> nativeAd;
    bool nativeAdLoaded = false;
    static NativeBanner* instance;
    std::vector<std::string> NativeID;
    platform::Ref<platform::Text> HeadLine;
    platform::Ref<platform::Text> CallToActionTxt;
    platform::Ref<platform::Text> adAdvertiserText;
    platform::Ref<platform::Text> MiddleBodyText;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::Image> GetCrossIcon;
    // Gate for new requests: while false, a request only clears nativeAdLoaded and returns.
    bool WontToShowAd = true;
    // Position in NativeID of the next unit to ask for; not used while TestAds selects testUnitId.
    int32_t Index = 0;
    std::string testUnitId;

    void RequestNativeAd();
    void NativeCall();

    void Start() override;
    void OnDestroy() override;

private:
    void HandleNativeAdLoaded(const std::shared_ptr<sdk::ads::NativeAd>& ad);
    void HandleNativeAdFailedToLoad(const sdk::ads::AdError& error);
    void HandleAdImpression();
    void ScheduleRequest();
    void Render();
    std::shared_ptr<sdk::ads::AdLoader> adLoader_;  // the request in flight
    bool emptyListLogged_ = false;
};
