/*
 * Measures the time between frame starts and sleeps out the rest of each frame. BeginFrame must
 * come first, since its first call anchors the schedule that EndFrame advances.
 */
#include "platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

FramePacer::FramePacer(NowFn now, SleepFn sleepUntil)
    : now_(now ? std::move(now) : NowFn([] { return Clock::now(); })),
      sleepUntil_(sleepUntil ? std::move(sleepUntil)
                             : SleepFn([](Clock::time_point t) { std::this_thread::sleep_until(t); })) {}

double FramePacer::BeginFrame(double maxSeconds) {
    Clock::time_point now = now_();
    double dt = started_ ? std::chrono::duration<double>(now - frameStart_).count() : 0.0;
    if (!started_) deadline_ = now;
    started_ = true;
    // The uncapped time is stored, so whatever exceeds maxSeconds is dropped rather than carried
    // into the next frame.
    frameStart_ = now;
    return std::clamp(dt, 0.0, maxSeconds);
}

void FramePacer::EndFrame(int fps) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(fps, 1)));
    // At 50 fps from 0 ms the deadlines are 20 and 40; waking at 21 still leaves 40 next.
    deadline_ += period;
    Clock::time_point now = now_();
    if (now >= deadline_) {
        // Late: this frame's end is the start of a new schedule.
        deadline_ = now;
        return;
    }
    sleepUntil_(deadline_);
    slept_ += std::chrono::duration<double>(deadline_ - now).count();
}

}  // namespace platform
