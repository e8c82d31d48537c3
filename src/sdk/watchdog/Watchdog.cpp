/*
 * Runs a thread that measures the time since the main loop's last heartbeat and logs each stall
 * once. Heartbeat stores the time, scene and frame in the shared WatchdogState, and Run polls them
 * under the same mutex. Create must come before Start; after a Stop, Start works again without
 * another Create.
 */
#include "sdk/watchdog/Watchdog.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace sdk::watchdog {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct WatchdogState {
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool created = false;
    bool running = false;
    bool stopRequested = false;
    double threshold = 5.0;
    double poll = 0.25;
    Watchdog::Clock clock = SteadyNow;
    double lastBeat = 0;
    std::string scene;
    int64_t frame = 0;
    bool reported = false;  // the current stall was logged
    int stalls = 0;
    // Joins the thread before the members it uses are destroyed.
    ~WatchdogState() {
        {
            std::lock_guard lock(mutex);
            stopRequested = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
};
WatchdogState& S() {
    static WatchdogState s;
    return s;
}

void Run() {
    WatchdogState& s = S();
    std::unique_lock lock(s.mutex);
    while (!s.stopRequested) {
        // Waiting releases the mutex, so heartbeats get through. The predicate ends the wait early
        // on a stop request and ignores spurious wake-ups.
        s.wake.wait_for(lock, std::chrono::duration<double>(s.poll), [&] { return s.stopRequested; });
        if (s.stopRequested) break;
        const double silent = s.clock() - s.lastBeat;
        // With a 5 s threshold and a 0.25 s poll, a stall is noticed between about 5 and 5.25 s
        // after the last beat.
        if (silent > s.threshold && !s.reported) {
            s.reported = true;
            ++s.stalls;
            const std::string message = Str("ANR watchdog: main loop stalled for ", static_cast<int>(silent),
                                            " s in scene '", s.scene, "' at frame ", s.frame);
            // The message was built under the lock; logging without it keeps a slow log from
            // blocking Heartbeat.
            lock.unlock();
            Log::Error(message);
            lock.lock();
        }
    }
}
}  // namespace

void Watchdog::Create() {
    std::lock_guard lock(S().mutex);
    S().created = true;
}

void Watchdog::Start() {
    WatchdogState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.created || s.running) return;
    s.running = true;
    s.stopRequested = false;
    // Counts as a first beat, so time before Start is not taken for a stall.
    s.lastBeat = s.clock();
    s.reported = false;
    s.thread = std::thread(Run);
}

void Watchdog::Stop() {
    WatchdogState& s = S();
    {
        std::lock_guard lock(s.mutex);
        if (!s.running) return;
        s.stopRequested = true;
    }
    s.wake.notify_all();
    // Joined without the mutex, which Run needs in order to leave its wait. running stays true
    // until the join is over, so a Start in between returns without touching the thread object.
    if (s.thread.joinable()) s.thread.join();
    std::lock_guard lock(s.mutex);
    s.running = false;
}

bool Watchdog::IsCreated() {
    std::lock_guard lock(S().mutex);
    return S().created;
}
bool Watchdog::IsRunning() {
    std::lock_guard lock(S().mutex);
    return S().running;
}

void Watchdog::Heartbeat(const std::string& scene, int64_t frame) {
    WatchdogState& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.running) return;
    s.lastBeat = s.clock();
    s.scene = scene;
    s.frame = frame;
    // Re-arms the report, so the next stall is logged as a new one.
    s.reported = false;
}

int Watchdog::StallCount() {
    std::lock_guard lock(S().mutex);
    return S().stalls;
}

// Zero or negative times keep the current value, but an empty clock restores the steady one.
// Change the clock before Start, since lastBeat is not converted to the new time base.
void Watchdog::Configure(double thresholdSeconds, double pollSeconds, Clock clock) {
    std::lock_guard lock(S().mutex);
    if (thresholdSeconds > 0) S().threshold = thresholdSeconds;
    if (pollSeconds > 0) S().poll = pollSeconds;
    S().clock = clock ? std::move(clock) : Clock(SteadyNow);
}

void Watchdog::Reset() {
    // Stop takes the mutex itself, so it must run before the lock below.
    Stop();
    std::lock_guard lock(S().mutex);
    WatchdogState& s = S();
    s.created = false;
    s.threshold = 5.0;
    s.poll = 0.25;
    s.clock = SteadyNow;
    s.stalls = 0;
    s.reported = false;
    s.scene.clear();
    s.frame = 0;
}

}  // namespace sdk::watchdog
