#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Options.h"
#include "platform/Engine.h"

namespace render {
class GameWindow;
}

// The frame stepping of a scripted play: the bare engine headless, or through the window (SDL's offscreen
// driver will do) when --screenshot asks for pictures. A player closes a full-screen advert as soon as its
// close button answers.
class AutoplayRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    AutoplayRun(platform::Engine& engine, const GameOptions& options);
    ~AutoplayRun();

    platform::Engine& engine() { return engine_; }
    bool pictures() const { return !screenshot_.empty(); }
    // One frame; with a picture name, the frame is written there.
    void Step(const std::string& shot = "");
    // Steps until done holds or the seconds of game clock pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // The screenshot option's path with "_<what>" before its extension.
    std::string ShotPath(const char* what) const;
    // Clicks the named active button through the pointer's path.
    static bool Click(const std::string& name);
    // Waits for the menu, then opens a mode's level grid from it as a player does.
    bool OpenGrid(const char* modeButton);
    // The course's own clock: game and wall time from here to the speed line, which every run prints
    // last (for example "course: 49.4 s simulated in 0.0145 s wall (3407x)").
    void StartCourseClock();
    void StopCourseClock();
    void PrintCourseSpeed();

private:
    platform::Engine& engine_;
    std::string screenshot_;
    int car_ = -1;  // --car: the car to drive instead of the profile's
    std::unique_ptr<render::GameWindow> window_;
    double courseStart_ = -1, courseSimulated_ = 0, courseWall_ = 0;
    bool courseRunning_ = false;
    std::chrono::steady_clock::time_point courseWallStart_{};
};
