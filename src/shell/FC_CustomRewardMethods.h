#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

class DailyRewards;
class FC_DailyRewardButton;

// Credits a claimed daily reward to the player profile.
class FC_CustomRewardMethods : public platform::Component {
public:
    // Profile keys that also receive every cash and diamond reward (a running total of daily rewards).
    std::string cashRewardID = "DailyRewardCash";
    std::string diamondRewardID = "DailyRewardDiamond";
    std::string specialRewardID;
    std::string SpeacialReward;
    platform::Ref<platform::Text> cashtxt, diamondtxt;
    platform::Ref<DailyRewards> rewards;

    // Shows the balances the panel opens with.
    void Start() override;
    void GiveCashReward();
    void GiveDiamondReward();
    void GiveSpecialReward();
    void GiveSpecialRewardCar();

private:
    FC_DailyRewardButton* DueButton();
    void Give(const std::string& rewardKey, const char* balanceKey,
              const platform::Ref<platform::Text>& label);
};
