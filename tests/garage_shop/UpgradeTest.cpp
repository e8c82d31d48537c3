/*
 * Buys upgrade stages in the garage and checks that price, level, car values, labels and the save
 * file move together, or that nothing moves when a purchase is refused. The tests open the screen
 * through OpenUpgrades, set the TotalDiamond balance, press UpgradeVehicleBtn and compare the
 * screen with the car's record. A purchase raises the selected category by one stage, from 1 up to
 * 5. The last test carries bought speed out of the garage into a stunt level.
 */
#include <gtest/gtest.h>

#include "GarageHost.h"
#include "SavedRecord.h"
#include "garage/Upgrades_Manager.h"
#include "missions/StuntsMissionManager.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

namespace {
constexpr int kCar = 1;  // owned, shipped at stage 1 everywhere

// Leaves the screen open with speed selected. The one-second wait outlasts the 0.6 s after which
// the upgrade values appear.
void OpenUpgrades(GarageHost& g) {
    g.Browse(kCar);
    g.Press("UpGrades_Btn");
    g.Wait(1);
}
Upgrades_Manager& Screen() {
    return *Upgrades_Manager::instance;
}
}  // namespace

TEST(Upgrades, ANewCarOpensOnSpeedAtStageOne) {
    GarageHost g;
    PlayerPrefs::SetInt("TotalDiamond", 1000);  // enough for the next stage, so the button names it
    OpenUpgrades(g);
    EXPECT_EQ(Screen().upgradeType, 0);
    EXPECT_EQ(g.Text("CurrentUpgradeStageValue_Text"), "01");
    EXPECT_EQ(g.Text("UpgradeBtninfo_Text"), "Upgrade to Stage 2");
    // Prices are indexed by the current stage minus one, so stage 1 shows entry 0, the cost of
    // reaching stage 2.
    EXPECT_EQ(g.Text("UpgradingPrice"), std::to_string(Screen().SpeedPrices[0]));
    EXPECT_EQ(g.Text("UpgradesInfo_Text"), "Upgrade the Engine Power and Speed by 2%");
    for (Text* value : {Screen().SpeedUpgradedValue_Text.get(), Screen().AccelerationUpgradedValue_Text.get(),
                        Screen().HandlingUpgradedValue_Text.get()}) {
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text, "+2");
        EXPECT_TRUE(value->gameObject()->activeInHierarchy()) << "shown 0.6 s after opening";
    }
    EXPECT_FALSE(Screen().SpeedUpgrade_Btn->interactable) << "the selected category";
    EXPECT_TRUE(Screen().HandlingUpgrade_Btn->interactable);
    g.Press("HandlingUpgrade_Btn");
    EXPECT_EQ(g.Text("UpgradesInfo_Text"), "Upgrade the Ruber Quality and Handling by 2%");
}

TEST(Upgrades, FiveStagesOfSpeedThenTheSixthIsRefusedAndTheFileHoldsThem) {
    testing_support::TempDir dir;
    int shippedTop = 0;
    float shippedValue = 0;
    {
        GarageHost g({dir.str()});
        OpenUpgrades(g);
        shippedTop = g.Current().TopSpeed;
        shippedValue = g.Current().SpeedValue;
        const std::vector<int> prices = Screen().SpeedPrices;
        int spent = 0;
        // Going from stage 1 to 5 takes four purchases, entries 0 to 3. The three extra diamonds
        // must be left over, which proves the sum charged.
        for (int p = 0; p < 4; ++p) spent += prices[static_cast<size_t>(p)];
        PlayerPrefs::SetInt("TotalDiamond", spent + 3);
        for (int stage = 2; stage <= 5; ++stage) {
            SCOPED_TRACE(stage);
            const int before = g->PrefInt("TotalDiamond");
            g.Press("UpgradeVehicleBtn");
            EXPECT_EQ(g->PrefInt("TotalDiamond"), before - prices[static_cast<size_t>(stage - 2)]);
            EXPECT_EQ(g.Current().SpeedLevel, stage);
            EXPECT_EQ(g.Text("CurrentUpgradeStageValue_Text"), "0" + std::to_string(stage));
            EXPECT_EQ(Screen().SpeedUpgradedValue_Text->text, "+" + std::to_string(2 * stage));
            if (stage < 5) {
                EXPECT_EQ(g.Text("UpgradingPrice"), std::to_string(prices[static_cast<size_t>(stage - 1)]));
                EXPECT_EQ(g.Text("UpgradeBtninfo_Text"), "Upgrade to Stage " + std::to_string(stage + 1));
            }
        }
        // The label counts two per stage and ends at +10, but the shipped car already stands at
        // stage 1, so its values grow by four purchases of two, which is 8.
        EXPECT_EQ(g.Current().TopSpeed, shippedTop + 8);
        EXPECT_FLOAT_EQ(g.Current().SpeedValue, shippedValue + 8);
        EXPECT_FALSE(Screen().UpgradeVehicleBtn->interactable);
        EXPECT_TRUE(g.Shown("UpgradedToMax"));
        EXPECT_FALSE(g.Shown("NotMaxedYet"));
        EXPECT_EQ(g->PrefInt("TotalDiamond"), 3);

        // The button is locked at the top stage, so the method is called directly to show that it
        // refuses by itself.
        Screen().UpgradeVehicle_Btn();  // the sixth stage does not exist
        EXPECT_EQ(g.Current().SpeedLevel, 5);
        EXPECT_EQ(g->PrefInt("TotalDiamond"), 3);

        g.Press("AccelerationUpgrade_Btn");
        g.Press("SpeedUpgrade_Btn");
        EXPECT_TRUE(g.Shown("UpgradedToMax")) << "reselecting shows the maxed state again";
    }
    const SavedRecord file = SavedRecord::Read(dir.str(), std::to_string(kCar));
    ASSERT_TRUE(file.record.is_object()) << file.output;
    EXPECT_EQ(file.record["SpeedLevel"], 5);
    EXPECT_EQ(file.record["TopSpeed"], shippedTop + 8);
    GarageHost again({dir.str()});
    again.Browse(kCar);
    EXPECT_EQ(again.Current().SpeedLevel, 5);
    EXPECT_EQ(again.Current().TopSpeed, shippedTop + 8);
}

