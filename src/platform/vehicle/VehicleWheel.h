#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

class VehicleController;

// One wheel of a car, on a child object of the car at the wheel's rest position (the top of its
// suspension travel is `suspensionDistance` above it). The controller casts a ray down from there each
// physics substep, pushes the body up with the spring and damper, and drives, brakes and steers through
// the tyre. `wheelModel` is the visual object: the controller moves it with the suspension and spins it.
class VehicleWheel : public Component {
public:
    Ref<GameObject> wheelModel;
    float radius = 0.34f;               // physics radius, metres
    float suspensionDistance = 0.2f;    // travel, metres
    float suspensionSpring = 35000.0f;  // N/m
    float suspensionDamper = 3500.0f;   // N·s/m
    float mass = 20.0f;                 // kg, sets the wheel's spin inertia
    float forwardGrip = 1.0f;           // multiplies the road's friction along the tyre
    float sidewaysGrip = 1.0f;          // multiplies the road's friction across the tyre

    // --- read-outs, valid after a physics step ---
    bool isGrounded() const { return grounded_; }
    float compression() const { return compression_; }  // 0 fully extended .. 1 fully compressed
    float rpm() const;
    float angularVelocity() const { return omega_; }      // rad/s, positive rolling forwards
    float longitudinalSlip() const { return slipLong_; }  // m/s, tyre surface minus road speed
    float lateralSlip() const { return slipLat_; }        // m/s across the tyre
    float steerAngle() const { return steerAngle_; }      // degrees
    float appliedBrakeTorque() const { return brakeTorque_; }
    float appliedMotorTorque() const { return motorTorque_; }
    Vec3 contactPoint() const { return contactPoint_; }
    Vec3 contactNormal() const { return contactNormal_; }
    bool locked() const { return grounded_ && omega_ == 0.0f && std::fabs(slipLong_) > 0.5f; }

private:
    friend class VehicleController;
    friend class Suspension;
    bool grounded_ = false;
    float compression_ = 0;
    float suspensionLength_ = 0;
    float omega_ = 0;
    float spinAngle_ = 0;
    float slipLong_ = 0;
    float slipLat_ = 0;
    float steerAngle_ = 0;
    float brakeTorque_ = 0;
    float motorTorque_ = 0;
    Vec3 contactPoint_{0, 0, 0};
    Vec3 contactNormal_{0, 1, 0};
    Vec3 localRest_{0, 0, 0};
    Vec3 modelRestLocal_{0, 0, 0};
    Quat modelRestRotation_{1, 0, 0, 0};
    bool modelRestKnown_ = false;
};

}  // namespace platform
