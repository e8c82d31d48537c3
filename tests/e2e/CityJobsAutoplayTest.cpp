#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameRun;

// A taxi job and the speed cameras, each from the menu on a fresh profile, as the game's own autoplay
// plays them.
TEST(CityJobsAutoplayTest, ATaxiJobPaysItsFareOnceAndTheCamerasJudgeEachPass) {
    struct Case {
        const char* spec;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"city:taxi", {"fare 100 cash (total 100)", "TaxiMission_0=1", "city restored"}},
        {"city:speedcam",
         {"game frozen until continue, camera removed", "paid 0, animation reset", "nothing happened"}},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        GameRun r = testing_support::RunGame(
            std::string("--headless --autoplay ") + c.spec + " --data-dir " + dir.str(), false);
        EXPECT_EQ(r.code, 0) << c.spec << "\n" << r.out;
        for (const std::string& s : c.seen) EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
    }
}

}  // namespace
