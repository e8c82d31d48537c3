/*
 * Plays the garage showroom through its buttons and checks the screen against the stored state:
 * browsing, unlocking with diamonds or videos, the info screen and the way back to the menu. A
 * test creates a GarageHost, acts through Browse, Press or WatchVideo, then compares texts and
 * visibility with the car's VehicleData record and with PlayerPrefs. A balance written to
 * PlayerPrefs decides whether the next purchase can go through. The restart test runs two hosts in
 * turn on one folder, and the second must show what the first left there.
 */
#include <gtest/gtest.h>

#include "GarageHost.h"
#include "SavedRecord.h"
#include "garage/CameraPathAnimator.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleComplete_info.h"
#include "garage/VehicleSelection.h"
#include "garage/Vehicles_Data_Container.h"
#include "platform/PlayerPrefs.h"
#include "platform/Toast.h"

using namespace platform;

// The shipped catalogue: cars 0 and 1 owned, 2 and 3 unlockable by videos, 4 only for diamonds.
namespace {
constexpr int kOwned = 1, kVideoCar = 2, kDiamondOnlyCar = 4;
}

TEST(Showroom, BrowsingShowsEachCarAndTheDrivenCarFollowsOwnedCarsOnly) {
    GarageHost g;
    ASSERT_TRUE(g.Record(0).isUnlocked && g.Record(kOwned).isUnlocked);
    ASSERT_FALSE(g.Record(kVideoCar).isUnlocked || g.Record(kDiamondOnlyCar).isUnlocked);
    // One browsing step and what it must show. The rows run in order on the same host, so
    // drivenAfter depends on the rows before: car 1 is owned and becomes the driven car, cars 2
    // and 4 are locked and leave it at 1, and owned car 0 takes over.
    struct Step {
        int car;
        bool owned;
        bool videoButton;
        int drivenAfter;
    };
    const Step steps[] = {{kOwned, true, false, kOwned},
                          {kVideoCar, false, true, kOwned},
                          {kDiamondOnlyCar, false, false, kOwned},
                          {0, true, false, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.car);
        g.Browse(s.car);
        const VehicleData& r = g.Record(s.car);
        EXPECT_EQ(g.Text("NameText"), r.VehicleName);
        EXPECT_EQ(g.Text("StatusText"), s.owned ? "Status: Unlocked" : "Status: Locked");
        EXPECT_EQ(g.Shown("OwnedText"), s.owned);
        EXPECT_EQ(g.Shown("PriceText"), !s.owned);
        if (!s.owned) {
            EXPECT_EQ(g.Text("PriceText"), "Price: " + std::to_string(r.price));
        }
        EXPECT_EQ(g.Shown("TuneButton"), s.owned);
        EXPECT_EQ(g.Shown("SelectBtn"), s.owned);
        EXPECT_EQ(g.Shown("buyBtn"), !s.owned);
        EXPECT_EQ(g.Shown("rewardedCarBtn"), s.videoButton);
        if (s.videoButton) {
            // The expected total reuses the car's index, which fits car 2 because it needs two
            // videos. A row for another video car needs its own total unless the two numbers
            // agree.
            EXPECT_EQ(g.Text("adsToWatchText"), "0/" + std::to_string(s.car));
        }
        // Two keys are kept apart: PlayerVehicleID moves only to an owned car, while
        // CurrentVehicleID follows the car on show, locked or not.
        EXPECT_EQ(g->PrefInt("PlayerVehicleID"), s.drivenAfter);
        EXPECT_EQ(g->PrefInt("CurrentVehicleID"), s.car);
    }
}

TEST(Showroom, StatBarsRiseTowardTheRecordWithoutPassingIt) {
    GarageHost g;
    g.Browse(kOwned);
    VehicleSelection* vs = VehicleSelection::instance;
    const float target = g.Current().SpeedValue;
    // Emptying the bar first makes the whole climb visible; a bar already at its target would pass
    // the loop without moving.
    vs->Speed->SetValue(0);
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        g->StepFrames(1);
        EXPECT_GE(vs->Speed->value(), last);
        EXPECT_LE(vs->Speed->value(), target);
        last = vs->Speed->value();
    }
    EXPECT_NEAR(last, target, 0.5f);
    // The label drops the fraction of the bar's value, so a bar at 61.7 reads 61%.
    EXPECT_EQ(g.Text("Speed_Txt"), std::to_string(static_cast<int>(last)) + "%");
}

