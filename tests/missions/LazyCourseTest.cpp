#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "missions/CourseLoader.h"
#include "missions/StuntsMissionManager.h"
#include "platform/AudioClip.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "support/GameHost.h"
#include "support/TempDir.h"

using testing_support::GameHost;
using testing_support::TempDir;

namespace {

// The shipped content with the sixth stunt course cut short, as a bad edit would leave it.
struct OneBrokenCourse {
    TempDir dir;
    std::string broken;
    OneBrokenCourse() {
        std::filesystem::copy(GAME_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
        broken = CourseLoader::CourseFiles((dir.path() / "levels" / "stunts").string()).at(5);
        std::ofstream(broken) << "{\"name\": ";
        setenv("GAME_CONTENT_DIR", dir.str().c_str(), 1);
    }
    ~OneBrokenCourse() { unsetenv("GAME_CONTENT_DIR"); }
};

bool CarReady() {
    return StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer;
}

TEST(LazyCourseTest, OnlyThePlayedCourseIsReadAndNoSoundIsMadeHeadless) {
    platform::QualitySettings::Reset();
    OneBrokenCourse content;
    GameHost host;
    ASSERT_TRUE(host.RunUntilScene(scenes::kMainMenu, 10));
    host.StepFrames(2);
    ASSERT_TRUE(host.Click("Play_Btn"));
    ASSERT_TRUE(host.Click("StuntsMode_Btn"));
    host.StepFrames(1);
    ASSERT_TRUE(host.Click("StuntLevelBtn_0"));
    ASSERT_TRUE(host.RunUntil(CarReady, 30));
    EXPECT_FALSE(host.log().Contains("Course not loaded"));
    host.StepSeconds(3);
    // Menu music, clicks, the engine: all handed out, none synthesised, since nothing is heard.
    EXPECT_EQ(platform::AudioLibrary::SynthesisedCount(), 0);

    // The broken level itself fails when it is played, naming its file, and the game goes home.
    host.engine().LoadScene(scenes::kMainMenu);
    ASSERT_TRUE(host.RunUntilScene(scenes::kMainMenu, 10));
    platform::PlayerPrefs::SetInt(ProfileKeys::CurrentSelectedStuntEvent, 5);
    host.engine().LoadScene(scenes::kStunts);
    host.StepFrames(3);
    EXPECT_TRUE(host.log().Contains(platform::LogLevel::Error, "Course not loaded: " + content.broken));
    EXPECT_TRUE(host.RunUntilScene(scenes::kMainMenu, 30));
}

}  // namespace
