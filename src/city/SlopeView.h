#pragma once
#include "platform/Component.h"

// The second camera the car's slope camera swaps to on a climb: placed first under the driving camera's
// rig. Its camera is made on its first frame, after the rig has taken its own view camera, and starts off.
class SlopeView : public platform::Component {
public:
    float farClipPlane = 600;
    void Start() override;
};
