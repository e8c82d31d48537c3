#include "platform/vehicle/Suspension.h"

#include <algorithm>

#include "platform/physics/Lanes.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {
using namespace physics_detail;

void Suspension::SetWheels(const VehicleController& car, const std::vector<VehicleWheel*>& wheels) {
    wheels_.assign(wheels.begin(), wheels.end());
    rays_.resize(wheels.size());
    VehicleWheel* const fl = car.frontLeftWheel.get();
    VehicleWheel* const fr = car.frontRightWheel.get();
    VehicleWheel* const rl = car.rearLeftWheel.get();
    VehicleWheel* const rr = car.rearRightWheel.get();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        VehicleWheel* w = wheels_[i];
        VehicleWheel* other = w == fl ? fr : w == fr ? fl : w == rl ? rr : w == rr ? rl : nullptr;
        auto it = other ? std::find(wheels_.begin(), wheels_.end(), other) : wheels_.end();
        rays_[i].partner = it == wheels_.end() ? -1 : int(it - wheels_.begin());
    }
}

void Suspension::CastRays(physics_detail::WorldImpl& world, const btTransform& frame, const btVector3& up,
                          btScalar reach) {
    if (wheels_.empty()) return;
    // Every wheel's ray lies in one small box: the ground near it is gathered for the car, and each ray
    // is tested against the few pieces found.
    // The box's corners, in lanes (Bullet's setMin and setMax keep the first of equals too).
    Lanes lo = Splat(BT_LARGE_FLOAT), hi = -lo;
    const Columns basis(frame.getBasis());
    const Lanes origin = Load(frame.getOrigin()), up4 = Load(up);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const VehicleWheel* w = wheels_[i];
        Ray& r = rays_[i];
        // frame * rest, then along the car's up: Bullet's sums in lanes.
        const Vec3& rest = w->localRest_;
        const Lanes start =
            basis * Lanes{rest.x, rest.y, rest.z, 0} + origin + up4 * Splat(w->suspensionDistance * 0.5f);
        const Lanes end = start - up4 * Splat(w->suspensionDistance + w->radius);
        r.start = ToVector(start);
        r.end = ToVector(end);
        lo = Min(Min(lo, start), end);
        hi = Max(Max(hi, start), end);
    }
    const btVector3 mn = ToVector(lo), mx = ToVector(hi);
    // Wheels stand on the ground tree alone (scenery and platforms): never on their own chassis, and no
    // walk through every moving body of the broadphase.
    ground_.Select(world, mn, mx, reach);
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const VehicleWheel* w = wheels_[i];
        Ray& r = rays_[i];
        GroundPatch::Hit hit;
        ground_.Cast(r.start, r.end, hit);
        r.hit = hit.object != nullptr;
        r.ground = nullptr;
        if (r.hit) {
            r.point = hit.point;
            r.normal = hit.normal.normalized();
            r.length = float((hit.point - r.start).length()) - w->radius;
            r.ground = btRigidBody::upcast(hit.object);
            if (r.ground && !r.ground->isKinematicObject()) r.ground = nullptr;
        } else {
            r.length = w->suspensionDistance;
        }
        const float travel = w->suspensionDistance;
        r.compression = r.hit ? std::clamp(travel - r.length, 0.0f, travel) : 0.0f;
    }
}

}  // namespace platform
