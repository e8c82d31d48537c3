#pragma once
#include <vector>

#include "platform/physics/BulletDetail.h"
#include "platform/physics/GroundPatch.h"

namespace platform {

class VehicleController;
class VehicleWheel;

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
    // Metres of compression of wheel i.
    float Compression(size_t i) const { return rays_[i].compression; }
    // The anti-roll bar's push on wheel i: against the difference to the other end of its axle.
    float AntiRoll(const VehicleController& car, size_t i) const;
    // Each wheel's compression, once all rays are in.
    void Settle();
    // Spring, damper, bump stop and bar on wheel i, along the body's up; never pulls.
    float Force(const VehicleController& car, size_t i, float compressionSpeed) const;
    // The wheel's read-outs from its ray.
    void UpdateWheel(size_t i) const;

private:
    std::vector<VehicleWheel*> wheels_;  // the car's wheels, in its order
    std::vector<Ray> rays_;
    physics_detail::GroundPatch ground_;  // what the rays may meet, kept between substeps
};

}  // namespace platform
