/*
 * Boots the game to its main menu, and can do so repeatedly within one test.
 */
#include "support/BootedGameTest.h"

#include "platform/Audio.h"
#include "platform/Quality.h"
#include "scenes/GameScenes.h"

namespace testing_support {

void BootedGameTest::SetUp() {
    platform::QualitySettings::Reset();
    platform::AudioMixer::Main().Reset();
    platform::AudioListener::Reset();
}

GameHost& BootedGameTest::Boot() {
    // The old host goes before its successor is created; `data` stays, so both use the same
    // folder.
    host.reset();
    GameHost::Options o;
    o.dataDir = data.str();
    o.firstScene = scenes::kMainMenu;
    host = std::make_unique<GameHost>(o);
    scenes::BuildKeptObjects();
    EXPECT_TRUE(host->RunUntilScene(scenes::kMainMenu, 10));
    host->StepFrames(2);
    return *host;
}

}  // namespace testing_support
