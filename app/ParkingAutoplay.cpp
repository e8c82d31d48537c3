/*
 * Plays one parking level from the menu to the complete screen and reports how it went.
 * RunParkingAutoplay checks the level, starts it through the grid, waits for the scene, manager
 * and car, presses engine start and attaches a ParkingDriver. DriveIntoTheBay then steps the game
 * while that driver steers, and hands back the last manoeuvre and the number of bay entries for
 * the closing lines. The wait has to come before anything that uses the manager or the car.
 */
#include <cstdio>
#include <cstdlib>

#include "Autoplay.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkingDriver.h"
#include "missions/Parking_Missions_Manager.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/ParkingEventsManager.h"

using namespace platform;

namespace {

// Picks level N in the parking grid: its button when it is open, its watch-a-video button when locked.
bool PickLevel(AutoplayRun& run, int level) {
    if (!run.OpenGrid("ParkingMode_Btn") || !ParkingEventsManager::instance) return false;
    // The stored number is the highest open level: with 3, levels up to 3 use ParkingLevelBtn_ and
    // level 4 uses ParkingVideoBtn_4.
    const bool open = level <= PlayerPrefs::GetInt(ProfileKeys::TotalUnlockedEvents_Parking, 0);
    return run.Click((open ? "ParkingLevelBtn_" : "ParkingVideoBtn_") + std::to_string(level));
}

// A course designer's trace of the car, four lines a second.
void Trace(const Engine& engine, double since, const Parking_Missions_Manager& mm) {
    if (engine.frameCount() % 15 != 0 || !mm.currentPlayer) return;
    Vec3 p = mm.currentPlayer->transform().position();
    Vec3 e = mm.currentPlayer->transform().eulerAngles();
    VehicleInput in = mm.car_Controller ? mm.car_Controller->appliedInput() : VehicleInput{};
    std::printf("  t=%.2f pos=(%.2f %.2f %.2f) yaw=%.0f v=%.1f in=(t%.2f b%.2f s%.2f h%.2f)\n",
                engine.time() - since, p.x, p.y, p.z, e.y,
                mm.car_Controller ? mm.car_Controller->speed() : 0.0f, in.throttle, in.brake, in.steer,
                in.handbrake);
}

struct Drive {
    // -1 matches no manoeuvre, so the first one is printed too.
    int leg = -1;
    int entries = 0;  // times the car came wholly into the bay
};

// Steps while the parker drives, printing each manoeuvre and each entry into and out of the bay, until
// the complete screen is up or five minutes pass; pictures the approach and the half-full gauge.
Drive DriveIntoTheBay(AutoplayRun& run, Parking_Missions_Manager& mm, const ParkingDriver& parker,
                      int level) {
    Engine& engine = run.engine();
    const bool trace = std::getenv("GAME_AUTOPLAY_TRACE") != nullptr;
    const double startedAt = engine.time();
    auto complete = [&] { return mm.MissionCompleteScreen && mm.MissionCompleteScreen->activeSelf(); };
    // With pictures off both flags start as done, so neither shot is ever due.
    bool pictured = !run.pictures(), approached = !run.pictures(), inBay = false;
    Transform* bayPoint = mm.Missions[static_cast<size_t>(level)]->transform().Find("ParkingBay");
    Drive d;
    while (!complete() && engine.time() - startedAt < 300 && Parking_Missions_Manager::instance) {
        // The picture: the car in the bay with the gauge half full.
        const float fill = mm.ParkingFillEffect ? mm.ParkingFillEffect->fillAmount : 0.0f;
        // shoot needs StartFilling and near needs it off, so at most one picture is due in a step.
        // Without a gauge, fill stays 0 and this one is never taken.
        const bool shoot = !pictured && mm.StartFilling && fill >= 0.5f;
        // And on the way in: the arrow over the car pointing at the bay a few metres ahead.
        const bool near =
            !approached && !mm.StartFilling && bayPoint && mm.currentPlayer &&
            math::Distance(bayPoint->position(), mm.currentPlayer->transform().position()) < 9.0f;
        run.Step(shoot ? run.ShotPath("parking") : near ? run.ShotPath("approach") : "");
        pictured = pictured || shoot;
        approached = approached || near;
        if (trace) Trace(engine, startedAt, mm);
        // holding() is asked first, so legs is indexed only while a manoeuvre is under way.
        if (parker.leg() != d.leg) {
            d.leg = parker.leg();
            if (parker.holding())
                std::printf("%8.2f s  holding in the bay\n", engine.time() - startedAt);
            else
                std::printf("%8.2f s  manoeuvre %d of %zu (%s)\n", engine.time() - startedAt, d.leg + 1,
                            parker.legs.size(),
                            parker.legs[static_cast<size_t>(d.leg)].reverse ? "reverse" : "forward");
        }
        // A car that enters, slips out and enters again counts two entries. Changes after the
        // level is completed are ignored, so the end of filling isn't reported as leaving the bay.
        if (mm.StartFilling != inBay && !mm.levelCompleted()) {
            inBay = mm.StartFilling;
            d.entries += inBay ? 1 : 0;
            std::printf("%8.2f s  %s the bay\n", engine.time() - startedAt, inBay ? "into" : "out of");
        }
    }
    return d;
}

}  // namespace

