/*
 * Drives a camera from the fixed step: first the field-of-view blend, then either an orbit around
 * MainTarget or a timed move to a viewpoint. CanScroll and StartLerp decide which of the last two
 * runs; BeginMove clears the first and sets the second, so the orbit and the move do not both
 * write the position. CameraLerp leaves the orbit suspended on arrival, while InitialPosition
 * starts it again.
 */
#include "garage/UltimateGarageCam.h"

#include "garage/OrbitStep.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

UltimateGarageCam* UltimateGarageCam::instance = nullptr;

namespace {
// Spherical blend of two points about the origin: direction by angle, length linearly.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction to divide out, so the blend is a straight line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 da = a / la, db = b / lb;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    Vec3 dir;
    // Near-parallel directions make the sine almost zero, so the angle formula would divide by it;
    // here a straight blend, normalised, is close enough.
    if (angle < 1e-5f) {
        dir = glm::normalize(da + (db - da) * t);
    } else {
        const float s = std::sin(angle);
        dir = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}
}  // namespace

float UltimateGarageCam::ClampAngle(float angle, float min, float max) {
    return orbit::ClampAngle(angle, min, max);
}

void UltimateGarageCam::OnEnable() {
    // Each enable starts the view narrow at 20 and lets FovStep widen it to 40.
    if (Camera* main = Camera::main()) main->fieldOfView = 20;
    requiredFOV = 40;
    canStartFOV = true;
}

void UltimateGarageCam::Start() {
    instance = this;
    DefaultAudtomatedValue = isAuomated;
    if (!gameObject()->GetComponent<Camera>())
        Log::Error("Ultimate Garage Camera should only be added to a camera");
    // The orbit angles start from the rotation the camera was placed with.
    const Vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
}

void UltimateGarageCam::OnDestroy() {
    // A later camera may have taken the slot by now; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void UltimateGarageCam::ApplyFOVSettings(float fov) {
    requiredFOV = fov;
    canStartFOV = true;
}

// Moves by fovSpeed per fixed step and tests the value read before the move. At speed 1 towards
// 40, the step that reads 39 sets 40 and also clears the flag, so the blend ends on the target.
void UltimateGarageCam::FovStep() {
    Camera* main = Camera::main();
    if (!main) return;
    currentFOV = main->fieldOfView;
    if (currentFOV < requiredFOV) {
        main->fieldOfView += fovSpeed;
        if (currentFOV >= requiredFOV - 1) canStartFOV = false;
    } else if (currentFOV > requiredFOV) {
        main->fieldOfView -= fovSpeed;
        if (currentFOV <= requiredFOV + 1) canStartFOV = false;
    }
}

// The destination must not be null; both callers check it first. The start time and distance are
// fixed here because MoveStep works out its progress from them.
void UltimateGarageCam::BeginMove(GameObject* destination, bool toDefault) {
    startTime = static_cast<float>(Time::time());
    isAuomated = false;
    CanScroll = false;
    isInitialPosition = toDefault;
    CurrentTransform = gameObject();
    DestinationTransform = destination;
    TotalDistance = math::Distance(transform().position(), destination->transform().position());
    StartLerp = true;
}

void UltimateGarageCam::CameraLerp(GameObject* lerpTransform) {
    if (!lerpTransform) {
        Log::Error("Ultimate Garage Camera: Please assign the transform in the function parameter");
        return;
    }
    BeginMove(lerpTransform, false);
}

void UltimateGarageCam::InitialPosition() {
    if (!DefaultPosition) {
        Log::Error("Ultimate Garage Camera: Please assign the transform in the function parameter");
        return;
    }
    BeginMove(DefaultPosition.get(), true);
}

// Progress t follows the clock: a distance of 3 at lerpSpeed 1.5 reaches 1 after 2 seconds. Each
// step blends from the current position, not the starting one, so it covers the share t of what is
// left and the camera gets close sooner than that.
void UltimateGarageCam::MoveStep() {
    if (!DestinationTransform) {
        StartLerp = false;
        return;
    }
    const Vec3 to = DestinationTransform->transform().position();
    // A move of no length would divide by zero: it has arrived already.
    float t =
        TotalDistance > 0 ? (static_cast<float>(Time::time()) - startTime) * lerpSpeed / TotalDistance : 1.0f;
    t = math::Clamp01(t);
    transform().SetPosition(Slerp(transform().position(), to, t));
    if (math::Distance(transform().position(), to) < 0.01f) {
        StartLerp = false;
        if (isInitialPosition) {
            isAuomated = true;
            CanScroll = true;
            // A drag begun before the move must not carry on when the orbit resumes.
            dragging = false;
        }
    }
    // Aimed after the position is set, so the view is right for the new place.
    if (MainTarget) transform().LookAt(MainTarget->transform().position());
}

void UltimateGarageCam::FixedUpdate() {
    if (canStartFOV) FovStep();
    // Pointer input while the orbit is suspended is dropped, not saved up for when it resumes.
    pointer_.Gather();
    const OrbitPointer::Sample pointer = pointer_.Take();
    if (MainTarget && CanScroll) {
        // The default viewpoint trails the camera while it orbits, so InitialPosition later
        // returns to where the orbit was left.
        if (DefaultPosition) DefaultPosition->transform().SetPosition(transform().position());
        OrbitState s{distance,    dragSpeed,  AutoRotateSpeed,   yMinLimit,     yMaxLimit,     distanceMin,
                     distanceMax, smoothTime, Layermask,         rotationYAxis, rotationXAxis, velocityX,
                     velocityY,   isAuomated, ClockwiseRotation, dragging};
        orbit::Step(transform(), MainTarget->transform().position(), s, pointer);
    }
    if (StartLerp) MoveStep();
}
