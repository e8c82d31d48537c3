#include "platform/vehicle/Aerodynamics.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {
constexpr float kAirDamping = 2.5f;    // per second, pitch and roll spin in the air
constexpr float kAirLevelling = 1.2f;  // rad/s of levelling per radian of tilt in the air
}  // namespace

void Aerodynamics::Apply(const VehicleController& car, btRigidBody& body, const btVector3& up, float vLongCar,
                         bool grounded, float dt) {
    btVector3 v = body.getLinearVelocity();
    float sp = float(v.length());
    if (sp > 0.01f) body.applyCentralImpulse(-v * (car.aeroDrag * sp * dt));
    if (grounded) {
        body.applyCentralImpulse(-up * (car.downForce * std::fabs(vLongCar) * dt));
    } else {
        btVector3 av = body.getAngularVelocity();
        btVector3 spin = av - up * av.dot(up);
        btVector3 level = up.cross(btVector3(0, 1, 0)) * kAirLevelling;
        body.setAngularVelocity(av + (level - spin) * std::min(1.0f, kAirDamping * dt));
    }
}

}  // namespace platform