TEST(Upgrades, OneDiamondShortOrAFailedSaveChangesNothing) {
    GarageHost g;
    OpenUpgrades(g);
    g.Press("HandlingUpgrade_Btn");
    const int price = Screen().HandlingPrices[0];
    // A copy, not a reference, so a change to the live record would show in the comparisons below.
    const VehicleData before = g.Current();
    struct Case {
        const char* name;
        int diamonds;
        bool breakSave;
    };
    // The order matters: nothing here repairs the folder once it is broken, so that case comes
    // last. It has the full price, which leaves the save as the only thing that can fail.
    for (const Case& c : {Case{"one short", price - 1, false}, Case{"save fails", price, true}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("TotalDiamond", c.diamonds);
        if (c.breakSave) g.BreakSaveFolder(kCar);
        g.Press("UpgradeVehicleBtn");
        EXPECT_EQ(g->PrefInt("TotalDiamond"), c.diamonds);
        EXPECT_EQ(g.Current().HandlingLevel, before.HandlingLevel);
        EXPECT_FLOAT_EQ(g.Current().HandlingValue, before.HandlingValue);
        EXPECT_EQ(g.Text("CurrentUpgradeStageValue_Text"), "01");
        EXPECT_EQ(g.Text("UpgradingPrice"), std::to_string(price));
    }
}

TEST(Upgrades, LevelsOutsideTheStagesNeverReadOutsideThePrices) {
    GarageHost g;
    OpenUpgrades(g);
    PlayerPrefs::SetInt("TotalDiamond", 100000);
    // With stage minus one as index these levels would give -1, -4 and 6, so the purchase must be
    // refused before a price is read.
    for (int level : {0, -3, 7}) {
        SCOPED_TRACE(level);
        g.Current().AccelerationLevel = level;
        g.Press("AccelerationUpgrade_Btn");
        Screen().UpgradeVehicle_Btn();
        EXPECT_EQ(g.Current().AccelerationLevel, level);
        EXPECT_EQ(g->PrefInt("TotalDiamond"), 100000);
        EXPECT_FALSE(Screen().UpgradeVehicleBtn->interactable);
        // Selecting speed frees the acceleration button again, since the button of the selected
        // category cannot be pressed.
        g.Press("SpeedUpgrade_Btn");
    }
}

TEST(Upgrades, FourSpeedStagesRaiseTheCarsMaximumSpeedInTheStuntLevels) {
    GarageHost g;
    OpenUpgrades(g);
    const int shipped = g.Current().TopSpeed;
    PlayerPrefs::SetInt("TotalDiamond", 100000);
    for (int i = 0; i < 4; ++i) g.Press("UpgradeVehicleBtn");
    ASSERT_EQ(g.Current().SpeedLevel, 5);
    g.Press("UpGradesBack_Btn");
    g.Press("Garage_Back_Btn");
    ASSERT_EQ(g->PrefInt("PlayerVehicleID"), kCar);
    PlayerPrefs::SetInt("stunts", 1);
    PlayerPrefs::SetInt("CurrentSelectedStuntEvent", 0);
    g->engine().LoadScene("Gameplay_Stunts");
    // The scene may need some frames to set up its car, so the check waits for both the manager
    // and its controller before reading maxSpeed.
    ASSERT_TRUE(g->RunUntil(
        [] { return StuntsMissionManager::instance && StuntsMissionManager::instance->car_Controller; }, 30));
    EXPECT_FLOAT_EQ(StuntsMissionManager::instance->car_Controller->maxSpeed,
                    static_cast<float>(shipped + 8));
}
