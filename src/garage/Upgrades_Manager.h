/*
 * Declares the screen's widgets, price lists and selection state. Opening it fills vehicleData and
 * selects a category, which a purchase then relies on.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "garage/VehicleData.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UI.h"

// The upgrades screen: speed, acceleration and handling, each bought in stages 1 to 5 for diamonds.
class Upgrades_Manager : public platform::Component {
public:
    static Upgrades_Manager* instance;

    // Taken when the screen opens and compared with the current car's record at purchase time.
    VehicleDataPtr vehicleData;
    // Four entries cover stages 2 to 5; a shorter list lowers the top stage for its category.
    std::vector<std::int32_t> SpeedPrices, AccelerationPrices, HandlingPrices;  // by current stage - 1
    std::int32_t upgradeType = 0;  // 0 speed, 1 acceleration, 2 handling
    // Both colours are set again in OnEnable, so values assigned before that are lost.
    platform::Color enabledClr{1, 1, 1, 1};
    platform::Color disabledClr{1, 1, 1, 0};
    platform::Ref<platform::Button> SpeedUpgrade_Btn, AccelerationUpgrade_Btn, HandlingUpgrade_Btn;
    platform::SpritePtr SpeedUpgrade_icon, AccelerationUpgrade_icon, HandlingUpgrade_icon;
    platform::Ref<platform::Image> Upgrades_iconHandler;
    platform::Ref<platform::GameObject> UpgradesMiddleScreen;
    platform::Ref<platform::Text> UpgradesInfo_Text;
    platform::Ref<platform::Text> CurrentUpgradeStageValue_Text;
    platform::Ref<platform::Text> SpeedUpgradedValue_Text, AccelerationUpgradedValue_Text,
        HandlingUpgradedValue_Text;
    platform::Ref<platform::Text> UpgradingPrice;
    platform::Ref<platform::Text> UpgradeBtninfo_Text;
    platform::Ref<platform::Button> UpgradeVehicleBtn;
    platform::Ref<platform::GameObject> NotMaxedYet, UpgradedToMax, UpgradeInfo_Bg;
    platform::Ref<platform::Text> VehiclePrice_Text;
    platform::Ref<platform::Tween> StageHeading;
    platform::Ref<platform::AudioSource> UpgradeSuccessAudio;

    // Keep equal to VehicleData::kTopStage, to which ClampToRanges limits stages.
    static constexpr int kMaxStage = 5;

    // Call it each time the screen opens or the car changes; without a record the buy button only
    // logs an error.
    void ApplyOnScreenEnableSettings();
    // The counterpart for closing: it also cancels the delayed display of the value texts.
    void ApplyOnScreenDisableSettings();
    void SelectSpeedUpgrade() { Select(0); }
    void SelectAccelerationUpgrade() { Select(1); }
    void SelectHandlingUpgrade() { Select(2); }
    void UpgradeVehicle_Btn();
    void UpdateUIAfterUpgradeSuccess();

    void OnEnable() override;
    void OnDestroy() override;

private:
    // Defined in the source file, where the table is built; being nested, it can name the private
    // parts of the class.
    struct Category;
    const Category& CategoryOf(int type) const;
    // Takes the numbering of upgradeType.
    void Select(int type);
    // Price of the stage after level, or -1 when the price list has none.
    int PriceAfter(const Category& c, int level) const;
    void ShowMaxed(bool maxed);
    platform::Routine ShowValueTexts(float seconds);
};
