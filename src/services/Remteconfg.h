#pragma once
#include <string>

#include "platform/Component.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

// Fetches the advertising settings once per run and pushes them into the ad manager and the native
// controller.
class Remteconfg : public platform::Component {
public:
    static Remteconfg* instance;
    std::string assignmentId;
    bool WantToShowAd = false;
    bool AppOpen = true;
    float refreshTime = 0;
    std::string nativeAdID;
    float delayTime = 0;

    // The largest delay accepted from the service; longer ones are taken as this.
    static constexpr float kMaxDelaySeconds = 3600;
    static constexpr float kMinDelaySeconds = 10;

    void ApplyRemoteConfig(const sdk::remoteconfig::ConfigResponse& configResponse);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartUp();
    void Fetch();
    int fetchSubscription_ = 0;
};
