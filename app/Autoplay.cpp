/*
 * Turns a spec such as "stunts:3" into one scripted play and its outcome into an exit code. City
 * specs and parking go to their own runners. A stunt or mega-ramp run loads the course data,
 * reaches the level through the menu, attaches a scripted driver to the car and steps frames until
 * the finish or a limit. Stepping, clicks and pictures go through one AutoplayRun, while progress
 * is read from the level's singletons after each frame. The level must have started before the
 * driver is attached, because the car comes with it.
 */
#include "Autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <utility>

#include "CityAutoplay.h"
#include "CityJobsAutoplay.h"

#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "profile/LevelKeys.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "shell/MegaRampsEventsManager.h"
#include "shell/StuntsEventsManager.h"

using namespace platform;

namespace {

// Starts level N from the open grid the way a rewarded play of a locked level does, whatever its lock.
bool PlayLevelFromGrid(bool mega, int level) {
    LevelEventsManager* grid = mega ? static_cast<LevelEventsManager*>(MegaRampsEventsManager::instance)
                                    : static_cast<LevelEventsManager*>(StuntsEventsManager::instance);
    if (!grid) return false;
    // RewardedLevel takes no argument, so the level number has to be in the field before the call.
    grid->rewardedLevelNum = level;
    grid->RewardedLevel();
    return true;
}

// What the worker hands back in one piece: the course when loaded is set, otherwise a reason.
struct ReadCourse {
    bool loaded = false;
    std::string error;
    CourseData course;
};

// Reads the course (on a worker thread while the game goes to the menu), opens the mode's grid as a
// player does, starts the level and waits for the car; says why when it cannot.
bool StartStuntsLevel(AutoplayRun& run, bool mega, int level, CourseData& played) {
    const char* label = mega ? "megastunts" : "stunts";
    // The inputs are captured by value and the result is the worker's own, so no local is shared
    // between the threads before get().
    auto reading = std::async(std::launch::async, [mega, level] {
        ReadCourse r;
        const char* folder = mega ? CourseLibrary::kMegaRampsFolder : CourseLibrary::kStuntsFolder;
        r.loaded = CourseLibrary::LoadCourse(folder, level, r.course, r.error);
        return r;
    });
    // The result is kept instead of tested here, so that an unreadable course is reported ahead of
    // a grid that did not open.
    const bool gridOpen = run.OpenGrid(mega ? "MegaRampsMode_Btn" : "StuntsMode_Btn");
    ReadCourse read = reading.get();
    // A course without gates counts as missing even if it loaded. The error may then be empty, and
    // the message ends without the colon.
    if (!read.loaded || read.course.gates.empty()) {
        std::printf("%s:%d: no such course%s%s\n", label, level, read.error.empty() ? "" : ": ",
                    read.error.c_str());
        return false;
    }
    played = std::move(read.course);
    if (!gridOpen || !PlayLevelFromGrid(mega, level)) {
        std::printf("%s:%d: the level grid did not start the level\n", label, level);
        return false;
    }
    auto carReady = [] {
        return StuntsMissionManager::instance && StuntsMissionManager::instance->currentPlayer;
    };
    // The scene name alone is not enough: the manager and its car must exist too, because the
    // caller uses both.
    if (!run.StepUntil([&] { return run.engine().activeSceneName() == scenes::kStunts && carReady(); }, 60)) {
        std::printf("%s:%d: the level did not start\n", label, level);
        return false;
    }
    return true;
}

// A course designer's trace of the car.
void TraceCar(const StuntsMissionManager& mm, double at) {
    if (!mm.currentPlayer) return;
    Vec3 p = mm.currentPlayer->transform().position();
    Vec3 e = mm.currentPlayer->transform().eulerAngles();
    std::printf("  t=%.2f pos=(%.1f %.1f %.1f) rot=(%.0f %.0f %.0f) v=%.1f\n", at, p.x, p.y, p.z, e.x, e.y,
                e.z, mm.car_Controller ? mm.car_Controller->speed() : 0.0f);
}

struct CourseProgress {
    int passed = 0, revives = 0;
};

// Steps until the complete screen shows (or ten minutes, five revives or the scene are gone), reviving
// on the failed screen and printing each gate as it is passed.
CourseProgress DriveToFinish(AutoplayRun& run, StuntsMissionManager& mm) {
    Engine& engine = run.engine();
    // Setting the variable is enough, whatever its value.
    const bool trace = std::getenv("GAME_AUTOPLAY_TRACE") != nullptr;
    const double startedAt = engine.time();
    CourseProgress progress;
    double gateAt = 0;
    auto complete = [&] { return mm.MissionCompleteScreen && mm.MissionCompleteScreen->activeSelf(); };
    // Starting as already pictured keeps a run without a screenshot path from asking for one.
    bool pictured = !run.pictures();
    // GAME_AUTOPLAY_SHOT_AT=S takes the driving picture S seconds into the run instead (a jump's flight).
    const char* shotAtText = std::getenv("GAME_AUTOPLAY_SHOT_AT");
    // A negative time leaves the choice to the second gate. Text that is not a number reads as 0,
    // which takes the picture on the first frame.
    const double shotAt = shotAtText ? std::atof(shotAtText) : -1;
    while (!complete() && engine.time() - startedAt < 600 && StuntsMissionManager::instance) {
        // The driving picture: a second after the second gate, the car at speed on the course.
        bool shoot = !pictured && (shotAt >= 0 ? engine.time() - startedAt >= shotAt
                                               : progress.passed == 2 && engine.time() - gateAt > 1.0);
        run.Step(shoot ? run.ShotPath("driving") : "");
        pictured = pictured || shoot;
        // Four lines a second.
        if (trace && engine.frameCount() % 15 == 0) TraceCar(mm, engine.time() - startedAt);
        ParkourMission* course = ParkourMission::instance;
        // The index counts from 0, so index 2 means three gates passed. The count only rises, so
        // an index set back by a revive neither lowers it nor prints a gate twice.
        if (course && course->lastCheckpointReachedIndex + 1 > progress.passed) {
            progress.passed = course->lastCheckpointReachedIndex + 1;
            gateAt = engine.time();
            std::printf("%8.2f s  gate %d of %zu\n", engine.time() - startedAt, progress.passed,
                        course->CheckPoints.size());
        }
        if (mm.isMissionFailed && mm.MissionFailedScreen && mm.MissionFailedScreen->activeSelf()) {
            // Five revives are allowed, so the sixth failure ends the run.
            if (progress.revives >= 5) break;
            ++progress.revives;
            std::printf("%8.2f s  failed; revive %d\n", engine.time() - startedAt, progress.revives);
            // A condition that never holds makes a plain wait, here one second before the button
            // is pressed.
            run.StepUntil([] { return false; }, 1.0);
            run.Click("Revive_Btn");
            // Waiting for the flag to clear keeps one failure from being counted as several.
            run.StepUntil([&] { return !mm.isMissionFailed; }, 30);
        }
    }
    return progress;
}

int RunStuntsAutoplay(AutoplayRun& run, bool mega, int level) {
    const char* label = mega ? "megastunts" : "stunts";
    CourseData played;  // only the level played is read
    if (!StartStuntsLevel(run, mega, level, played)) return 1;
    // StartStuntsLevel returned true only after seeing the manager and its car, so both can be
    // used from here.
    StuntsMissionManager& mm = *StuntsMissionManager::instance;
    // A missing button is reported but does not end the run; the finish decides the result.
    if (!run.Click("EngineStart_Btn")) std::printf("%s:%d: no engine-start button\n", label, level);
    CourseDriver::Attach(mm.currentPlayer.get(), played);

    // Started once the level is up, so the menu and the loading stay out of the measured speed.
    run.StartCourseClock();
    const CourseProgress progress = DriveToFinish(run, mm);
    run.StopCourseClock();
    // DriveToFinish returns in the same way after a finish, a timeout or too many revives, so the
    // complete screen is looked at again to tell them apart.
    if (!StuntsMissionManager::instance || !mm.MissionCompleteScreen ||
        !mm.MissionCompleteScreen->activeSelf()) {
        std::printf("%s:%d: not finished (%d gates passed, %d revives)\n", label, level, progress.passed,
                    progress.revives);
        run.PrintCourseSpeed();
        return 1;
    }
    if (run.pictures()) {
        run.StepUntil([] { return false; }, 1.0);  // the screen's entry animation
        run.Step(run.ShotPath("complete"));
    }
    ParkourMission* course = ParkourMission::instance;
    // The record the finish wrote: a mega-ramp course keeps its own under its own selection.
    const CourseRecords records = mega ? CourseRecords::MegaRamps : CourseRecords::Stunts;
    // The selection stored in the profile, not the level argument, picks the record that is
    // printed.
    int n = PlayerPrefs::GetInt(
        mega ? ProfileKeys::CurrentSelectedMegaStuntEvent : ProfileKeys::CurrentSelectedStuntEvent, 0);
    std::printf(
        "%s:%d: finished \"%s\" in %s: gates %d of %zu, time %s, stars %d, rewards %d cash %d diamonds, "
        "revives %d\n",
        label, level, played.name.c_str(), mm.currentPlayer ? mm.currentPlayer->name.c_str() : "?",
        progress.passed, course ? course->CheckPoints.size() : 0, LevelKeys::GetTime(n, records).c_str(),
        LevelKeys::GetStars(n, records), played.rewardCash, played.rewardDiamond, progress.revives);
    run.PrintCourseSpeed();
    return 0;
}

}  // namespace

