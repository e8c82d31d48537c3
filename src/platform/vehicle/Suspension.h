#pragma once
#include <algorithm>
#include <vector>

#include "platform/physics/BulletDetail.h"
#include "platform/physics/GroundPatch.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

class VehicleController;

// Springs, dampers, bump stops and anti-roll bars. The wheel rays are cast first, so each bar sees both
// ends of its axle before any force is worked out.
class Suspension {
public:
    struct Ray {
        bool hit = false;
        btVector3 point, normal, start, end;
        float length = 0;                     // from the top of travel to the tyre, minus the radius
        const btRigidBody* ground = nullptr;  // a moving body the wheel stands on
        float compression = 0;                // metres, 0 .. the travel
        int partner = -1;                     // the other end of the wheel's anti-roll bar, if any
    };

    // The car's wheels, in its order, and each one's anti-roll bar partner: taken whenever the wheels
    // may have changed (once a fixed step), not every substep.
    void SetWheels(const VehicleController& car, const std::vector<VehicleWheel*>& wheels);
    // `reach`: how far the rays may move (metres) before the ground near the car is gathered again.
    void CastRays(physics_detail::WorldImpl& world, const btTransform& frame, const btVector3& up,
                  btScalar reach);
    const Ray& ray(size_t i) const { return rays_[i]; }
    // Metres of compression of wheel i (each ray's, as soon as it is cast).
    float Compression(size_t i) const { return rays_[i].compression; }
    // The anti-roll bar's push on wheel i (`antiRoll` N/m): against the difference to the other end of
    // its axle.
    float AntiRoll(float antiRoll, size_t i) const {
        const int j = rays_[i].partner;
        return j < 0 ? 0.0f : antiRoll * (rays_[i].compression - rays_[size_t(j)].compression);
    }
    // Spring, damper, bump stop and bar on wheel i, along the body's up; never pulls. Inline, with the
    // read-outs below: every wheel asks every substep.
    float Force(float antiRoll, size_t i, float compressionSpeed) const {
        const VehicleWheel* w = wheels_[i];
        const float x = rays_[i].compression;
        float Fs = w->suspensionSpring * x + w->suspensionDamper * compressionSpeed + AntiRoll(antiRoll, i);
        if (rays_[i].length < 0) Fs += w->suspensionSpring * 10.0f * (-rays_[i].length);
        return std::max(0.0f, Fs);
    }
    // The wheel's read-outs from its ray.
    void UpdateWheel(size_t i) const {
        VehicleWheel* w = wheels_[i];
        w->suspensionLength_ = rays_[i].length;
        w->compression_ = w->suspensionDistance > 0 ? Compression(i) / w->suspensionDistance : 0.0f;
        w->grounded_ = rays_[i].hit;
    }

private:
    std::vector<VehicleWheel*> wheels_;  // the car's wheels, in its order
    std::vector<Ray> rays_;
    physics_detail::GroundPatch ground_;  // what the rays may meet, kept between substeps
};

}  // namespace platform
