#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/PlayerPrefs.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;

TEST(GameProcessTest, HeadlessRunReachesTheMenuAndTheProfileOutlivesTheProcess) {
    testing_support::TempDir dir;
    // A value written by one process...
    ASSERT_TRUE(platform::PlayerPrefs::Open(dir.str() + "/profile.db"));
    platform::PlayerPrefs::SetInt("TotalCash", 4321);
    platform::PlayerPrefs::SetInt("StartPanel", 1);
    platform::PlayerPrefs::Close();

    GameRun r = RunGame("--headless --seconds 6 --data-dir " + dir.str());
    ASSERT_EQ(r.code, 0) << r.out;
    size_t menu = r.out.find("scene MainMenu");
    ASSERT_NE(menu, std::string::npos) << r.out;
    double at = std::stod(r.out.substr(r.out.rfind('\n', menu) + 1));
    EXPECT_NEAR(at, 2.0, 0.3) << r.out;

    // ...is read by the game, which writes its own values for the next process to read.
    ASSERT_TRUE(platform::PlayerPrefs::Open(dir.str() + "/profile.db"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("TotalCash"), 4321);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("StartPanel", -1), 0);  // the splash resets it every launch
    platform::PlayerPrefs::Close();
}

// SDL2 and the display, audio and session libraries behind it are opened only with a window: the loader,
// asked to name every library it opens, names none of them for a headless run to the menu.
TEST(GameProcessTest, AHeadlessRunNeverLoadsTheWindowLibraries) {
    testing_support::TempDir dir;
    setenv("LD_DEBUG", "libs", 1);
    GameRun r = RunGame("--headless --seconds 3 --data-dir " + dir.str());
    unsetenv("LD_DEBUG");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("scene MainMenu"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("libBulletDynamics"), std::string::npos) << r.out;  // the loader did name what it opened
    for (const char* library : {"libSDL2", "libX11", "libpulse", "libwayland"})
        EXPECT_EQ(r.out.find(library), std::string::npos) << library;
}

TEST(GameProcessTest, ThePlayConsoleShowsTheGamesLinesAndTheAdvertChatterGoesToTheLogFileOnly) {
    testing_support::TempDir dir;
    GameRun r = RunGame("--headless --seconds 6 --data-dir " + dir.str());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene MainMenu"), std::string::npos) << r.out;
    std::ifstream file(dir.str() + "/game.log");
    std::stringstream log;
    log << file.rdbuf();
    // The native advert's start-up lines, logged at error level: in the file at that level, not on screen.
    for (const char* chatter : {"Native ad  load Request111", "Native ad  load Request1"}) {
        EXPECT_EQ(r.out.find(chatter), std::string::npos) << chatter << "\n" << r.out;
        EXPECT_NE(log.str().find(std::string("[error] ") + chatter), std::string::npos) << chatter;
    }
}

TEST(GameProcessTest, BadFlagsExitWithCodeTwoAndHelpExplainsEveryFlag) {
    for (const char* bad :
         {"--bogus", "--seconds", "--seconds abc", "--seconds -1", "--frames 0", "--seed x"}) {
        GameRun r = RunGame(bad);
        EXPECT_EQ(r.code, 2) << bad << "\n" << r.out;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << bad;
    }
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* flag : {"--headless", "--seconds", "--data-dir", "--screenshot", "--frames",
                             "--bench-frames", "--autoplay", "--perf-run", "--seed"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

}  // namespace
