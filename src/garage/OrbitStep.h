#pragma once
#include "garage/OrbitPointer.h"
#include "platform/Math.h"

namespace platform {
class Transform;
}

// The orbit shared by the garage cameras: drag, automatic turn, pitch limits, zoom, view-line
// obstacles, placement and damping, one physics step at a time.
struct OrbitState {
    float& distance;
    float dragSpeed;
    float autoRotateSpeed;
    float yMinLimit, yMaxLimit;
    float distanceMin, distanceMax;
    float smoothTime;
    int layerMask;
    float& rotationYAxis;
    float& rotationXAxis;
    float& velocityX;
    float& velocityY;
    bool isAutomated;
    bool& clockwise;
    bool& dragging;
};

namespace orbit {
float ClampAngle(float angle, float min, float max);
void Step(platform::Transform& camera, const platform::Vec3& target, OrbitState& s,
          const OrbitPointer::Sample& pointer);
}  // namespace orbit
