#pragma once
#include "platform/physics/BulletDetail.h"

namespace platform {

class VehicleController;

// Air on the car body: drag always, down-force on the road, and in the air a gentle levelling of pitch
// and roll, so jumps land on the wheels.
class Aerodynamics {
public:
    static void Apply(const VehicleController& car, btRigidBody& body, const btVector3& up, float vLongCar,
                      bool grounded, float dt);
};

}  // namespace platform
