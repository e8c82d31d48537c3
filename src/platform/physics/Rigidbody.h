#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode {
    Force,           // newtons, spread over the next step (mass-dependent)
    Acceleration,    // m/s^2 over the next step (mass-independent)
    Impulse,         // newton-seconds, at once (mass-dependent)
    VelocityChange,  // m/s, at once (mass-independent)
};

// Bit flags for Rigidbody::constraints.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A body moved by the physics world at the fixed step. Its pose is written back to the object's
// transform after each step; moving the transform from code teleports the body. A kinematic body is
// moved only by code, has no velocity and pushes dynamic bodies aside.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    // Sweep test for fast bodies, so they do not tunnel through thin scenery.
    bool continuousCollision = false;

    bool isKinematic() const { return kinematic_; }
    // Switching to kinematic stops the body: its velocities read zero until it is dynamic again.
    void SetKinematic(bool value);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(const Vec3& w);
    // Velocity of a world-space point fixed to the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool value);

    // Centre of mass in the object's local space (the body turns about it).
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vec3& local);

    // Pose of the body's object at the last physics step.
    Vec3 position() const;
    Quat rotation() const;
    // Teleports the body (kinematic bodies are moved this way each step).
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);
    // Pose between the last two steps (alpha 0 = previous, 1 = last), for drawing. The engine's
    // leftover time is the alpha to use: Physics::InterpolationAlpha() (0 = the previous step).
    void InterpolatedPose(float alpha, Vec3& position, Quat& rotation) const;

    bool IsSleeping() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    physics_detail::BodyRecord* record() const { return record_; }

private:
    friend class PhysicsWorld;
    physics_detail::BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    int constraints_ = kFreezeNone;
    Vec3 centerOfMass_{0, 0, 0};
};

}  // namespace platform
