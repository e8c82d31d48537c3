/*
 * Advances an orbit camera by one step. Pointer input and automatic turn feed two velocities,
 * these move the angles, and the camera is placed behind the target at the current distance. The
 * reference members of OrbitState carry results into the next call, so the caller's own variables
 * change in place.
 */
#include "garage/OrbitStep.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace orbit {

float ClampAngle(float angle, float min, float max) {
    // At most one turn is folded: 370 becomes 10 before the limits apply, but 800 only becomes
    // 440.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void Step(Transform& camera, const Vec3& target, OrbitState& s, const OrbitPointer::Sample& pointer) {
    if (pointer.pressed) {
        // A tap within one step is over by the next.
        s.dragging = pointer.held || !pointer.released;
    } else if (pointer.released) {
        s.dragging = false;
    } else if (pointer.held && s.dragging) {
        // With dragSpeed 10, dx 0.5 and distance 5 this adds 0.5 degrees per step.
        s.velocityX += s.dragSpeed * pointer.dx * s.distance * 0.02f;
        s.clockwise = s.velocityX > 0;
        s.velocityY += s.dragSpeed * pointer.dy * 0.02f;
    }
    if (s.isAutomated && !s.dragging) {
        const float a = s.autoRotateSpeed * 0.005f * s.distance * 0.02f;
        s.velocityX += s.clockwise ? a : -a;
    }
    s.rotationYAxis += s.velocityX;
    s.rotationXAxis -= s.velocityY;
    s.rotationXAxis = ClampAngle(s.rotationXAxis, s.yMinLimit, s.yMaxLimit);
    const Quat rotation = math::Euler(s.rotationXAxis, s.rotationYAxis, 0);
    s.distance = std::clamp(s.distance - 5 * pointer.scroll, s.distanceMin, s.distanceMax);
    RaycastHit hit;
    if (s.layerMask != 0 && Physics::Linecast(target, camera.position(), &hit, s.layerMask))
        s.distance -= math::Distance(target, hit.point);
    camera.SetPositionAndRotation(target + rotation * Vec3(0, 0, -s.distance), rotation);
    // The cap at 1 keeps a long step from carrying the velocity past zero.
    const float t = std::min(1.0f, static_cast<float>(Time::deltaTime()) * s.smoothTime);
    s.velocityX = math::Lerp(s.velocityX, 0, t);
    s.velocityY = math::Lerp(s.velocityY, 0, t);
}

}  // namespace orbit
