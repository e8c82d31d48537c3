/*
 * Builds the main menu's daily reward dialog with seven day cards, a timer, a claim button and the
 * currency counters. A DailyRewards component on the panel is the centre: each card points back to
 * it, and the claim and close buttons call it. The finished dialog is hidden and handed to the
 * menu handler as DailyRewardPanel.
 */
#include "scenes/MainMenuParts.h"
#include "scenes/MenuArt.h"
#include "shell/DailyRewards.h"
#include "shell/FC_CustomRewardMethods.h"
#include "shell/FC_DailyRewardButton.h"
#include "shell/Manu_Handler.h"

using namespace platform;

namespace scenes::main_menu {

void BuildDailyRewardPanel(Build& b) {
    using Kind = FC_DailyRewardButton::_Reward;
    struct Day {
        Kind kind;
        int value;
    };
    // The position in this table is the day, with entry 0 the first one. Reordering rows changes
    // which day gives which reward.
    static const Day kDays[7] = {{Kind::Cash, 500},       {Kind::Diamond, 10}, {Kind::Cash, 1000},
                                 {Kind::Special, 1},      {Kind::Diamond, 25}, {Kind::Cash, 2000},
                                 {Kind::SpecialReward, 1}};

    GameObject* panel = Dialog(b.popups, "DailyRewardPanel", "DAILY REWARDS", "", 1120, 520);
    // The result is used unchecked, so Dialog has to provide a child with exactly this name.
    GameObject* box = panel->transform().Find("Box")->gameObject();
    auto* rewards = panel->AddComponent<DailyRewards>();
    rewards->cashIcon = menu_art::CashIcon();
    rewards->diamondIcon = menu_art::DiamondIcon();
    rewards->specialIcon = menu_art::SpecialIcon();
    auto* methods = panel->AddComponent<FC_CustomRewardMethods>();
    // The two components refer to each other, so both must exist before either link is set.
    methods->rewards = rewards;
    rewards->rewardMethods = methods;

    for (int i = 0; i < 7; ++i) {
        // Centres the row on the fourth card: day 0 lands at -450, day 3 at 0 and day 6 at 450.
        // Cards 136 wide at steps of 150 leave gaps of 14, and the row's 1036 fits the dialog's
        // 1120.
        const float x = (i - 3) * 150.0f;
        Image* dayImg = ui::Panel(box, "RewardDay_" + std::to_string(i), ui::Rect::Centered(x, 40, 136, 180),
                                  ui::colors::Button);
        GameObject* go = dayImg->gameObject();
        auto* day = go->AddComponent<FC_DailyRewardButton>();
        day->_reward = kDays[i].kind;
        // The cast relies on the RewardDay values running from 0 to 6 in day order.
        day->rewardDay = static_cast<FC_DailyRewardButton::RewardDay>(i);
        day->rewardValue = kDays[i].value;
        day->rewards = rewards;
        day->dayText = ui::Label(go, "DayText", "", ui::Rect::Anchored(0.5f, 1.0f, 0, -24, 130, 36), 24);
        Image* icon = ui::Panel(go, "RewardIcon", ui::Rect::Centered(0, 4, 64, 64), Color::White());
        icon->raycastTarget = false;
        day->rewardIcon = icon;
        day->rewardText = ui::Label(go, "RewardText", "", ui::Rect::Anchored(0.5f, 0.0f, 0, 26, 130, 36), 26,
                                    ui::colors::TextLight);
        // Added in day order, so a card's place in the list equals its loop index.
        rewards->rewardButtons.emplace_back(day);
    }

    rewards->timerText = ui::Label(box, "RewardTimer", "", ui::Rect::Anchored(0.5f, 0.0f, -200, 70, 460, 50),
                                   26, ui::colors::TextDim);
    Button* claim = ui::Button(box, "ClaimReward_Btn", "CLAIM",
                               ui::Rect::Anchored(0.5f, 0.0f, 200, 70, 240, 70), ui::colors::Good, 32);
    OnClick(claim, rewards, &DailyRewards::Claim);
    rewards->claimButton = claim;
    OnClick(ui::Button(box, "CloseReward_Btn", "X", ui::Rect::Anchored(1.0f, 1.0f, -40, -40, 56, 56),
                       ui::colors::Bad),
            rewards, &DailyRewards::Close);

    ui::Panel(box, "DailyCashIcon", ui::Rect::Anchored(0.0f, 1.0f, 50, -50, 36, 36), Color::White())->sprite =
        menu_art::CashIcon();
    // The two counters belong to the reward methods component, not to DailyRewards. They read "0"
    // until something updates them.
    methods->cashtxt = ui::Label(box, "DailyCash", "0", ui::Rect::Anchored(0.0f, 1.0f, 130, -50, 120, 40), 26,
                                 ui::colors::TextLight, TextAnchor::MiddleLeft);
    ui::Panel(box, "DailyDiamondIcon", ui::Rect::Anchored(0.0f, 1.0f, 230, -50, 36, 36), Color::White())
        ->sprite = menu_art::DiamondIcon();
    methods->diamondtxt =
        ui::Label(box, "DailyDiamond", "0", ui::Rect::Anchored(0.0f, 1.0f, 310, -50, 120, 40), 26,
                  ui::colors::TextLight, TextAnchor::MiddleLeft);

    // Hidden only after the whole dialog is wired, so it can be shown later without further
    // building.
    panel->SetActive(false);
    b.menu->DailyRewardPanel = panel;
}

}  // namespace scenes::main_menu
