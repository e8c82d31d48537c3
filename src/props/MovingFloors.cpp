#include "props/MovingFloors.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {
bool Approximately(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-8f;
}
}  // namespace

int MovingFloors::StopAt(const Vec3& p) const {
    if (Approximately(p, startPosition)) return 0;
    if (Approximately(p, midPosition)) return 1;
    if (Approximately(p, finalPosition)) return 2;
    return -1;
}

void MovingFloors::Start() {
    StartRoutine(Sequence());
}

void MovingFloors::FixedUpdate() {
    if (!CanMove || fraction >= 1) return;
    fraction += static_cast<float>(Time::fixedDeltaTime()) * speed;
    transform().SetPosition(glm::mix(initialPos, FinalPos, math::Clamp01(fraction)));
}

Routine MovingFloors::Sequence() {
    const Vec3* stops[3] = {&startPosition, &midPosition, &finalPosition};
    while (true) {
        int at = StopAt(transform().position());
        if (at < 0) {
            // Between stops (placed off a stop): look again next frame rather than spin.
            co_await NextFrame{};
            continue;
        }
        co_await WaitSeconds{waitTime};
        CanMove = false;
        initialPos = *stops[at];
        FinalPos = *stops[(at + 1) % 3];
        co_await WaitSeconds{1.0};
        fraction = 0;
        CanMove = true;
        // The next stop is looked for only once this leg has been travelled.
        co_await WaitUntil{[this] { return fraction >= 1 || !CanMove; }};
    }
}
