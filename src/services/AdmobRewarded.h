#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sdk/ads/DirectAds.h"

// Direct-network rewarded video: keeps one loaded, shows it, pays through the caller's action.
class AdmobRewarded : public platform::Component {
public:
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    bool adisLoaded = false;
    std::string rewardedId;
    bool TestAds = false;
    std::string testUnitId;  // the network's published test unit (a setting)

    // Shows the loaded video; rewardCallBack runs once when the network reports the earned reward.
    // With no video, runs videoNotAvailableCallBack and loads a new one.
    void ShowRewardedVideo(std::function<void()> rewardCallBack,
                           std::function<void()> videoNotAvailableCallBack);
    void RequestRewardedVideoAd();
    void RegisterEventHandlers(const std::shared_ptr<sdk::ads::RewardedAd>& ad);
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const sdk::ads::Reward& args);

    void Start() override;
    void OnDestroy() override;
};
