#pragma once
#include <chrono>
#include <string>

#include "platform/Engine.h"

// Times a start of the game up to its first drawn menu frame (`game --launch-time`): called after every
// frame, it notes when the splash began its fixed wait and when that wait ended, and once the menu scene
// has been drawn prints the launch time with and without the wait, and where the time went.
class LaunchTimer {
public:
    using Clock = std::chrono::steady_clock;
    explicit LaunchTimer(Clock::time_point processStart) : start_(processStart) {}

    // The engine and its scenes are set up (the window is opened after this).
    void BootDone() { bootAt_ = Since(Clock::now()); }
    // False once the menu has been drawn (the run can stop).
    bool AfterFrame(const platform::Engine& engine);
    // "launch: ..." for the log, or empty before the menu; phases() breaks it down on a line of its own.
    const std::string& report() const { return report_; }
    const std::string& phases() const { return phases_; }

private:
    double Since(Clock::time_point t) const { return std::chrono::duration<double>(t - start_).count(); }
    Clock::time_point start_;
    Clock::time_point waitStart_{}, waitEnd_{}, lastFrame_{};
    bool waiting_ = false, waited_ = false, firstFrame_ = false;
    double bootAt_ = 0, firstFrameAt_ = 0;
    std::string report_, phases_;
};
