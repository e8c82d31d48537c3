/*
 * Advances the game in fixed frames of 1/60 s for the scripted plays, through a window when
 * pictures are wanted and one opens, otherwise on the bare engine. Waiting, opening a grid and
 * taking pictures all come down to Step, which also closes adverts, so callers need not handle
 * them. The course clock compares game time with wall time between its start and stop.
 */
#include "AutoplayRun.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "shell/LoadingManager.h"
#ifdef GAME_HAS_WINDOW
#include "render/Window.h"
#endif

using namespace platform;

namespace {
// A rewarded video is watched to its reward before it is closed, or it pays nothing.
void CloseAdvertWhenAllowed() {
    // Looked at every frame of a run: the advert's view alone, not a copy of every slot's.
    const sdk::ads::FullScreenView* shown = sdk::ads::HouseAds::FullScreenShown();
    if (!shown || !shown->closeEnabled) return;
    if (shown->format == sdk::ads::AdFormat::Rewarded && !shown->rewardEarned) return;
    sdk::ads::HouseAds::CloseFullScreen();
}
}  // namespace

// A window that fails to open is dropped and the run goes on without one. pictures() still answers
// true then, as it looks at the path alone, but Step writes no file.
AutoplayRun::AutoplayRun(Engine& engine, const GameOptions& options)
    : engine_(engine), screenshot_(options.screenshot), car_(options.car) {
#ifdef GAME_HAS_WINDOW
    if (!screenshot_.empty() && render::DisplayAvailable()) {
        render::WindowOptions w;
        w.adaptiveScale = false;  // a scripted picture is drawn the same on every machine
        window_ = std::make_unique<render::GameWindow>(engine, w);
        if (!window_->Open()) window_.reset();
    }
#endif
}

// Defaulted here because the header only declares GameWindow, and unique_ptr needs the full type
// to delete it.
AutoplayRun::~AutoplayRun() = default;

void AutoplayRun::Step(const std::string& shot) {
#ifdef GAME_HAS_WINDOW
    if (window_) {
        window_->Frame(kFrame, nullptr, shot);
        CloseAdvertWhenAllowed();
        return;
    }
#endif
    (void)shot;
    engine_.Step(kFrame);
    CloseAdvertWhenAllowed();
}

// The limit is counted in frames, 60 for one second, so a wait also ends while the game's clock
// stands still. The condition is tested before the first step, so one that already holds costs no
// frame.
bool AutoplayRun::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

// With "run.png", "street" gives "run_street.png"; a path without that ending gets the same
// suffix.
std::string AutoplayRun::ShotPath(const char* what) const {
    std::string stem = screenshot_;
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
    return stem + "_" + what + ".png";
}

bool AutoplayRun::Click(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go && PointerClick(go);
}

bool AutoplayRun::OpenGrid(const char* modeButton) {
    if (!StepUntil([&] { return engine_.activeSceneName() == scenes::kMainMenu && LoadingManager::instance; },
                   60))
        return false;
    // Written before the clicks, while the menu is still open. A negative number keeps the car of
    // the profile.
    if (car_ >= 0) PlayerPrefs::SetInt(ProfileKeys::PlayerVehicleID, car_);
    if (!Click("Play_Btn") || !Click(modeButton)) return false;
    Step();  // the grid sets itself up on its first frame
    return true;
}

void AutoplayRun::StartCourseClock() {
    courseStart_ = engine_.time();
    courseWallStart_ = std::chrono::steady_clock::now();
    courseRunning_ = true;
}

// A second call changes nothing, so PrintCourseSpeed can stop the clock itself without spoiling
// figures taken earlier.
void AutoplayRun::StopCourseClock() {
    if (!courseRunning_) return;
    courseRunning_ = false;
    courseSimulated_ = engine_.time() - courseStart_;
    courseWall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - courseWallStart_).count();
}

void AutoplayRun::PrintCourseSpeed() {
    StopCourseClock();
    // Without measured wall time the ratio is 0 instead of a division by zero.
    const double ratio = courseWall_ > 0 ? courseSimulated_ / courseWall_ : 0.0;
    std::printf("course: %.1f s simulated in %.4f s wall (%.*fx)\n", courseSimulated_, courseWall_,
                ratio < 10 ? 2 : 0, ratio);
}
