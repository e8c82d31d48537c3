/*
 * Checks the table of speed stages that the game prints when run as its own process. The first
 * test buys two stages through the garage, closes that host, and then compares each printed row
 * with the saved record. The second passes car names that match nothing and expects exit code 2
 * with no record.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "GarageHost.h"
#include "SavedRecord.h"
#include "garage/Upgrades_Manager.h"
#include "platform/PlayerPrefs.h"

using namespace platform;

TEST(PerfRun, EachSpeedStageRaisesTheTopSpeedAndTheSavedStageIsMarked) {
    testing_support::TempDir dir;
    {
        GarageHost g({dir.str()});
        g.Browse(1);
        g.Press("UpGrades_Btn");
        PlayerPrefs::SetInt("TotalDiamond", 100000);
        g.Press("UpgradeVehicleBtn");
        g.Press("UpgradeVehicleBtn");
    }
    const SavedRecord run = SavedRecord::Read(dir.str(), "1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.record.is_object()) << run.output;
    EXPECT_EQ(run.record["SpeedLevel"], 3);
    // The two stages bought above added 2 km/h each, so taking off 4 gives the speed at stage 1.
    // Stage 3 is then expected to print shipped + 2 * 2, the saved speed itself.
    const int shipped = run.record["TopSpeed"].get<int>() - 4;

    const std::regex row(R"((\d)( \*)?\s+(\d+) km/h\s+([\d.]+) s\s+(\d+) km/h\s+([\d.]+) m)");
    std::istringstream lines(run.output);
    std::string line;
    int rows = 0, previousTop = 0;
    for (std::smatch m; std::getline(lines, line);) {
        // Other output is skipped, so the row count at the end is what catches a table that no
        // longer fits the pattern.
        if (!std::regex_search(line, m, row)) continue;
        const int stage = std::stoi(m[1]);
        SCOPED_TRACE(line);
        ++rows;
        EXPECT_EQ(m[2].matched, stage == 3);
        EXPECT_EQ(std::stoi(m[3]), shipped + 2 * (stage - 1));
        const int top = std::stoi(m[5]);
        EXPECT_LE(top, std::stoi(m[3]));
        EXPECT_GE(top, std::stoi(m[3]) - 3) << "reaches its maximum speed";
        EXPECT_GT(top, previousTop) << "every stage is faster";
        previousTop = top;
        EXPECT_GT(std::stod(m[4]), 2.0);
        EXPECT_LT(std::stod(m[4]), 30.0);
        EXPECT_GT(std::stod(m[6]), 10.0);
        EXPECT_LT(std::stod(m[6]), 120.0);
    }
    EXPECT_EQ(rows, 5);
}

TEST(PerfRun, AnUnknownCarIsAUsageError) {
    testing_support::TempDir dir;
    for (const char* car : {"99", "-1", "NoSuchCar"}) {
        const SavedRecord run = SavedRecord::Read(dir.str(), car);
        EXPECT_EQ(run.exitCode, 2) << car;
        EXPECT_TRUE(run.record.is_null()) << car;
    }
}