int RunParkingAutoplay(AutoplayRun& run, int level) {
    Engine& engine = run.engine();
    std::vector<ParkingData> levels = CourseLibrary::LoadParkingFolder();
    // An empty name marks a number with no level; the size test comes first so that no name past
    // the end is read.
    if (level >= static_cast<int>(levels.size()) || levels[level].name.empty()) {
        std::printf("parking:%d: no such level\n", level);
        return 1;
    }
    const ParkingData& data = levels[level];
    if (!PickLevel(run, level)) {
        std::printf("parking:%d: the parking grid did not start the level\n", level);
        return 1;
    }
    auto ready = [&] {
        return engine.activeSceneName() == scenes::kParking && Parking_Missions_Manager::instance &&
               Parking_Missions_Manager::instance->currentPlayer;
    };
    if (!run.StepUntil(ready, 120)) {
        std::printf("parking:%d: the level did not start\n", level);
        return 1;
    }
    Parking_Missions_Manager& mm = *Parking_Missions_Manager::instance;
    if (!run.Click("EngineStart_Btn")) {
        std::printf("parking:%d: no engine-start button\n", level);
        return 1;
    }
    // level picks both the data and the mission object, so Missions must be in the same order as
    // the loaded levels.
    ParkingDriver* parker = ParkingDriver::Attach(mm.currentPlayer.get(), data,
                                                  mm.Missions[static_cast<size_t>(level)]->transform());

    const double startedAt = engine.time();
    // The course clock covers the drive alone, leaving out the menu, the loading and the final
    // picture.
    run.StartCourseClock();
    Drive drive = DriveIntoTheBay(run, mm, *parker, level);
    run.StopCourseClock();
    // The drive also ends when the manager goes away, so this is tested before mm, a reference to
    // it, is read again.
    if (!Parking_Missions_Manager::instance) {
        std::printf("parking:%d: the level closed before the car was parked\n", level);
        run.PrintCourseSpeed();
        return 1;
    }
    if (!mm.MissionCompleteScreen || !mm.MissionCompleteScreen->activeSelf()) {
        std::printf("parking:%d: not parked (manoeuvre %d, gauge %.2f)\n", level, drive.leg + 1,
                    mm.ParkingFillEffect ? mm.ParkingFillEffect->fillAmount : 0.0f);
        run.PrintCourseSpeed();
        return 1;
    }
    if (run.pictures()) {
        // The condition is never true, so this steps for its whole limit.
        run.StepUntil([] { return false; }, 1.0);  // the screen's entry animation
        run.Step(run.ShotPath("complete"));
    }
    // The rewards printed are those in the level's data, not a measured change in the balances.
    std::printf(
        "parking:%d: parked \"%s\" in %s after %.1f s (%d time(s) into the bay), rewards %d cash %d "
        "diamonds\n",
        level, data.name.c_str(), mm.currentPlayer ? mm.currentPlayer->name.c_str() : "?",
        engine.time() - startedAt, drive.entries, data.rewardCash, data.rewardDiamond);
    run.PrintCourseSpeed();
    return 0;
}
