/*
 * Sells upgrade stages for the car on show and keeps the screen in step with its record. Opening
 * the screen fetches the record and selects speed; Select then points the texts, price and buttons
 * at one category, and UpgradeVehicle_Btn buys the next stage of that category. The three
 * categories differ only in a table of member pointers, so the same code serves them all. A
 * purchase changes the shared record first, saves it together with the new diamond balance, and
 * puts the record back if the save fails.
 */
#include "garage/Upgrades_Manager.h"

#include "garage/CurrentCar.h"
#include "garage/ShineEffect.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/Balance.h"
#include "profile/ProfileKeys.h"
#include "shell/PurchaseFeedback.h"

using namespace platform;

Upgrades_Manager* Upgrades_Manager::instance = nullptr;

// One row of the category table: which record fields, price list and widgets belong to an upgrade.
// They are pointers to members, not to objects, so one static table works for whichever record and
// screen they are applied to.
struct Upgrades_Manager::Category {
    std::int32_t VehicleData::*level;
    float VehicleData::*value;
    std::vector<std::int32_t> Upgrades_Manager::*prices;
    Ref<Button> Upgrades_Manager::*button;
    SpritePtr Upgrades_Manager::*icon;
    Ref<Text> Upgrades_Manager::*valueText;
    const char* description;
    bool raisesTopSpeed;
};

