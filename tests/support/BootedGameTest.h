#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "support/GameHost.h"
#include "support/TempDir.h"

namespace testing_support {

// The base of the gameplay scenes' fixtures: one profile folder, and the game booted to the menu on it
// (without the splash, the kept objects built) as often as a test starts it again.
class BootedGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { host.reset(); }

    // Boots the game to the menu on the shared profile folder; any earlier run is shut down first.
    GameHost& Boot();

    TempDir data;
    std::unique_ptr<GameHost> host;
};

}  // namespace testing_support
