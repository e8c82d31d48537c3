#pragma once
#include "platform/Component.h"

// Spins the object about one of its own axes every physics step: x if set, else y, else z.
class ContinuousRotation : public platform::Component {
public:
    ContinuousRotation() { SetDrawOnly(kFixedUpdateHook); }  // turning scenery has no collider
    float speed = 30;                                        // degrees per second
    bool x = false, y = false, z = false;
    void FixedUpdate() override;
};
