#pragma once
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// A barrier arm that lifts and drops on its own cycle, like a car park's. The cycle is an animation
// whose clip starts with the "PlayGateClip" event (the opening sound) and the arm's angle follows the
// play head: up over the first second, held, down again.
class BoomGate : public platform::Component {
public:
    platform::Ref<platform::GameObject> arm;  // turns about its local Z at the hinge
    platform::Ref<platform::Animator> cycle;
    float openAngle = 80;  // degrees up
    float liftSeconds = 1.2f;
    float openSeconds = 5.0f;  // from the start of the lift to the start of the drop

    // The arm's angle at a time into the cycle.
    float AngleAt(float seconds) const;
    void Update() override;
};
