#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

// The scripted lap among the traffic, and the chase, each from the menu on a fresh profile.
TEST(CityAutoplayTest, TheLapKeepsEveryCarOnTheRoadsAndThePoliceKeepUp) {
    struct Case {
        const char* spec;
        const char* verdict;
        const char* also;
    };
    // The police as well as the traffic keep to the roads.
    for (Case c : {Case{"city:roam", "0 off-road and 0 fall readings", ""},
                   Case{"city:chase", "police behind for 60 s", "0 off-road and 0 fall readings"}}) {
        testing_support::TempDir dir;
        GameRun r = testing_support::RunGame(
            std::string("--headless --autoplay ") + c.spec + " --data-dir " + dir.str(), false);
        EXPECT_EQ(r.code, 0) << c.spec << "\n" << r.out;
        EXPECT_NE(r.out.find(c.verdict), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.also), std::string::npos) << r.out;
        EXPECT_TRUE(testing_support::EndsWithCourseSpeed(r.out)) << r.out;
    }
}

}  // namespace
