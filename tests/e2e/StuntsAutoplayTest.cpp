#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

GameRun RunGame(const std::string& args) { return testing_support::RunGame(args, false); }

// Every course of both modes, each on a fresh profile, driven to its finish by the scripted driver.
TEST(StuntsAutoplayTest, EveryCourseIsFinishedByTheScriptedDriver) {
    for (const char* mode : {"stunts", "megastunts"}) {
        for (int n = 0; n < 10; ++n) {
            testing_support::TempDir dir;
            std::string spec = std::string(mode) + ":" + std::to_string(n);
            GameRun r = RunGame("--headless --autoplay " + spec + " --data-dir " + dir.str());
            EXPECT_EQ(r.code, 0) << spec << "\n" << r.out;
            EXPECT_NE(r.out.find(spec + ": finished"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(", stars "), std::string::npos) << r.out;
            EXPECT_TRUE(testing_support::EndsWithCourseSpeed(r.out)) << r.out;
        }
    }
}

TEST(StuntsAutoplayTest, ABadCourseSpecIsAUsageErrorAndAMissingCourseFails) {
    testing_support::TempDir dir;
    for (const char* bad : {"stunts", "city:1", "parking:-1", "stunts:x"}) {
        GameRun r = RunGame(std::string("--headless --autoplay ") + bad + " --data-dir " + dir.str());
        EXPECT_EQ(r.code, 2) << bad << "\n" << r.out;
    }
    GameRun r = RunGame("--headless --autoplay stunts:10 --data-dir " + dir.str());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("stunts:10: no such course"), std::string::npos) << r.out;
}

}  // namespace
