#pragma once
#include "platform/Component.h"

// Keeps the object over the camera (across the ground, not up), for things that must never come
// nearer, like the sky's cloud layer.
class CameraAnchor : public platform::Component {
public:
    void LateUpdate() override;
};
