/*
 * Draws one day of the reward panel: its day label, its amount and the icon that the parent panel
 * holds for its kind of reward.
 */
#include "shell/FC_DailyRewardButton.h"

#include "platform/GameObject.h"
#include "shell/DailyRewards.h"

using namespace platform;

void FC_DailyRewardButton::Start() {
    UpdateButtonUI();
}

void FC_DailyRewardButton::UpdateButtonUI() {
    const int day = static_cast<int>(rewardDay);
    // The enum counts from 0, so Day1 becomes "Day 1" through day + 1; a value outside 0 to 6
    // leaves the text as it was.
    if (dayText && day >= 0 && day <= 6) dayText->text = "Day " + std::to_string(day + 1);
    if (!rewards) rewards = gameObject()->GetComponentInParent<DailyRewards>();
    SpritePtr icon;
    switch (_reward) {
        case _Reward::Cash:
            icon = rewards ? rewards->cashIcon : nullptr;
            break;
        case _Reward::Diamond:
            icon = rewards ? rewards->diamondIcon : nullptr;
            break;
        case _Reward::Special:
        case _Reward::SpecialReward:
            icon = rewards ? rewards->specialIcon : nullptr;
            break;
        default:
            // An unknown kind leaves amount and icon untouched, while a known kind without a panel
            // still writes the amount and sets a null sprite.
            return;
    }
    if (rewardText) rewardText->text = std::to_string(rewardValue);
    if (rewardIcon) rewardIcon->sprite = icon;
}
