#pragma once
#include <functional>

#include "platform/Component.h"

namespace sdk {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;

// The SDK stand-ins raise their callbacks through this queue, so game code only ever sees them on the
// main loop, a frame or more after the call that caused them. Delays are in real time: a network's
// latency does not stop when the game pauses.
class MainLoopQueue {
public:
    // Runs fn on the main loop once delaySeconds of real time have passed (0: the next pump).
    static void Post(std::function<void()> fn, double delaySeconds = 0);
    // Runs everything that is due. Callbacks posted while pumping wait for the next pump.
    static void Pump(double now);
    static double Now();  // the clock Pump is driven by (engine real time when an engine exists)
    static int PendingCount();
    static void Clear();
};

// Drives the queue and the SDK stand-ins' per-frame work from the engine's frame. One lives on the kept
// services object.
class SdkPump : public Component {
public:
    void Update() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace sdk
