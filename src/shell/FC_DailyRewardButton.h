#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

class DailyRewards;

// One day of the daily reward panel: what it pays and how its button shows it.
class FC_DailyRewardButton : public platform::Component {
public:
    enum class _Reward { Cash = 0, Diamond = 1, Special = 2, SpecialReward = 3 };
    enum class RewardDay { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

    _Reward _reward = _Reward::Cash;
    RewardDay rewardDay = RewardDay::Day1;
    int rewardValue = 0;
    platform::Ref<platform::Image> rewardIcon;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> dayText;
    platform::Ref<DailyRewards> rewards;  // the panel that owns the day buttons and icons

    void Start() override;
    void UpdateButtonUI();
    // Bound to the button; the claim itself is the panel's.
    void CollectReward() {}
};
