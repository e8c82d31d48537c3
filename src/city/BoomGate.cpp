/*
 * Swings the arm by the animator's play head, so the arm keeps no timer of its own and stays in
 * step with the cycle.
 */
#include "city/BoomGate.h"

#include <algorithm>

#include "platform/Math.h"

using namespace platform;

float BoomGate::AngleAt(float t) const {
    // The floor avoids a division by zero. With the default values, 0.6 s gives 40 degrees, and so
    // does 5.6 s on the way down.
    const float lift = std::max(liftSeconds, 0.01f);
    float open = 1;
    if (t < lift)
        open = t / lift;
    else if (t > openSeconds)
        open = 1 - std::min((t - openSeconds) / lift, 1.0f);
    return openAngle * open;
}

void BoomGate::Update() {
    Animator* a = cycle.get();
    GameObject* hinge = arm.get();
    if (a && hinge) hinge->transform().SetLocalRotation(math::Euler(0, 0, AngleAt(a->stateTime())));
}
