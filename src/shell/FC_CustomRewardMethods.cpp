/*
 * Pays a claimed daily reward and shows the new balance. The cash and diamond handlers put up a
 * toast and then share Give, which asks the panel through DueButton for the day that is due and
 * credits that day's value under two profile keys. The amount is read at the moment of payment, so
 * a handler has to run before the panel moves on to another day.
 */
#include "shell/FC_CustomRewardMethods.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "shell/DailyRewards.h"
#include "shell/FC_DailyRewardButton.h"
#include "shell/MenuServices.h"

using namespace platform;

void FC_CustomRewardMethods::Start() {
    if (cashtxt) cashtxt->text = std::to_string(PlayerPrefs::GetInt(ProfileKeys::TotalCash));
    if (diamondtxt) diamondtxt->text = std::to_string(PlayerPrefs::GetInt(ProfileKeys::TotalDiamond));
}

// The panel is looked up among the parents on first use and kept in rewards. Both failures are
// logged and give null, which a caller must take as "pay nothing".
FC_DailyRewardButton* FC_CustomRewardMethods::DueButton() {
    if (!rewards) rewards = gameObject()->GetComponentInParent<DailyRewards>();
    if (!rewards) {
        Log::Error("FC_CustomRewardMethods: no daily reward panel, nothing paid");
        return nullptr;
    }
    FC_DailyRewardButton* button = rewards->DueButton();
    if (!button)
        Log::Error(
            Str("FC_CustomRewardMethods: due day ", rewards->DueIndex(), " has no button, nothing paid"));
    return button;
}

void FC_CustomRewardMethods::Give(const std::string& rewardKey, const char* balanceKey,
                                  const Ref<Text>& label) {
    FC_DailyRewardButton* due = DueButton();
    if (!due) return;
    const int value = due->rewardValue;
    Balance::Add(rewardKey, value);
    // The same value goes to both keys: a reward of 500 raises the running total and the balance
    // by 500 each. The label shows the result of this second Add.
    const int balance = Balance::Add(balanceKey, value);
    if (label) label->text = std::to_string(balance);
}

void FC_CustomRewardMethods::GiveCashReward() {
    menu_services::ShowToast("Coins Added", 2, true);
    Give(cashRewardID, ProfileKeys::TotalCash, cashtxt);
}

void FC_CustomRewardMethods::GiveDiamondReward() {
    menu_services::ShowToast("Diamond Added", 2, true);
    Give(diamondRewardID, ProfileKeys::TotalDiamond, diamondtxt);
}

// The two special days announce a car; the catalogue has no link from them to one, so nothing unlocks.
void FC_CustomRewardMethods::GiveSpecialReward() {
    menu_services::ShowToast("Unlock Hellcat", 2, true);
}
void FC_CustomRewardMethods::GiveSpecialRewardCar() {
    menu_services::ShowToast("Unlock Mustang", 2, true);
}
