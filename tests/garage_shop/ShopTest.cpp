/*
 * Plays through the garage shop as a customer would, pressing buttons by name and then checking
 * the car's record, the cash, the visible buttons and the materials. Most purchases follow one
 * path: open a panel, click an item to preview it, then press its save button, which charges the
 * price and writes the record. Some tests call the Data_Handler commit directly, to reach it when
 * its button is hidden. Where the file itself matters, a second process or a second host on the
 * same folder reads it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GarageHost.h"
#include "SavedRecord.h"
#include "garage/ApplyBodyVisuals.h"
#include "garage/ApplyTireWidth.h"
#include "garage/Data_Handler.h"
#include "garage/Garage_Customization.h"
#include "garage/PaintType.h"
#include "garage/VehicleDataManager.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

namespace {
// Car 0 of the shipped catalogue is owned, offers vinyls and two spoilers and no scoops; car 1 is owned too.
constexpr int kCar = 0, kOtherCar = 1;

// A colour other than the car's bought one.
std::string OtherColour(const VehicleData& r) {
    // Takes the colour after the bought one and wraps at the end of the list, so the last colour
    // leads to number 0. It works from the saved index, so a colour that is only previewed does
    // not change the result.
    return paint::Names()[static_cast<size_t>((r.SavedColor_index + 1) % paint::kCount)];
}

// The customization menu has to be open before a panel button can be pressed. Tests that go on to
// another panel press its button directly, since going back from a panel returns to that menu.
void OpenPanel(GarageHost& g, const std::string& open) {
    g.Press("Customization_Btn");
    g.Press(open);
}

// Moving the slider is all it takes: the shop picks up the new level from the slider's change,
// with no further press.
void SetWidth(GarageHost& g, float level) {
    Garage_Customization::instance->TireWidthSlider->SetValue(level);
}
}  // namespace

TEST(Shop, PaintCostsAFixed1000AndARefusalChangesNothing) {
    testing_support::TempDir dir;
    std::string bought;
    {
        GarageHost g({dir.str()});
        g.Browse(kCar);
        OpenPanel(g, "PaintCustomization_Btn");
        const BodyColorValue before = g.Current().BodyColor;
        bought = OtherColour(g.Current());
        g.Press("Paint_" + bought);
        EXPECT_EQ(g.Text("ShowColorsPrice_Txt"), "1000");
        EXPECT_TRUE(g.Shown("SaveColorData_Btn"));
        EXPECT_TRUE(g.Shown("rewardedPaintBtn"));

        // One short of the price, the closest balance that must still be refused.
        PlayerPrefs::SetInt("TotalCash", 999);
        g.Press("SaveColorData_Btn");
        EXPECT_EQ(g.Current().BodyColor, before);
        EXPECT_EQ(g->PrefInt("TotalCash"), 999);
        EXPECT_TRUE(g.Shown("SaveColorData_Btn"));
        // The refusal is heard as well as seen, and the buy button above stays up so the player
        // can try again.
        EXPECT_TRUE(Garage_Customization::instance->NotEnoughCashAudio->isPlaying());

        PlayerPrefs::SetInt("TotalCash", 1000);
        g.Press("SaveColorData_Btn");
        EXPECT_EQ(static_cast<int>(g.Current().BodyColor), paint::NumberOf(bought));
        EXPECT_EQ(g->PrefInt("TotalCash"), 0);
        EXPECT_FALSE(g.Shown("SaveColorData_Btn"));
        EXPECT_FALSE(g.Shown("rewardedPaintBtn"));

        // However fast the player presses, the purchase is paid once.
        PlayerPrefs::SetInt("TotalCash", 1000);
        Data_Handler::instance->SaveColorData();
        // The direct call gets past the hidden button, and 1000 would cover a second charge, so an
        // unchanged balance shows that the commit itself finds nothing to sell.
        EXPECT_EQ(g->PrefInt("TotalCash"), 1000);
    }
    // The first host is closed by now, so the paint can only come from the folder, not from
    // memory.
    const SavedRecord file = SavedRecord::Read(dir.str(), std::to_string(kCar));
    ASSERT_TRUE(file.record.is_object()) << file.output;
    EXPECT_EQ(file.record["BodyColor"], paint::NumberOf(bought)) << "a new process reads the paint back";
    GarageHost again({dir.str()});
    again.Browse(kCar);
    EXPECT_EQ(static_cast<int>(again.Current().BodyColor), paint::NumberOf(bought))
        << "read back from the file";
}

TEST(Shop, ClickingTheBoughtColourHidesTheBuyButtons) {
    GarageHost g;
    g.Browse(kCar);
    OpenPanel(g, "PaintCustomization_Btn");
    g.Press("Paint_" + OtherColour(g.Current()));
    EXPECT_TRUE(g.Shown("SaveColorData_Btn"));
    // Clicking the owned colour ends the preview of the other one, which leaves nothing to buy.
    g.Press("Paint_" + paint::Names()[static_cast<size_t>(g.Current().SavedColor_index)]);
    EXPECT_FALSE(g.Shown("SaveColorData_Btn"));
    EXPECT_FALSE(g.Shown("rewardedPaintBtn"));
}

TEST(Shop, PaintBoughtOverAVinylRemovesTheVinylAndTheUnboughtPreviewGoesOnLeaving) {
    GarageHost g;
    g.Browse(kCar);
    // This is the car's catalogue entry. Its body material is the one the shop paints, so its
    // texture tells whether a vinyl is on show.
    const Vehicle* look = Vehicles_Data_Container::instance->Entry(kCar);
    PlayerPrefs::SetInt("TotalCash", 100000);
    OpenPanel(g, "VinylsCustomization_Btn");
    g.Press("Vinyl_1");
    EXPECT_TRUE(g.Shown("SaveVinylsData_Btn")) << "no vinyl bought yet: any vinyl is for sale";
    g.Press("SaveVinylsData_Btn");
    EXPECT_TRUE(g.Current().vinylIsApplied);
    EXPECT_EQ(g.Current().SavedVinyl_index, 1);
    g.Press("VinylsCustomizationBack_Btn");
    EXPECT_EQ(look->BodyMaterial->mainTexture(), look->Vinyls[1]) << "the bought vinyl after the reload";

    g.Press("PaintCustomization_Btn");
    const std::string colour = OtherColour(g.Current());
    g.Press("Paint_" + colour);
    g.Press("SaveColorData_Btn");
    EXPECT_FALSE(g.Current().vinylIsApplied);
    // Buying paint clears only the flag. The vinyl's number stays in the record, so the flag and
    // not the number says whether a vinyl is worn.
    EXPECT_EQ(g.Current().SavedVinyl_index, 1);
    // Preview another colour without buying: leaving the panel puts the bought paint back.
    g.Press("Paint_" + OtherColour(g.Current()));
    g.Press("PaintCustomizationBack_Btn");
    // The default texture shows that the vinyl is gone from the material too, not just from the
    // record.
    EXPECT_EQ(look->BodyMaterial->mainTexture(), look->defaultTexture);
    EXPECT_EQ(g.Current().SavedColor_index, paint::NumberOf(colour));
}

TEST(Shop, AWidthOnlyPurchaseChargesTheWidthAndKeepsTheBoughtTyre) {
    testing_support::TempDir dir;
    std::vector<int> widthPrices;
    {
        GarageHost g({dir.str()});
        g.Browse(kCar);
        widthPrices = ApplyTireWidth::instance->Prices;
        ASSERT_GE(widthPrices.size(), 4u);
        PlayerPrefs::SetInt("TotalCash", 50000);
        OpenPanel(g, "TiresCustomization_Btn");
        g.Press("Tire_1");
        const int tyrePrice = Data_Handler::instance->TiresPrice;
        EXPECT_GT(tyrePrice, 0);
        g.Press("SaveTiresData_Btn");
        EXPECT_EQ(g.Current().SavedTire_index, 1);
        EXPECT_EQ(g->PrefInt("TotalCash"), 50000 - tyrePrice);
        // Leaving and reopening the panel drops the tyre click, so the next purchase is made up of
        // a width and nothing else.
        g.Press("TiresCustomizationBack_Btn");

        g.Press("TiresCustomization_Btn");
        SetWidth(g, 2.7f);  // a slider value of 2.7 is level 2
        EXPECT_EQ(Data_Handler::instance->TireWidthIndex, 2);
        EXPECT_TRUE(g.Shown("SaveTiresData_Btn"));
        // Only the width is priced. The tyre fitted is already owned and adds nothing.
        EXPECT_EQ(g.Text("ShowTirePrice_Txt"), std::to_string(widthPrices[2]));
        const int cash = g->PrefInt("TotalCash");
        g.Press("SaveTiresData_Btn");
        EXPECT_EQ(g->PrefInt("TotalCash"), cash - widthPrices[2]);
        EXPECT_EQ(g.Current().SavedTireWidth_index, 2);
        // With no tyre clicked in this visit, the commit must keep the saved number, not fall back
        // to an index of 0.
        EXPECT_EQ(g.Current().SavedTire_index, 1) << "the width purchase must not swap the tyre for tyre 0";

        // The width is owned now: a second commit charges nothing.
        Data_Handler::instance->SaveTiresData();
        EXPECT_EQ(g->PrefInt("TotalCash"), cash - widthPrices[2]);
    }
    const SavedRecord file = SavedRecord::Read(dir.str(), std::to_string(kCar));
    ASSERT_TRUE(file.record.is_object()) << file.output;
    EXPECT_EQ(file.record["SavedTire_index"], 1);
    EXPECT_EQ(file.record["SavedTireWidth_index"], 2);
    GarageHost again({dir.str()});
    again.Browse(kCar);
    EXPECT_EQ(again.Current().SavedTire_index, 1);
    EXPECT_EQ(again.Current().SavedTireWidth_index, 2);
}

TEST(Shop, WidthAndTyreButtonsKeepEachOtherVisible) {
    GarageHost g;
    g.Browse(kCar);
    OpenPanel(g, "TiresCustomization_Btn");
    const int saved = g.Current().SavedTireWidth_index;
    // Picks the next of four tyres, wrapping from 3 to 0, so it always differs from the fitted
    // one.
    g.Press("Tire_" + std::to_string((g.Current().SavedTire_index + 1) % 4));
    SetWidth(g, static_cast<float>((saved + 1) % 4));
    // The slider goes away and comes back: with a saved width of 0 it moves to 1 and then to 0.
    // Returning to the owned width must not hide the button while another tyre is still on
    // preview.
    SetWidth(g, static_cast<float>(saved));
    EXPECT_TRUE(g.Shown("SaveTiresData_Btn")) << "a different tyre is still previewed";
    g.Press("Tire_" + std::to_string(g.Current().SavedTire_index));
    // Both tyre and width now match the record, so there is nothing left to sell and the price
    // falls to 0.
    EXPECT_FALSE(g.Shown("SaveTiresData_Btn"));
    EXPECT_EQ(g.Text("ShowTirePrice_Txt"), "0");
}

TEST(Shop, RimsAreSavedWithTheirColourAndWidthAndALaterRimKeepsTheColour) {
    GarageHost g;
    g.Browse(kCar);
    PlayerPrefs::SetInt("TotalCash", 100000);
    OpenPanel(g, "RimsCustomization_Btn");
    g.Press("Rim_" + std::to_string(g.Current().SavedRim_index));
    EXPECT_FALSE(g.Shown("SaveRimsData_Btn")) << "the bought rim with the width unchanged is not for sale";
    EXPECT_EQ(g.Text("ShowRimsPrice_Txt"), "0");

    g.Press("ChangeRimColor_Btn");
    g.Press("RimPaint_Gold");
    // The colour click is kept in a preference until a rim is bought, which is how it survives the
    // switch back to the rim list.
    EXPECT_EQ(g->PrefInt("RimColorIndex"), static_cast<int>(PaintType::Gold));
    g.Press("ChangeRim_Btn");
    g.Press("Rim_2");
    g.Press("SaveRimsData_Btn");
    EXPECT_EQ(g.Current().SavedRim_index, 2);
    EXPECT_EQ(g.Current().SavedRimColor_index, static_cast<int>(PaintType::Gold));
    // Closing the panel ends the first purchase, so the second one starts without a colour click
    // of its own.
    g.Press("RimsCustomizationBack_Btn");

    g.Press("RimsCustomization_Btn");
    g.Press("Rim_3");
    g.Press("SaveRimsData_Btn");
    EXPECT_EQ(g.Current().SavedRim_index, 3);
    EXPECT_EQ(g.Current().SavedRimColor_index, static_cast<int>(PaintType::Gold))
        << "a rim bought without a colour click keeps the saved colour";
}

TEST(Shop, ClicksOnAnotherCarNeverLandOnThisOne) {
    GarageHost g;
    PlayerPrefs::SetInt("TotalCash", 100000);
    g.Browse(kCar);
    OpenPanel(g, "TiresCustomization_Btn");
    // Tyre 3 and width 3 are previewed but not bought. They are the leftovers that must not reach
    // the next car.
    g.Press("Tire_3");
    SetWidth(g, 3);
    g.Press("TiresCustomizationBack_Btn");
    g.Press("CustomizationBack_Btn");

    g.Browse(kOtherCar);
    // A copy, not a reference, so that it keeps the old values whatever the commit does.
    const VehicleData before = g.Current();
    OpenPanel(g, "TiresCustomization_Btn");
    // Nothing has been clicked for this car, so the commit must do nothing. There is cash enough
    // for a leftover pick to be charged, which the balance check would reveal.
    Data_Handler::instance->SaveTiresData();
    EXPECT_EQ(g.Current().SavedTire_index, before.SavedTire_index);
    EXPECT_EQ(g.Current().SavedTireWidth_index, before.SavedTireWidth_index);
    EXPECT_EQ(g->PrefInt("TotalCash"), 100000);
}

TEST(Shop, SpoilersShowTogetherUntilLeftAndRemovalKeepsTheNumber) {
    testing_support::TempDir dir;
    GarageHost g({dir.str()});
    g.Browse(kCar);
    PlayerPrefs::SetInt("TotalCash", 100000);
    // A reference to the car's live list, so the checks below see the objects as the shop switches
    // them on and off.
    auto& spoilers = VehicleDataManager::instance->vehicleCustomization->Spoilers;
    ASSERT_GE(spoilers.size(), 2u);
    OpenPanel(g, "SpoilerCustomization_Btn");
    g.Press("Spoiler_0");
    g.Press("Spoiler_1");
    // A click shows its spoiler without hiding the one before, so both are up until the panel is
    // left.
    EXPECT_TRUE(spoilers[0]->activeSelf() && spoilers[1]->activeSelf());
    const int cash = g->PrefInt("TotalCash");
    // The price is that of Spoiler_1, the last one clicked, and is read before the purchase can
    // change it.
    const int price = Data_Handler::instance->SpoilerPrice;
    g.Press("SaveSpoilersData_Btn");
    EXPECT_EQ(g->PrefInt("TotalCash"), cash - price);
    EXPECT_TRUE(g.Shown("RemoveSpoilersData_Btn"));
    g.Press("SpoilerCustomizationBack_Btn");
    // Going back restores the look from the record: the bought spoiler stays and the one merely
    // previewed disappears.
    EXPECT_FALSE(spoilers[0]->activeSelf());
    EXPECT_TRUE(spoilers[1]->activeSelf());

    g.Press("SpoilerCustomization_Btn");
    g.Press("RemoveSpoilersData_Btn");
    EXPECT_FALSE(g.Current().SpoilerIsApplied);
    // As with vinyls, removal clears the flag and keeps the number, and the file checked at the
    // end must hold the same pair.
    EXPECT_EQ(g.Current().SavedSpoiler_index, 1);
    EXPECT_FALSE(spoilers[0]->activeSelf() || spoilers[1]->activeSelf());
    EXPECT_EQ(g->PrefInt("TotalCash"), cash - price) << "no cash back";
    g.Press("SpoilerCustomizationBack_Btn");
    EXPECT_FALSE(spoilers[1]->activeSelf()) << "the removal was saved";
    const SavedRecord file = SavedRecord::Read(dir.str(), std::to_string(kCar));
    ASSERT_TRUE(file.record.is_object()) << file.output;
    EXPECT_EQ(file.record["SpoilerIsApplied"], false);
    EXPECT_EQ(file.record["SavedSpoiler_index"], 1);
}

TEST(Shop, AVideoGrantsTheItemFreeAndAFailedSaveTakesNoMoney) {
    GarageHost g;
    g.Browse(kCar);
    PlayerPrefs::SetInt("TotalCash", 5000);
    OpenPanel(g, "PaintCustomization_Btn");
    const std::string colour = OtherColour(g.Current());
    g.Press("Paint_" + colour);
    // The video takes the place of payment: the colour is saved as if bought, and the 5000 stays
    // whole.
    g.WatchVideo("rewardedPaintBtn");
    EXPECT_EQ(static_cast<int>(g.Current().BodyColor), paint::NumberOf(colour));
    EXPECT_EQ(g->PrefInt("TotalCash"), 5000);

    const VehicleData before = g.Current();
    g.Press("Paint_" + OtherColour(g.Current()));
    // The folder is broken only after the free paint was saved, so the next purchase is the one
    // that fails. The cash would cover it, which leaves the failed write as the reason for the
    // refusal.
    g.BreakSaveFolder(kCar);
    // Emptying the log first ties the error found below to this purchase.
    g->log().Clear();
    g.Press("SaveColorData_Btn");
    EXPECT_EQ(g.Current().BodyColor, before.BodyColor);
    EXPECT_EQ(g.Current().vinylIsApplied, before.vinylIsApplied);
    EXPECT_EQ(g->PrefInt("TotalCash"), 5000);
    // The item stays for sale and the success sound stays silent, so the player is not told that
    // the purchase went through.
    EXPECT_TRUE(g.Shown("SaveColorData_Btn"));
    EXPECT_FALSE(Garage_Customization::instance->SaveDataAudio->isPlaying());
    EXPECT_TRUE(g->log().Contains(LogLevel::Error, "nothing was charged"));
}

TEST(Shop, ItemNumbersOutsideTheCarsListsDoNothing) {
    GarageHost g;
    g.Browse(kCar);
    OpenPanel(g, "VinylsCustomization_Btn");
    auto* vinyl = g->Find("Vinyl_0")->GetComponent<ApplyBodyVisuals>();
    ASSERT_TRUE(vinyl);
    const Vehicle* look = Vehicles_Data_Container::instance->Entry(kCar);
    const auto texture = look->BodyMaterial->mainTexture();
    // The number is planted in the button itself, so an ordinary press carries an item that the
    // car's list does not have.
    vinyl->Vinyls_index = 99;
    g->log().Clear();
    g.Press("Vinyl_0");
    EXPECT_TRUE(g->log().Contains(LogLevel::Error, "has no vinyl 99"));
    EXPECT_EQ(look->BodyMaterial->mainTexture(), texture);
    EXPECT_FALSE(g.Shown("SaveVinylsData_Btn"));

    SetWidth(g, 3);
    // The list is cut after the slider was moved, leaving prices for levels 0 and 1 only.
    // ChangeWidth then reads level 3 again and must report it instead of reading past the end.
    ApplyTireWidth::instance->Prices.resize(2);  // no price for level 3
    g->log().Clear();
    ApplyTireWidth::instance->ChangeWidth();
    EXPECT_TRUE(g->log().Contains(LogLevel::Error, "no width level 3"));
}

namespace {
// Which buttons of a row (the car list, a shop panel's list) show their tick, by their place in the row.
std::vector<int> TicksShown(GarageHost& g, const std::string& row) {
    std::vector<int> shown;
    GameObject* list = g->FindAny(row);
    EXPECT_NE(list, nullptr) << row;
    if (!list) return shown;
    int slot = 0;
    for (int i = 0; i < list->transform().childCount(); ++i) {
        Transform* tick = list->transform().GetChild(i)->Find("Tick");
        // A child without a tick is not an item button, so it takes no slot and does not shift the
        // numbers of those after it.
        if (!tick) continue;
        // The whole parent chain has to be active, so a tick inside a hidden panel does not count
        // as shown.
        if (tick->gameObject()->activeInHierarchy()) shown.push_back(slot);
        ++slot;
    }
    return shown;
}
}  // namespace

TEST(Shop, TheTickFollowsTheClickedTyreSpoilerAndScoopAndTheCarListTicksTheCarOnShow) {
    GarageHost g;
    EXPECT_EQ(TicksShown(g, "CarList"), std::vector<int>{kCar})
        << "the garage opens with the car on show ticked";
    g.Browse(kOtherCar);  // the second shipped car takes spoilers and scoops
    const struct {
        const char* open;
        const char* back;
        const char* item;
        std::vector<int> picks;  // the car has one scoop
    } rows[] = {{"TiresCustomization_Btn", "TiresCustomizationBack_Btn", "Tire", {1, 0}},
                {"SpoilerCustomization_Btn", "SpoilerCustomizationBack_Btn", "Spoiler", {1, 0}},
                {"SkooperCustomization_Btn", "SkooperCustomizationBack_Btn", "Skooper", {0}}};
    g.Press("Customization_Btn");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        g.Press(r.open);
        const std::string row = std::string(r.item) + "List";
        // Before a click there may be one tick or none, but never two.
        EXPECT_LE(TicksShown(g, row).size(), 1u);
        // Picking 1 and then 0 moves the tick both onto and off a button, so a tick left behind on
        // the earlier pick would show up as a second slot.
        for (int pick : r.picks) {
            g.Press(std::string(r.item) + "_" + std::to_string(pick));
            EXPECT_EQ(TicksShown(g, row), std::vector<int>{pick});
        }
        g.Press(r.back);
        g.Wait(0.5);
    }
    g.Press("CustomizationBack_Btn");
    g.Wait(0.5);
    // The row was built with the first car ticked, so this proves that the tick moved along with
    // the change of car.
    EXPECT_EQ(TicksShown(g, "CarList"), std::vector<int>{kOtherCar})
        << "back on the list, the car on show is ticked";
}