// Splits at the first colon, so "stunts:12" gives "stunts" and 12. The outputs are written after
// both halves pass, and a refused spec leaves them untouched.
bool ParseAutoplay(const std::string& spec, std::string& mode, int& level) {
    auto colon = spec.find(':');
    if (colon == std::string::npos) return false;
    std::string name = spec.substr(0, colon), number = spec.substr(colon + 1);
    if (name != "stunts" && name != "megastunts" && name != "parking") return false;
    // Three digits at most keep atoi in range, and signs and spaces are refused. "007" passes as 7
    // and "0" as level 0.
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    mode = name;
    level = std::atoi(number.c_str());
    return true;
}

int RunAutoplay(Engine& engine, const GameOptions& options) {
    // City specs carry a word after the colon, which ParseAutoplay refuses, so they are matched
    // first.
    if (IsCityJobAutoplay(options.autoplay)) {
        AutoplayRun run(engine, options);
        return options.autoplay == "city:taxi" ? RunTaxiAutoplay(run) : RunSpeedCamAutoplay(run);
    }
    if (IsCityAutoplay(options.autoplay)) {
        AutoplayRun run(engine, options);
        return RunCityAutoplay(run, options.autoplay == "city:chase");
    }
    std::string mode;
    int level = 0;
    if (!ParseAutoplay(options.autoplay, mode, level)) {
        std::fprintf(stderr,
                     "game: --autoplay wants stunts:N, megastunts:N, parking:N, city:roam, city:chase, "
                     "city:taxi or city:speedcam, not \"%s\"\n",
                     options.autoplay.c_str());
        return 2;
    }
    // Built once the spec is known to be good, since the constructor may open a window. A bad spec
    // has returned 2 by then, which differs from the 1 of a failed run.
    AutoplayRun run(engine, options);
    if (mode == "parking") return RunParkingAutoplay(run, level);
    return RunStuntsAutoplay(run, mode == "megastunts", level);
}
