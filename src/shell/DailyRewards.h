#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

class FC_DailyRewardButton;
class FC_CustomRewardMethods;

// The daily reward panel: a seven-day cycle, one claim per cycle period. It keeps three profile entries:
// "NextReward_Datetime" and "Reward_Claim_Datetime" (UTC dates) and "Next_Reward_Index" (the due day).
// The wait never grows beyond one period, so turning the clock back cannot buy a second claim and cannot
// lock the reward for longer than a period; a stored date that does not parse starts the cycle again.
class DailyRewards : public platform::Component {
public:
    static DailyRewards* instance;
    // Wall clock in Unix seconds; tests replace it.
    static std::function<int64_t()> wallClock;
    static int64_t Now();

    std::vector<platform::Ref<FC_DailyRewardButton>> rewardButtons;
    platform::SpritePtr cashIcon, diamondIcon, specialIcon;
    platform::Ref<FC_CustomRewardMethods> rewardMethods;
    platform::Ref<platform::Button> claimButton;
    platform::Ref<platform::Text> timerText;
    platform::Color dueColor{0.98f, 0.62f, 0.1f, 1.0f};
    platform::Color claimedColor{0.3f, 0.33f, 0.4f, 1.0f};
    platform::Color waitingColor{0.2f, 0.45f, 0.85f, 1.0f};
    int64_t periodSeconds = 24 * 60 * 60;  // daily; 3600 for an hourly cycle
    int cycleLength = 7;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the claim button: pays the due day once per period.
    void Claim();
    // Bound to the close button.
    void Close();

    bool CanClaim() const;
    int DueIndex() const;
    FC_DailyRewardButton* DueButton() const;
    // Seconds until the next claim (0 when one is due).
    int64_t SecondsLeft() const;

private:
    void LoadState();
    void ResetCycle(const std::string& why);
    void Pay(FC_DailyRewardButton& due);
    void RefreshButtons();
    int64_t nextReward_ = 0;
    bool shownReady_ = false;
};
