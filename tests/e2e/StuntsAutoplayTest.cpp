/*
 * Drives the stunt courses by running the game as a child process and reading its exit code and
 * printed result. AllCourses supplies the specs, and each becomes a test case of its own with a
 * new data directory, so one failing course does not hide the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

GameRun RunGame(const std::string& args) {
    return testing_support::RunGame(args, false);
}

// One course of either mode, on a fresh profile, driven to its finish by the scripted driver: with no
// revive and inside the clock's first minute, the three-star time, so a clean run earns three stars.
class EveryCourse : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryCourse, IsFinishedCleanlyByTheScriptedDriverInThreeStarTime) {
    testing_support::TempDir dir;
    const std::string spec = GetParam();
    GameRun r = RunGame("--headless --autoplay " + spec + " --data-dir " + dir.str());
    EXPECT_EQ(r.code, 0) << spec << "\n" << r.out;
    EXPECT_NE(r.out.find(spec + ": finished"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", time 00:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", stars 3,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(", revives 0"), std::string::npos) << r.out;
    EXPECT_TRUE(testing_support::EndsWithCourseSpeed(r.out)) << r.out;
}

std::vector<std::string> AllCourses() {
    std::vector<std::string> specs;
    for (const char* mode : {"stunts", "megastunts"})
        for (int n = 0; n < 10; ++n) specs.push_back(std::string(mode) + ":" + std::to_string(n));
    return specs;
}

// GoogleTest allows only letters, digits and underscores in these names, so "stunts:3" becomes
// "stunts_3". The find always succeeds because AllCourses puts a colon in every spec.
INSTANTIATE_TEST_SUITE_P(Courses, EveryCourse, ::testing::ValuesIn(AllCourses()), [](const auto& info) {
    std::string name = info.param;
    name[name.find(':')] = '_';
    return name;
});

// Exit code 2 means the spec itself was refused, 1 that it was well formed but names no course:
// stunts:10 is one past the last course, 9.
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
