/*
 * Edits a save file by hand between two runs of the garage, to show that an excessive top speed is
 * cut down on loading and that upgrades still work and cost their price afterwards.
 */
#include <gtest/gtest.h>

#include "GarageHost.h"
#include "garage/Upgrades_Manager.h"
#include "garage/VehicleSaveFile.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

namespace {
constexpr int kCar = 1;

TEST(SaveFileRanges, AnEditedTopSpeedIsHeldToTheCatalogueAndAStageStillCostsItsPrice) {
    testing_support::TempDir dir;
    std::string file;
    {
        GarageHost g({dir.str()});
        g.Browse(kCar);
        const std::string name = g.Current().name;
        file = dir.str() + "/VehiclesData/" + name + "/" + name + "_Save.txt";
    }
    VehicleData record;
    std::string error;
    ASSERT_TRUE(VehicleSaveFile::Read(file, record, error)) << error;
    // This is the largest 32-bit int, so adding even one stage to it unchecked would overflow.
    record.TopSpeed = 2147483647;
    record.SpeedLevel = 1;
    ASSERT_TRUE(VehicleSaveFile::Write(file, record, error)) << error;

    GarageHost g({dir.str()});
    g.Browse(kCar);
    EXPECT_EQ(g.Current().TopSpeed, 500);
    g.Press("UpGrades_Btn");
    g.Wait(1);
    const int price = Upgrades_Manager::instance->SpeedPrices[0];
    // Entry 0 is the price of going from stage 1 to 2. The 5 diamonds on top must be left over.
    PlayerPrefs::SetInt("TotalDiamond", price + 5);
    g.Press("UpgradeVehicleBtn");
    EXPECT_EQ(g.Current().SpeedLevel, 2);
    // The stage adds its 2 km/h on top of the held value of 500.
    EXPECT_EQ(g.Current().TopSpeed, 502);
    EXPECT_EQ(g->PrefInt("TotalDiamond"), 5);
}

}  // namespace
