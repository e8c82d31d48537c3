#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "WindowTest.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "missions/ghost/GhostRace.h"
#include "missions/ghost/RunReplay.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleCamera.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Stunt level 1 in the window on the offscreen driver: a run, its replay, and a second run against
// its ghost, with the screens' buttons pressed by SDL mouse events.
struct GhostWindow : testing_support::WindowTest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        ASSERT_TRUE(StartStuntLevel(false, 0));
        std::string error;
        ASSERT_TRUE(CourseLibrary::LoadCourse(CourseLibrary::kStuntsFolder, 0, course, error)) << error;
        OpenWindow(10, ForPlay("GHOST_SHOT_DIR"));
    }
    static StuntsMissionManager* mm() { return StuntsMissionManager::instance; }
    static GhostRace* race() { return GhostRace::instance; }
    std::string Shot(const char* name) const {
        const char* keep = std::getenv("GHOST_SHOT_DIR");
        return std::string(keep ? keep : shots.str().c_str()) + "/" + name;
    }
    // Starts the engine with its button and hands the car to the course's driver after `waitSteps`,
    // on the driver's line moved sideways by `aside` metres.
    void StartRun(int waitSteps, float aside = 0) {
        Click("EngineStart_Btn");
        Ref<CourseDriver> driver(CourseDriver::Attach(mm()->currentPlayer.get(), course));
        for (DriverPoint& p : driver->line) p.position.x += aside;
        mm()->currentPlayer->GetComponent<ScriptedDriver>()->script = [driver, waitSteps](int step) {
            return step < waitSteps || !driver ? VehicleInput{0, 0, 0, 1, 0} : driver->Decide();
        };
    }
    static render::RgbaImage Read(const std::string& path) {
        render::RgbaImage img;
        EXPECT_TRUE(render::ReadPng(path, img)) << path;
        return img;
    }

    testing_support::TempDir shots;
    CourseData course;
};

TEST_F(GhostWindow, ARunReplaysFromTheCompleteScreenAndTheNextRaceShowsItsGhost) {
    StartRun(0);
    // The run itself undrawn, to keep the test short.
    ASSERT_TRUE(host->RunUntil([] { return mm()->MissionCompleteScreen->activeSelf(); }, 60));
    Frames(40, Shot("ghost_complete.png"));
    Click("Replay_Btn");
    ASSERT_TRUE(RunReplay::instance->playing());
    Frames(150, Shot("replay_chase.png"));
    Click("ReplayCamera_Btn");
    EXPECT_EQ(mm()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    Frames(60, Shot("replay_cinematic.png"));
    sdl_events::Key(SDLK_SPACE, true);
    Frames(2);
    sdl_events::Key(SDLK_SPACE, false);
    Frames(2);
    EXPECT_TRUE(RunReplay::instance->paused());
    const double at = RunReplay::instance->step();
    Frames(20);
    EXPECT_EQ(RunReplay::instance->step(), at);
    Click("ReplayClose_Btn");
    EXPECT_TRUE(mm()->MissionCompleteScreen->activeSelf());

    Click("CompleteRestart_Btn");
    Ref<StuntsMissionManager> old(mm());
    for (int i = 0;
         i < 1200 && !(!old && mm() && mm()->currentPlayer && !sdk::ads::HouseAds::IsFullScreenShowing());
         ++i) {
        if (sdk::ads::HouseAds::IsFullScreenShowing()) sdk::ads::HouseAds::CloseFullScreen();
        Frames(1);
    }
    ASSERT_TRUE(mm() && mm()->currentPlayer);
    Frames(10);
    ASSERT_NE(race()->ghostCar(), nullptr);
    // A little behind the ghost and to its side: it drives on beside the car.
    StartRun(5, 2.6f);
    ASSERT_TRUE(host->RunUntil([] { return ParkourMission::instance->lastCheckpointReachedIndex >= 0; }, 30));
    Frames(6, Shot("ghost_race.png"));
    EXPECT_EQ(race()->diffText->text.front(), '+');
    EXPECT_NEAR(race()->lastDiff(), 0.1, 0.1);

    // The same frame with the ghost hidden: the picture loses the see-through car ahead. Time stands
    // still meanwhile (holding the clock would not do: the level's advert clock sets it every frame), so
    // the cars do not move between the two pictures.
    Time::SetTimeScale(0);
    Frames(2, Shot("with_ghost.png"));
    race()->SetGhostShown(false);
    Frames(2, Shot("without_ghost.png"));
    Time::SetTimeScale(1);
    const render::RgbaImage with = Read(Shot("with_ghost.png")), without = Read(Shot("without_ghost.png"));
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    int changed = 0;
    for (size_t i = 0; i + 3 < with.pixels.size(); i += 4)
        changed += std::abs(with.pixels[i] - without.pixels[i]) +
                       std::abs(with.pixels[i + 1] - without.pixels[i + 1]) +
                       std::abs(with.pixels[i + 2] - without.pixels[i + 2]) >
                   24;
    EXPECT_GT(changed, 300) << "the ghost is drawn";
    EXPECT_LT(changed, with.width * with.height / 4) << "and only the ghost";
}

}  // namespace
