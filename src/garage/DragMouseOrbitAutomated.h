/*
 * Holds the settings and running state of an orbit around target. Pointer input is gathered in
 * both Update and FixedUpdate, but the camera moves only in FixedUpdate.
 */
#pragma once
#include "garage/OrbitPointer.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// A plain orbit camera: the garage camera's orbit without viewpoint moves or field-of-view blends.
class DragMouseOrbitAutomated : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    float distance = 7;
    float dragSpeed = 5;
    float AudtoRotateSpeed = 20;
    float yMinLimit = 1, yMaxLimit = 20;
    float distanceMin = 5, distanceMax = 10;
    float smoothTime = 10;
    int Layermask = 0;
    float rotationYAxis = 0, rotationXAxis = 0;
    float velocityX = 0, velocityY = 0;
    bool isAuomated = true;
    bool ClockwiseRotation = true;
    bool dragging = false;

    void Start() override;
    void FixedUpdate() override;
    // Frames and fixed steps do not run one to one, so input is also gathered on each frame for
    // the next fixed step to use.
    void Update() override { pointer_.Gather(); }

private:
    OrbitPointer pointer_;
};
