#pragma once
#include <map>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Starts the attribution SDK and reports each paid direct-network impression to it.
class UIManagerScript : public platform::Component {
public:
    static UIManagerScript* instance;
    std::string appKey;  // a setting; never logged

    // type: "Banner", "MREC"/"Leader", "Inter" or "Rewarded".
    void trackAdImpressionAdmob(const sdk::ads::AdValue& adValue, const std::string& type);
    static int AdTypeFor(const std::string& type);
    // Hands a paid event to the live reporter; with none it is logged and dropped.
    static void Report(const sdk::ads::AdValue& adValue, const std::string& type);

    void Start() override;
    void OnDestroy() override;

private:
    void Initialise();
};
