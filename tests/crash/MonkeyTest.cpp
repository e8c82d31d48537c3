// A short monkey run in every CI run: random presses and driving across every scene under fixed seeds.
// The full 100,000 actions run with scripts/monkey.sh.
#include <gtest/gtest.h>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

TEST(Monkey, RandomPressesAndDrivingKeepBalancesAndTheSelectedCarSound) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        testing_support::TempDir dir;
        testing_support::GameRun r = testing_support::RunGame(
            "--headless --monkey " + std::to_string(seed) + ":1500 --data-dir '" + dir.str() + "'", false);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("monkey: seed " + std::to_string(seed) + " passed 1500 actions"),
                  std::string::npos)
            << r.out;
    }
}

}  // namespace
