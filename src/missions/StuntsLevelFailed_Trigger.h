#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// A fail zone (falling off, water, lava): fails the attempt once, then stays off until re-armed.
class StuntsLevelFailed_Trigger : public platform::Component {
public:
    platform::Ref<platform::Collider> failCollider;
    bool triggeredThisFail = false;
    // What the failed screen says when this zone ends the attempt.
    std::string failReason = "Off the track";

    void ResetTrigger();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