TEST(Showroom, DiamondUnlockTakesExactlyThePriceOnceAndSurvivesARestart) {
    testing_support::TempDir dir;
    int price = 0;
    {
        GarageHost g({dir.str()});
        g.Browse(kDiamondOnlyCar);
        price = g.Current().price;
        ASSERT_GT(price, 0);
        const int cars = g->PrefInt("TotalUnlockedCars");

        // One diamond short is the closest balance that must be refused, and the refusal may touch
        // neither the balance nor the counter.
        PlayerPrefs::SetInt("TotalDiamond", price - 1);
        g.Press("buyBtn");
        EXPECT_FALSE(g.Current().isUnlocked);
        EXPECT_EQ(g->PrefInt("TotalDiamond"), price - 1);
        EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars);

        PlayerPrefs::SetInt("TotalDiamond", price);
        g.Press("buyBtn");
        EXPECT_TRUE(g.Current().isUnlocked);
        EXPECT_EQ(g->PrefInt("TotalDiamond"), 0);
        EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars + 1);
        EXPECT_EQ(g->PrefInt("PlayerVehicleID"), kDiamondOnlyCar);
        EXPECT_TRUE(g.Shown("VehicleUnlockedPanel"));
        // CONTINUE waits for the unlock gauge to fill.
        EXPECT_FALSE(g.Shown("UnlockedContinue_Btn"));
        // Half a second in, the button must still be hidden, and by 1.1 s it must be there, so the
        // fill time can change only within that window.
        g.Wait(0.5);
        EXPECT_FALSE(g.Shown("UnlockedContinue_Btn"));
        g.Wait(0.6);
        EXPECT_TRUE(g.Shown("UnlockedContinue_Btn"));
        g.Press("UnlockedContinue_Btn");
        g.Press("Garage_Back_Btn");
        EXPECT_EQ(g.Text("NumberofUnlockedCars"), "3") << "two shipped owned cars and the one bought";
        g.Press("Garage_Btn");
        g.Browse(kDiamondOnlyCar);

        // A second press (or a late duplicate) must not buy the car again.
        PlayerPrefs::SetInt("TotalDiamond", price);
        // The buy button is hidden for an owned car, so the call goes to the method itself. With
        // the full price back in the balance, a repeated purchase would show up as a charge.
        VehicleSelection::instance->UnlockVehicle();
        EXPECT_EQ(g->PrefInt("TotalDiamond"), price);
        EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars + 1);
        // A counter that drifted from the records (an old profile, say) does not change the count.
        PlayerPrefs::SetInt("TotalUnlockedCars", 7);
    }
    const SavedRecord file = SavedRecord::Read(dir.str(), std::to_string(kDiamondOnlyCar));
    ASSERT_TRUE(file.record.is_object()) << file.output;
    EXPECT_EQ(file.record["isUnlocked"], true) << "a new process reads the unlock back";
    GarageHost again({dir.str()});
    EXPECT_TRUE(again.Record(kDiamondOnlyCar).isUnlocked) << "the save file was read back";
    // Seven was the last value written to the counter, yet cars 0, 1 and 4 make three.
    EXPECT_EQ(again.Text("NumberofUnlockedCars"), "3") << "the count comes from the save files";
    EXPECT_EQ(again->PrefInt("PlayerVehicleID"), kDiamondOnlyCar);
    EXPECT_EQ(again.Text("StatusText"), "Status: Unlocked");
}

TEST(Showroom, VideoUnlockCountsEarnedRewardsAndStartsAgainAfterBrowsing) {
    GarageHost g;
    PlayerPrefs::SetInt("TotalDiamond", 7);
    const int cars = g->PrefInt("TotalUnlockedCars");
    g.Browse(kVideoCar);
    g.WatchVideo("rewardedCarBtn");
    EXPECT_EQ(g.Text("adsToWatchText"), "1/2");
    EXPECT_FALSE(g.Current().isUnlocked);

    // Leaving the car drops the one video already earned, so the unlock below needs two more: 0/2,
    // 1/2, then the car.
    g.Browse(kOwned);
    g.Browse(kVideoCar);
    EXPECT_EQ(g.Text("adsToWatchText"), "0/2");

    g.WatchVideo("rewardedCarBtn");
    g.WatchVideo("rewardedCarBtn");
    EXPECT_TRUE(g.Current().isUnlocked);
    EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars + 1);
    EXPECT_EQ(g->PrefInt("TotalDiamond"), 7);
    EXPECT_EQ(g->PrefInt("PlayerVehicleID"), kVideoCar);

    // A duplicated reward for a car already won changes nothing.
    VehicleSelection::instance->RewardedCar();
    EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars + 1);
}

TEST(Showroom, NoVideoShowsTheToastAndLeavesTheCounter) {
    // With the second value false the host has no video to offer, so the press ends in the toast
    // and earns nothing.
    GarageHost g({"", false});
    g.Browse(kVideoCar);
    g.Press("rewardedCarBtn");
    auto toast = Toast::Current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, "Ad Is Not Available");
    EXPECT_EQ(toast->position, ToastPosition::Top);
    EXPECT_DOUBLE_EQ(toast->seconds, 3);
    EXPECT_EQ(g.Text("adsToWatchText"), "0/2");
    EXPECT_FALSE(g.Current().isUnlocked);
}

