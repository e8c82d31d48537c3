#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct GameRun {
    int code;
    std::string out;
};

GameRun RunGame(const std::string& args) {
    std::string cmd = std::string(GAME_BINARY_DIR) + "/app/game " + args + " 2>/dev/null";
    GameRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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
        }
    }
}

TEST(StuntsAutoplayTest, ABadCourseSpecIsAUsageErrorAndAMissingCourseFails) {
    testing_support::TempDir dir;
    for (const char* bad : {"stunts", "parking:1", "stunts:-1", "stunts:x"}) {
        GameRun r = RunGame(std::string("--headless --autoplay ") + bad + " --data-dir " + dir.str());
        EXPECT_EQ(r.code, 2) << bad << "\n" << r.out;
    }
    GameRun r = RunGame("--headless --autoplay stunts:10 --data-dir " + dir.str());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("stunts:10: no such course"), std::string::npos) << r.out;
}

}  // namespace
