/*
 * Holds delayed callbacks in one process-wide list and runs them from the engine's frame. Post
 * stamps a callback with a due time and a rising sequence number; SdkPump::Update reads the clock
 * once per frame and passes it to Pump, which runs what is due.
 */
#include "sdk/MainLoopQueue.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/watchdog/Watchdog.h"

namespace sdk {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
struct Pending {
    double due;
    unsigned long long seq;
    std::function<void()> fn;
};
struct QueueState {
    std::vector<Pending> items;
    unsigned long long seq = 0;
};
QueueState& State() {
    static QueueState s;
    return s;
}
}  // namespace

double MainLoopQueue::Now() {
    // Without an engine the clock stands at 0, so a callback's due time equals its delay.
    return Engine::HasInstance() ? Engine::Get().realtimeSinceStartup() : 0.0;
}

void MainLoopQueue::Post(std::function<void()> fn, double delaySeconds) {
    if (!fn) return;
    QueueState& s = State();
    // Posted at 10.0 with a delay of 0.5, a callback is due at 10.5. Negative delays count as 0.
    s.items.push_back({Now() + (delaySeconds > 0 ? delaySeconds : 0), ++s.seq, std::move(fn)});
}

void MainLoopQueue::Pump(double now) {
    QueueState& s = State();
    const unsigned long long last = s.seq;
    // Take the due items out first: a callback may post or clear.
    std::vector<Pending> due;
    for (auto it = s.items.begin(); it != s.items.end();) {
        if (it->seq <= last && it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = s.items.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run by due time; equal times keep the order of posting.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& p : due) p.fn();
}

int MainLoopQueue::PendingCount() {
    return static_cast<int>(State().items.size());
}
void MainLoopQueue::Clear() {
    State().items.clear();
}

void SdkPump::Update() {
    const double now = MainLoopQueue::Now();
    ads::HouseAds::Tick(now);
    MainLoopQueue::Pump(now);
    // Runs after the pump, so a native advert delivered in this frame can already be checked for
    // its impression.
    ads::AdLoader::TickImpressions();
    watchdog::Watchdog::Heartbeat(SceneManager::ActiveSceneName(), Time::frameCount());
}

void SdkPump::OnApplicationPause(bool paused) {
    ads::MediationSdk::NotifyAppState(!paused);
}

}  // namespace sdk
