#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

// Every parking level, each on a fresh profile (so every level but the first is picked through its
// watch-a-video button), parked by the scripted parker until the gauge is full.
TEST(ParkingAutoplayTest, EveryLevelIsParkedByTheScriptedParker) {
    for (int n = 0; n < 25; ++n) {
        testing_support::TempDir dir;
        const std::string spec = "parking:" + std::to_string(n);
        GameRun r =
            testing_support::RunGame("--headless --autoplay " + spec + " --data-dir " + dir.str(), false);
        EXPECT_EQ(r.code, 0) << spec << "\n" << r.out;
        EXPECT_NE(r.out.find(spec + ": parked"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("into the bay"), std::string::npos) << r.out;
        EXPECT_TRUE(testing_support::EndsWithCourseSpeed(r.out)) << r.out;
    }
}

TEST(ParkingAutoplayTest, AMissingLevelFailsWithItsReason) {
    testing_support::TempDir dir;
    GameRun r = testing_support::RunGame("--headless --autoplay parking:25 --data-dir " + dir.str(), false);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("parking:25: no such level"), std::string::npos) << r.out;
}

}  // namespace
