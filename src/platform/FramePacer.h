#pragma once
#include <chrono>
#include <functional>

namespace platform {

// Holds the window's loop to its target frame rate whatever the driver does about vsync: a frame that
// ends early sleeps to its deadline. Deadlines follow a fixed schedule (so the average rate is the
// target even when sleeps overshoot a little); a frame that ends past its deadline starts a new
// schedule instead of rushing the next frames to catch up. The time handed to the game is the wall
// time between frame starts, so game time keeps pace with the wall clock.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = std::function<Clock::time_point()>;
    using SleepFn = std::function<void(Clock::time_point)>;

    // The real clock by default; tests pass their own.
    explicit FramePacer(NowFn now = {}, SleepFn sleepUntil = {});

    // Called at the start of a frame: the wall seconds since the previous frame started (0 for the
    // first), capped at maxSeconds so a stall (a dragged window, a debugger) is not simulated at once.
    double BeginFrame(double maxSeconds = 0.25);
    // Called at the end of a frame: sleeps until this frame's deadline at `fps` frames a second.
    void EndFrame(int fps);

    // Seconds slept so far (for the frame statistics).
    double sleptSeconds() const { return slept_; }

private:
    NowFn now_;
    SleepFn sleepUntil_;
    Clock::time_point frameStart_{}, deadline_{};
    bool started_ = false;
    double slept_ = 0;
};

}  // namespace platform
