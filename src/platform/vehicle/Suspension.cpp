#include "platform/vehicle/Suspension.h"

#include <algorithm>

#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {
using namespace physics_detail;

void Suspension::CastRays(const VehicleController& car, const std::vector<VehicleWheel*>& wheels,
                          physics_detail::WorldImpl& world, const btTransform& frame, const btVector3& up,
                          btScalar reach) {
    wheels_.assign(wheels.begin(), wheels.end());
    rays_.resize(wheels.size());
    if (wheels.empty()) return;
    // Every wheel's ray lies in one small box: the ground near it is gathered for the car, and each ray
    // is tested against the few pieces found.
    btVector3 mn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), mx = -mn;
    for (size_t i = 0; i < wheels.size(); ++i) {
        VehicleWheel* w = wheels[i];
        Ray& r = rays_[i];
        r = Ray{};
        btVector3 rest = frame * ToBt(w->localRest_);
        r.start = rest + up * (w->suspensionDistance * 0.5f);
        r.end = r.start - up * (w->suspensionDistance + w->radius);
        mn.setMin(r.start), mn.setMin(r.end), mx.setMax(r.start), mx.setMax(r.end);
    }
    // Wheels stand on the ground tree alone (scenery and platforms): never on their own chassis, and no
    // walk through every moving body of the broadphase.
    ground_.Select(world, mn, mx, reach);
    for (size_t i = 0; i < wheels.size(); ++i) {
        VehicleWheel* w = wheels[i];
        Ray& r = rays_[i];
        btCollisionWorld::ClosestRayResultCallback cb(r.start, r.end);
        ground_.Cast(r.start, r.end, cb);
        if (cb.hasHit()) {
            r.hit = true;
            r.point = cb.m_hitPointWorld;
            r.normal = cb.m_hitNormalWorld.normalized();
            r.length = float((cb.m_hitPointWorld - r.start).length()) - w->radius;
            r.ground = btRigidBody::upcast(cb.m_collisionObject);
            if (r.ground && !r.ground->isKinematicObject()) r.ground = nullptr;
        } else {
            r.length = w->suspensionDistance;
        }
    }
    Settle(car);
}

void Suspension::Settle(const VehicleController& car) {
    VehicleWheel* const fl = car.frontLeftWheel.get();
    VehicleWheel* const fr = car.frontRightWheel.get();
    VehicleWheel* const rl = car.rearLeftWheel.get();
    VehicleWheel* const rr = car.rearRightWheel.get();
    for (size_t i = 0; i < rays_.size(); ++i) {
        Ray& r = rays_[i];
        const float travel = wheels_[i]->suspensionDistance;
        r.compression = r.hit ? std::clamp(travel - r.length, 0.0f, travel) : 0.0f;
        VehicleWheel* w = wheels_[i];
        VehicleWheel* other = w == fl ? fr : w == fr ? fl : w == rl ? rr : w == rr ? rl : nullptr;
        auto it = other ? std::find(wheels_.begin(), wheels_.end(), other) : wheels_.end();
        r.partner = it == wheels_.end() ? -1 : int(it - wheels_.begin());
    }
}

float Suspension::AntiRoll(const VehicleController& car, size_t i) const {
    const int j = rays_[i].partner;
    return j < 0 ? 0.0f : car.antiRoll * (rays_[i].compression - rays_[size_t(j)].compression);
}

float Suspension::Force(const VehicleController& car, size_t i, float xDot) const {
    const VehicleWheel* w = wheels_[i];
    const float x = rays_[i].compression;
    float Fs = w->suspensionSpring * x + w->suspensionDamper * xDot + AntiRoll(car, i);
    if (rays_[i].length < 0) Fs += w->suspensionSpring * 10.0f * (-rays_[i].length);
    return std::max(0.0f, Fs);
}

void Suspension::UpdateWheel(size_t i) const {
    VehicleWheel* w = wheels_[i];
    w->suspensionLength_ = rays_[i].length;
    w->compression_ = w->suspensionDistance > 0 ? Compression(i) / w->suspensionDistance : 0.0f;
    w->grounded_ = rays_[i].hit;
}

}  // namespace platform
