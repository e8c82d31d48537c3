/*
 * Buys things through the garage's own buttons and checks what the player is told. Refused buys
 * run from a table: each row opens its screen with too little money, presses buy, then expects a
 * toast, a shake of the short balance and an unchanged record. A last test checks the message for
 * a buy that is covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GarageHost.h"
#include "garage/PaintType.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"
#include "platform/UI.h"
#include "shell/UiShake.h"

using namespace platform;

namespace {
// Owned car 0 (paint on sale), locked car 4 (diamonds only), owned car 1 (upgrades at stage 1).
struct Refusal {
    const char* name;
    const char* balanceKey;
    const char* balanceLabel;
    const char* message;
    void (*open)(GarageHost&);
    const char* buy;
};

void OpenPaint(GarageHost& g) {
    g.Browse(0);
    g.Press("Customization_Btn");
    g.Press("PaintCustomization_Btn");
    const VehicleData& r = g.Current();
    // Takes the colour after the saved one, wrapping at the end: a saved index of kCount - 1 gives
    // 0. The preview is thus a colour the car does not have yet.
    g.Press("Paint_" + paint::Names()[static_cast<size_t>((r.SavedColor_index + 1) % paint::kCount)]);
}
void ShowLockedCar(GarageHost& g) {
    g.Browse(4);
}
void OpenUpgrades(GarageHost& g) {
    g.Browse(1);
    g.Press("UpGrades_Btn");
    g.Wait(1);
}
}  // namespace

TEST(PurchaseFeedback, ARefusedBuySaysWhatIsShortShakesThatBalanceAndChangesNothing) {
    const Refusal cases[] = {
        {"paint", "TotalCash", "GarageCash", "Not enough cash", OpenPaint, "SaveColorData_Btn"},
        {"car", "TotalDiamond", "GarageDiamond", "Not enough diamonds", ShowLockedCar, "buyBtn"},
        {"upgrade", "TotalDiamond", "GarageDiamond", "Not enough diamonds", OpenUpgrades,
         "UpgradeVehicleBtn"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        GarageHost g;
        // Balances are set before the screen opens, because the upgrade screen already shows the
        // shortage before buy is pressed.
        PlayerPrefs::SetInt("TotalCash", 5);
        PlayerPrefs::SetInt("TotalDiamond", 0);
        c.open(g);
        if (std::string(c.name) == "upgrade") {
            EXPECT_EQ(g.Text("UpgradeBtninfo_Text"), "Not enough diamonds");
        }
        // A copy is needed: Current returns a reference to the live record, which would otherwise
        // be compared with itself.
        const VehicleData before = g.Current();
        GameObject* label = g->Find(c.balanceLabel);
        ASSERT_NE(label, nullptr);
        auto* place = label->GetComponent<RectTransform>();
        const Vec2 rest = place->anchoredPosition;
        // Clears any earlier toast, so the one read below comes from this press.
        Toast::Hide();
        g.Press(c.buy);
        auto toast = Toast::Current();
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text, c.message);
        auto* shake = label->GetComponent<UiShake>();
        ASSERT_NE(shake, nullptr);
        // Keeps the largest offset over ten frames, since a single frame might catch the label as
        // it crosses its rest position.
        float furthest = 0;
        for (int i = 0; i < 10; ++i, g->StepFrames(1))
            furthest = std::max(furthest, std::abs(place->anchoredPosition.x - rest.x));
        EXPECT_GT(furthest, 3.0f) << "the balance swings sideways";
        g.Wait(1);
        EXPECT_FALSE(shake->shaking());
        // Compared exactly: the shake has to put the saved position back, and even a small drift
        // would fail.
        EXPECT_EQ(place->anchoredPosition.x, rest.x) << "and comes back to rest";
        EXPECT_EQ(place->anchoredPosition.y, rest.y);
        EXPECT_EQ(g->PrefInt("TotalCash"), 5);
        EXPECT_EQ(g->PrefInt("TotalDiamond"), 0);
        EXPECT_EQ(g.Current().isUnlocked, before.isUnlocked);
        EXPECT_EQ(g.Current().BodyColor, before.BodyColor);
        EXPECT_EQ(g.Current().SpeedLevel, before.SpeedLevel);
    }
}

TEST(PurchaseFeedback, ACoveredBuyConfirmsIt) {
    GarageHost g;
    PlayerPrefs::SetInt("TotalCash", 100000);
    PlayerPrefs::SetInt("TotalDiamond", 1000);
    OpenPaint(g);
    // Opening the panel may have left a toast, so it is cleared before the buy.
    Toast::Hide();
    g.Press("SaveColorData_Btn");
    ASSERT_TRUE(Toast::Current());
    EXPECT_EQ(Toast::Current()->text, "Paint bought");
}
