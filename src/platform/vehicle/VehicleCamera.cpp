#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

void VehicleCamera::Awake() {
    Camera* cam = gameObject()->GetComponentInChildren<Camera>(true);
    if (!cam) {
        GameObject* child = GameObject::Create("ViewCamera", gameObject());
        cam = child->AddComponent<Camera>();
    }
    camera_ = cam;
    if (cam) cam->fieldOfView = chaseFieldOfView;
}

Camera* VehicleCamera::viewCamera() const {
    return camera_.get();
}

VehicleController* VehicleCamera::Target() const {
    if (VehicleController* t = target.get()) return t;
    return VehicleSceneManager::activePlayerVehicle();
}

void VehicleCamera::SetMode(Mode m) {
    if (m == Mode::Cinematic && !useCinematicCamera) return;
    if (m == Mode::Hood && !useHoodCamera) m = Mode::Chase;
    if (m != Mode::Cinematic) lastDrivingMode_ = m;
    if (m == Mode::Cinematic && mode_ != Mode::Cinematic) {
        // Start the orbit behind the car.
        GameObject* watched = follow ? follow.get() : Target() ? Target()->gameObject() : nullptr;
        if (watched) {
            Vec3 f = watched->transform().forward();
            orbitAngle_ = std::atan2(-f.x, -f.z) * math::kRad2Deg;
        }
    }
    mode_ = m;
    placed_ = false;
}

void VehicleCamera::ChangeCamera() {
    if (mode_ == Mode::Chase && useHoodCamera)
        SetMode(Mode::Hood);
    else
        SetMode(Mode::Chase);
}

void VehicleCamera::Snap() {
    hasHeading_ = false;  // a respawn faces the car anew: the camera goes behind it
    Place(0, true);
}

void VehicleCamera::LateUpdate() {
    Place(static_cast<float>(Time::deltaTime()), !placed_);
}

bool VehicleCamera::Watched(Vec3& pos, Quat& rot, Rigidbody*& body, float& speedShare) const {
    body = nullptr;
    speedShare = 0;
    if (GameObject* f = follow.get()) {
        pos = f->transform().position();
        rot = f->transform().rotation();
        // The car a replay's copy stands in for is parked out of sight: the view looks past it too.
        if (VehicleController* car = Target()) body = car->rigidbody();
        return true;
    }
    VehicleController* car = Target();
    if (!car) return false;
    pos = car->transform().position();
    rot = car->transform().rotation();
    body = car->rigidbody();
    if (body) body->InterpolatedPose(Physics::InterpolationAlpha(), pos, rot);
    speedShare = math::Clamp01(std::fabs(car->speed()) / std::max(1.0f, car->maxSpeed));
    return true;
}

void VehicleCamera::Place(float dt, bool snap) {
    Vec3 carPos;
    Quat carRot;
    Rigidbody* body = nullptr;
    float speedShare = 0;
    if (!Watched(carPos, carRot, body, speedShare)) return;
    placed_ = true;
    Transform& rig = transform();
    Vec3 fwd = carRot * Vec3(0, 0, 1);
    Camera* cam = viewCamera();
    Vec3 wantPos;
    Quat wantRot;
    switch (mode_) {
        case Mode::Chase: {
            // The camera follows the car's heading, kept while the car tumbles (nose or tail straight up,
            // or on its roof) so it never swings round to the far side in a fall.
            Vec3 flat(fwd.x, 0, fwd.z);
            const bool upright = (carRot * Vec3(0, 1, 0)).y > 0.35f;
            if (glm::length(flat) > 0.2f && (upright || !hasHeading_)) {
                heading_ = glm::normalize(flat);
                hasHeading_ = true;
            }
            if (!hasHeading_) heading_ = Vec3(0, 0, 1);
            flat = heading_;
            wantPos = carPos - flat * chaseDistance + Vec3(0, chaseHeight, 0);
            wantRot = math::LookRotation(carPos + Vec3(0, chaseLookHeight, 0) - wantPos);
            if (cam) cam->fieldOfView = chaseFieldOfView + speedFieldOfView * speedShare;
            break;
        }
        case Mode::Hood:
            wantPos = carPos + carRot * hoodOffset;
            wantRot = carRot;
            snap = true;  // fixed to the car
            if (cam) cam->fieldOfView = chaseFieldOfView;
            break;
        case Mode::Cinematic: {
            orbitAngle_ += cinematicOrbitSpeed * dt;
            float a = orbitAngle_ * math::kDeg2Rad;
            wantPos =
                carPos + Vec3(std::sin(a) * cinematicRadius, cinematicHeight, std::cos(a) * cinematicRadius);
            wantRot = math::LookRotation(carPos + Vec3(0, 0.8f, 0) - wantPos);
            snap = true;  // the orbit itself is the motion
            break;
        }
    }
    Vec3 pos = wantPos;
    Quat rot = wantRot;
    if (!snap && dt > 0) {
        float tp = 1.0f - std::exp(-positionSmoothing * dt);
        float tr = 1.0f - std::exp(-rotationSmoothing * dt);
        pos = glm::mix(rig.position(), wantPos, tp);
        rot = glm::slerp(rig.rotation(), wantRot, tr);
    }
    if (mode_ != Mode::Hood) pos = KeepClear(body, carPos, pos);
    rig.SetPositionAndRotation(pos, rot);
}

Vec3 VehicleCamera::KeepClear(const Rigidbody* own, const Vec3& carPos, const Vec3& camPos) const {
    // A cast from above the car back to the camera: whatever solid lies between (a wall, a ramp, the
    // track the car has just left) pulls the camera in to this side of it, so it never ends up inside
    // or under the geometry.
    const Vec3 pivot = carPos + Vec3(0, chaseLookHeight, 0);
    Vec3 to = camPos - pivot;
    const float length = glm::length(to);
    if (length < 1e-3f) return camPos;
    to /= length;
    RaycastHit hit;
    if (Physics::RaycastPast(own, pivot, to, &hit, length + clearance))
        return pivot + to * std::max(hit.distance - clearance, 0.3f);
    return camPos;
}

}  // namespace platform
