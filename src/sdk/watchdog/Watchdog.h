#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace sdk::watchdog {

// The application-not-responding watchdog: a thread that notices when the main loop has not beaten
// for longer than the threshold and logs the stall once, with the scene and frame of the last beat.
// The main loop beats once per frame (the SDK pump does it); beats before Start are ignored.
class Watchdog {
public:
    using Clock = std::function<double()>;  // monotonic seconds

    static void Create();  // sets up the watchdog (idempotent)
    static void Start();   // starts the thread (after Create; idempotent)
    static void Stop();    // stops and joins the thread
    static bool IsCreated();
    static bool IsRunning();

    static void Heartbeat(const std::string& scene, int64_t frame);
    static int StallCount();

    // Tuning, for tests and builds: threshold (default 5 s), how often the thread looks (default 0.25 s)
    // and the clock (default the steady clock).
    static void Configure(double thresholdSeconds, double pollSeconds, Clock clock);
    static void Reset();  // stops the thread and restores the defaults
};

}  // namespace sdk::watchdog