TEST(Showroom, AnUnlockThatCannotBeSavedChargesNothing) {
    GarageHost g;
    g.Browse(kDiamondOnlyCar);
    const int price = g.Current().price;
    const int cars = g->PrefInt("TotalUnlockedCars");
    // The price is covered exactly, so the broken folder is the one thing left that can stop the
    // purchase.
    PlayerPrefs::SetInt("TotalDiamond", price);
    g.BreakSaveFolder(kDiamondOnlyCar);
    // Clearing the log ties the error found below to this press and not to an earlier message.
    g->log().Clear();
    g.Press("buyBtn");
    EXPECT_FALSE(g.Current().isUnlocked);
    EXPECT_EQ(g->PrefInt("TotalDiamond"), price);
    EXPECT_EQ(g->PrefInt("TotalUnlockedCars"), cars);
    EXPECT_EQ(g->PrefInt("PlayerVehicleID"), 0);
    EXPECT_FALSE(g.Shown("VehicleUnlockedPanel"));
    EXPECT_TRUE(g->log().Contains(LogLevel::Error, "was not saved"));
}

TEST(Showroom, LeavingTheGarageShowsTheDrivenCarAndTheInfoScreenShowsTheCarOnShow) {
    GarageHost g;
    g.Browse(kOwned);
    g.Press("VehicleMoreInfo_Btn");
    const Vehicle* v = Vehicles_Data_Container::instance->Entry(kOwned);
    ASSERT_TRUE(v);
    EXPECT_EQ(VehicleComplete_info::instance->vehicle_icon->sprite, v->icon_PNG);
    const VehicleData& r = g.Current();
    EXPECT_EQ(g.Text("topSpeed_Txt"), "Top Speed: " + std::to_string(r.TopSpeed) + "Km/h");
    EXPECT_EQ(g.Text("maker_Text"), "Maker: " + r.CompanyName);
    EXPECT_EQ(g.Text("mileage_Txt"), "Mileage: " + r.Mileage + "Kmpl");
    g.Press("VehicleMoreInfoBack_Btn");

    g.Browse(kVideoCar);  // locked: the driven car stays car 1
    g.Press("Garage_Back_Btn");
    EXPECT_EQ(g->PrefInt("PlayerVehicleID"), kOwned);
    // Leaving moves the car on show from locked car 2 back to driven car 1, so the menu does not
    // present a car the player cannot drive.
    EXPECT_EQ(g->PrefInt("CurrentVehicleID"), kOwned);
    EXPECT_EQ(VehicleSelection::instance->carindex, kOwned);
    // Comparing addresses shows that Current refers to the stored record of car 1 and not to a
    // copy with equal values.
    EXPECT_EQ(&g.Current(), &g.Record(kOwned));
}

TEST(Showroom, TheMenuFlyThroughStopsInTheGarageAndSettingsAndRunsOnTheMainView) {
    GarageHost g;
    auto flying = [] {
        for (auto& p : Garage_Customization::instance->AnimationPaths)
            if (p && p->gameObject()->activeSelf()) return true;
        return false;
    };
    EXPECT_FALSE(flying()) << "stopped while the garage is open";
    g.Press("Garage_Back_Btn");
    EXPECT_TRUE(flying());
    EXPECT_TRUE(g.Shown("Background")) << "the menu backdrop is back";
    g.Press("Settings_Btn");
    EXPECT_FALSE(flying());
    g.Press("Settings_Back");
    EXPECT_TRUE(flying());
}

// Choosing a car with SELECT leaves the garage the way BACK does: the menu raises the same closing, so the
// garage puts its screens away and the menu's backdrop and fly-through come back either way.
TEST(Showroom, SelectAndBackBothCloseTheGarage) {
    for (const char* exit : {"Garage_Back_Btn", "SelectBtn"}) {
        SCOPED_TRACE(exit);
        GarageHost g;
        // The car must be owned, because SELECT is hidden for a locked one.
        g.Browse(kOwned);
        ASSERT_TRUE(g.Shown("GarageMainPanel"));
        g.Press(exit);
        EXPECT_FALSE(g.Shown("GarageScreens"));
        EXPECT_FALSE(g.Shown("GarageCam"));
        EXPECT_TRUE(g.Shown("RendererCam"));
        EXPECT_TRUE(g.Shown("Background")) << "the menu backdrop is back";
        EXPECT_TRUE(g.Shown("MainTopBar_Panel"));
        bool flying = false;
        for (auto& p : Garage_Customization::instance->AnimationPaths)
            flying = flying || (p && p->gameObject()->activeSelf());
        EXPECT_TRUE(flying);
        EXPECT_EQ(g->PrefInt("PlayerVehicleID"), kOwned);
    }
}
