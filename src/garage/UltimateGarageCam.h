/*
 * Holds the settings and running state of the orbit, the viewpoint move and the field-of-view
 * blend, which share one fixed step. Pointer input is gathered in Update as well and used up in
 * FixedUpdate.
 */
#pragma once
#include "garage/OrbitPointer.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The garage's orbit camera: turns around the car by itself, follows drags, zooms within limits, moves
// smoothly to set viewpoints and blends the main camera's field of view to requested values.
class UltimateGarageCam : public platform::Component {
public:
    static UltimateGarageCam* instance;

    platform::Ref<platform::GameObject> MainTarget;
    // Not a fixed place: each orbit step moves this object to the camera's position.
    platform::Ref<platform::GameObject> DefaultPosition;
    float distance = 7;
    float dragSpeed = 3;
    float AutoRotateSpeed = 20;
    float yMinLimit = 1, yMaxLimit = 20;
    float distanceMin = 5, distanceMax = 10;
    float smoothTime = 20;
    int Layermask = 0;
    float rotationYAxis = 0, rotationXAxis = 0;
    float velocityX = 0, velocityY = 0;
    bool isAuomated = true;
    bool ClockwiseRotation = true;
    float lerpSpeed = 1.5f;
    float startTime = 0;
    platform::Ref<platform::GameObject> CurrentTransform, DestinationTransform;
    // Measured once when a move begins; zero counts as already arrived.
    float TotalDistance = 0;
    bool StartLerp = false;
    // Gates the whole orbit step, not just zooming.
    bool CanScroll = true;
    bool isInitialPosition = false;
    bool DefaultAudtomatedValue = true;
    float currentFOV = 0, requiredFOV = 0;
    bool canStartFOV = false;
    // Added per fixed step, not per second.
    float fovSpeed = 1;
    bool dragging = false;

    void ApplyFOVSettings(float fov);
    void CameraLerp(platform::GameObject* lerpTransform);
    void InitialPosition();
    // Takes effect at the next step; with a null target the orbit stops and a move no longer turns
    // the camera.
    void SwitchFocusPoint(platform::GameObject* focuspoint) { MainTarget = focuspoint; }
    static float ClampAngle(float angle, float min, float max);

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    // Frames can come more often than fixed steps, so input is collected here too.
    void Update() override { pointer_.Gather(); }
    void OnDestroy() override;

private:
    OrbitPointer pointer_;
    void FovStep();
    void MoveStep();
    void BeginMove(platform::GameObject* destination, bool toDefault);
};