namespace {
// The button says what the next stage costs the player: the stage while the diamonds cover it.
std::string UpgradeLabel(int nextStage, int price) {
    if (!Balance::CanAfford(ProfileKeys::TotalDiamond, price)) return PurchaseFeedback::kNotEnoughDiamonds;
    return "Upgrade to Stage " + std::to_string(nextStage);
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void RestartTween(const Ref<Text>& t) {
    if (t)
        if (auto* tw = t->gameObject()->GetComponent<Tween>()) tw->Restart();
}
void RestartTween(const Ref<Image>& i) {
    if (i)
        if (auto* tw = i->gameObject()->GetComponent<Tween>()) tw->Restart();
}
// The button and its image are set together, because Select uses the colour to mark the chosen
// category and interactable to block choosing it again.
void ButtonState(const Ref<Button>& b, bool interactable, const Color& c) {
    if (!b) return;
    b->interactable = interactable;
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = c;
}
// Stages have one digit, so a fixed zero pads them: stage 3 reads 03.
std::string Stage(int level) {
    return "0" + std::to_string(level);
}
// Two per stage, so stage 3 reads +6.
std::string Plus(int level) {
    return "+" + std::to_string(2 * level);
}
}  // namespace

// The row order must match the upgradeType numbers that the Select calls pass in.
const Upgrades_Manager::Category& Upgrades_Manager::CategoryOf(int type) const {
    static const Category categories[] = {
        {&VehicleData::SpeedLevel, &VehicleData::SpeedValue, &Upgrades_Manager::SpeedPrices,
         &Upgrades_Manager::SpeedUpgrade_Btn, &Upgrades_Manager::SpeedUpgrade_icon,
         &Upgrades_Manager::SpeedUpgradedValue_Text, "Upgrade the Engine Power and Speed by 2%", true},
        {&VehicleData::AccelerationLevel, &VehicleData::AccelerationValue,
         &Upgrades_Manager::AccelerationPrices, &Upgrades_Manager::AccelerationUpgrade_Btn,
         &Upgrades_Manager::AccelerationUpgrade_icon, &Upgrades_Manager::AccelerationUpgradedValue_Text,
         "Upgrade the Horse Power and Acceleration by 2%", false},
        {&VehicleData::HandlingLevel, &VehicleData::HandlingValue, &Upgrades_Manager::HandlingPrices,
         &Upgrades_Manager::HandlingUpgrade_Btn, &Upgrades_Manager::HandlingUpgrade_icon,
         &Upgrades_Manager::HandlingUpgradedValue_Text, "Upgrade the Ruber Quality and Handling by 2%",
         false},
    };
    // An unknown type falls back to speed instead of reading past the table.
    return categories[(type >= 0 && type < 3) ? type : 0];
}

void Upgrades_Manager::OnEnable() {
    instance = this;
    enabledClr = Color(1, 1, 1, 1);
    disabledClr = Color(1, 1, 1, 0);
}

void Upgrades_Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The list starts with the price of stage 2, so level 1 reads entry 0 and level 4 reads entry 3.
// Level 5, or a list too short for the level, gives -1, which callers treat as nothing left to
// buy.
int Upgrades_Manager::PriceAfter(const Category& c, int level) const {
    const auto& prices = this->*c.prices;
    if (level < 1 || level > 4 || level > static_cast<int>(prices.size())) return -1;
    return prices[static_cast<size_t>(level - 1)];
}

// The record has to be fetched before the category is selected, since Select takes its stage and
// price from it.
void Upgrades_Manager::ApplyOnScreenEnableSettings() {
    vehicleData = CurrentCar::Record();
    if (VehiclePrice_Text) Tween::RestartById(VehiclePrice_Text->gameObject(), "PriceAnimation");
    for (int i = 0; i < 3; ++i)
        if (auto& b = this->*CategoryOf(i).button) Tween::RestartById(b->gameObject(), "UpgradesAnimation");
    if (vehicleData)
        for (int i = 0; i < 3; ++i)
            SetText(this->*CategoryOf(i).valueText, Plus((*vehicleData).*CategoryOf(i).level));
    SelectSpeedUpgrade();
    // The value texts are hidden when the screen closes and come back 0.6 seconds after it opens.
    StartRoutine(ShowValueTexts(0.6f));
}

Routine Upgrades_Manager::ShowValueTexts(float seconds) {
    co_await WaitSeconds{seconds};
    for (int i = 0; i < 3; ++i)
        if (auto& t = this->*CategoryOf(i).valueText) t->gameObject()->SetActive(true);
}

void Upgrades_Manager::ApplyOnScreenDisableSettings() {
    // Must come first: a delayed ShowValueTexts still waiting would otherwise show the texts again
    // after they are hidden below.
    StopAllRoutines();
    if (VehiclePrice_Text) Tween::RestartById(VehiclePrice_Text->gameObject(), "PriceAnimation_Rewind");
    for (int i = 0; i < 3; ++i) {
        const Category& c = CategoryOf(i);
        if (auto& b = this->*c.button) Tween::RestartById(b->gameObject(), "UpgradesAnimation_Rewind");
        if (auto& t = this->*c.valueText) t->gameObject()->SetActive(false);
        // The buttons are also made unclickable; the next Select restores them.
        ButtonState(this->*c.button, false, disabledClr);
    }
}

// The buying controls and the fully upgraded notice are opposites, so one flag switches them all.
void Upgrades_Manager::ShowMaxed(bool maxed) {
    if (UpgradeVehicleBtn) UpgradeVehicleBtn->interactable = !maxed;
    SetShown(NotMaxedYet, !maxed);
    SetShown(UpgradedToMax, maxed);
    SetShown(UpgradeInfo_Bg, !maxed);
}

// The type is kept in upgradeType because the buy button acts on whatever was selected last.
void Upgrades_Manager::Select(int type) {
    upgradeType = type;
    const Category& c = CategoryOf(type);
    SetShown(UpgradesMiddleScreen, false);
    if (Upgrades_iconHandler) Upgrades_iconHandler->sprite = this->*c.icon;
    // The chosen category gets the opaque image and cannot be pressed again; the other two stay
    // pressable with a transparent one.
    for (int i = 0; i < 3; ++i)
        ButtonState(this->*CategoryOf(i).button, i != type, i == type ? enabledClr : disabledClr);
    SetShown(UpgradesMiddleScreen, true);
    SetText(UpgradesInfo_Text, c.description);
    // Without a record the icon and description still change, but the figures stay as they were.
    if (!vehicleData) return;
    const int level = (*vehicleData).*c.level;
    SetText(CurrentUpgradeStageValue_Text, Stage(level));
    SetText(this->*c.valueText, Plus(level));
    const int price = PriceAfter(c, level);
    // A short price list also ends the upgrades: with three prices, stage 4 already shows as the
    // maximum.
    if (level >= kMaxStage || price < 0) {
        ShowMaxed(true);
        return;
    }
    ShowMaxed(false);
    SetText(UpgradingPrice, std::to_string(price));
    SetText(UpgradeBtninfo_Text, UpgradeLabel(level + 1, price));
}

// The checks all come before the first change to the record, so an early return leaves both car
// and diamonds untouched.
void Upgrades_Manager::UpgradeVehicle_Btn() {
    VehicleDataManager* manager = CurrentCar::Manager();
    // The save goes through the manager, so the record changed here must be the very one it holds,
    // not merely one for the same car.
    if (!vehicleData || !manager || manager->data != vehicleData) {
        Log::Error("Upgrades_Manager: the car on show is not the one the screen opened with");
        return;
    }
    const Category& c = CategoryOf(upgradeType);
    VehicleData& r = *vehicleData;
    const int L = r.*c.level;
    const int price = PriceAfter(c, L);
    if (price < 0) return;  // stage 5 already, or no price for the next stage
    if (!Balance::CanAfford(ProfileKeys::TotalDiamond, price))
        return PurchaseFeedback::NotEnough(ProfileKeys::TotalDiamond);

    // A whole copy, because up to three fields change and a failed save must undo them together.
    const VehicleData before = r;
    const int level = L + 1;
    r.*c.level = level;
    // ClampToRanges widens its upper limits by the same two per stage. Raise this step alone and
    // loading could cut back what was bought.
    r.*c.value += 2.0f;
    if (c.raisesTopSpeed) r.TopSpeed += 2;
    // Diamonds go only once the stage is safely saved.
    const int diamonds = Balance::SaturatingAdd(PlayerPrefs::GetInt(ProfileKeys::TotalDiamond), -price);
    if (!manager->SavePurchase({{ProfileKeys::TotalDiamond, diamonds}})) {
        // Written back into the same object, so everyone sharing the record sees the old stage
        // again.
        r = before;
        Log::Error("Upgrades_Manager: the upgrade was not saved; nothing was charged");
        return;
    }
    PurchaseFeedback::Bought("Upgraded to " + Stage(level));

    SetText(CurrentUpgradeStageValue_Text, Stage(level));
    RestartTween(this->*c.valueText);
    SetText(this->*c.valueText, Plus(level));
    // The price is looked up for the stage just reached: after buying stage 5 there is none, and
    // the screen switches to its maximum state.
    const int next = PriceAfter(c, level);
    if (level >= kMaxStage || next < 0) {
        ShowMaxed(true);
    } else {
        SetText(UpgradingPrice, std::to_string(next));
        // The label checks the balance afresh, so it can change to the not-enough message after
        // this purchase.
        SetText(UpgradeBtninfo_Text, UpgradeLabel(level + 1, next));
    }
    UpdateUIAfterUpgradeSuccess();
}

// Purely for show, run after a successful purchase; each effect is skipped when its object is not
// assigned.
void Upgrades_Manager::UpdateUIAfterUpgradeSuccess() {
    if (StageHeading) StageHeading->Restart();
    RestartTween(Upgrades_iconHandler);
    RestartTween(CurrentUpgradeStageValue_Text);
    if (Upgrades_iconHandler)
        if (auto* shine = Upgrades_iconHandler->gameObject()->GetComponent<ShineEffect>()) shine->Play();
    if (UpgradeSuccessAudio) UpgradeSuccessAudio->Play();
}
