/*
 * Starts the orbit from the camera's present angles, then on each fixed step passes the pointer
 * sample and the orbit settings to orbit::Step.
 */
#include "garage/DragMouseOrbitAutomated.h"

#include "garage/OrbitStep.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

void DragMouseOrbitAutomated::Start() {
    const Vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
}

void DragMouseOrbitAutomated::FixedUpdate() {
    pointer_.Gather();
    // Taken before the target check, so a sample is taken on every fixed step, with or without a
    // target.
    const OrbitPointer::Sample pointer = pointer_.Take();
    if (!target) return;
    // Filled by position, so the order must match OrbitState.
    OrbitState s{distance,    dragSpeed,  AudtoRotateSpeed,  yMinLimit,     yMaxLimit,     distanceMin,
                 distanceMax, smoothTime, Layermask,         rotationYAxis, rotationXAxis, velocityX,
                 velocityY,   isAuomated, ClockwiseRotation, dragging};
    orbit::Step(transform(), target->transform().position(), s, pointer);
}
