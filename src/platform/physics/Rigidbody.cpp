/*
 * Passes a component's settings, velocities and forces on to the Bullet body held in its record,
 * which exists only while the physics world has one for it. Without a record, setters keep their
 * value in the component, velocity reads give zero, force and velocity writes are dropped, and
 * poses come from the transform. Steady forces and torques gather in the record, while impulses
 * and velocity changes reach Bullet at once. Mass, constraint, kinematic and centre-of-mass
 * changes also mark the record dirty.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
using namespace physics_detail;

namespace {
// Settings changed on a live body are applied at the next rebuild.
void Rebuild(Rigidbody* rb) {
    if (!rb->record()) return;
    rb->record()->shapeDirty = true;
    PhysicsWorld::Get().MarkTopologyDirty();
}
}  // namespace

Rigidbody::~Rigidbody() {
    // The world may already be gone during teardown, so the result of Find is checked before use.
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

void Rigidbody::Awake() {}
void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(this);
}
void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats zero mass as a static body, so zero, negative and NaN inputs all end up as
    // 0.001.
    mass_ = std::max(0.001f, kg);
    Rebuild(this);
}

void Rigidbody::SetKinematic(bool value) {
    // Setting the same value again must not stop the body or drop its pending forces.
    if (kinematic_ == value) return;
    kinematic_ = value;
    if (record_) {
        btRigidBody* b = record_->body.get();
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->clearForces();
        record_->pendingForce.setZero();
        record_->pendingTorque.setZero();
        record_->kinematicMoving = false;
        // The body jumps to wherever code put the object (a respawn moves it, then switches it).
        btTransform at = MakeTransform(transform().position(), transform().rotation()) * record_->comOffset;
        // Bullet's transform sits at the centre of mass: an unrotated object at (0, 2, 0) with
        // offset (0, -0.5, 0) puts the body at (0, 1.5, 0).
        b->setWorldTransform(at);
        b->setInterpolationWorldTransform(at);
        // Equal previous and current poses keep InterpolatedPose from sweeping the drawing across
        // the jump.
        record_->prevPos = record_->curPos = transform().position();
        record_->prevRot = record_->curRot = transform().rotation();
        record_->syncedVersion = transform().version();
    }
    Rebuild(this);
}

Vec3 Rigidbody::velocity() const {
    if (!record_ || kinematic_) return Vec3(0);
    return FromBt(record_->body->getLinearVelocity());
}
void Rigidbody::SetVelocity(const Vec3& v) {
    if (!record_ || kinematic_) return;
    record_->body->setLinearVelocity(ToBt(v));
    // Setting zero leaves a sleeping body asleep.
    if (glm::length(v) > 0) record_->body->activate();
}
Vec3 Rigidbody::angularVelocity() const {
    if (!record_ || kinematic_) return Vec3(0);
    return FromBt(record_->body->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!record_ || kinematic_) return;
    record_->body->setAngularVelocity(ToBt(w));
    if (glm::length(w) > 0) record_->body->activate();
}
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!record_ || kinematic_) return Vec3(0);
    const btRigidBody* b = record_->body.get();
    // Bullet wants the offset from the centre of mass in world axes: spin (0, 2, 0) at offset (1,
    // 0, 0) adds (0, 0, -2) to the linear velocity.
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!record_ || kinematic_) return;
    btRigidBody* b = record_->body.get();
    b->activate();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            record_->pendingForce += f;
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass makes it a force: 2 m/s^2 on 1200 kg adds 2400 N.
            record_->pendingForce += f * mass_;
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The linear factor keeps locked axes still; applyCentralImpulse applies it by itself,
            // a direct velocity write does not.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!record_ || kinematic_) return;
    btRigidBody* b = record_->body.get();
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    b->activate();
    switch (mode) {
        case ForceMode::Force:
            record_->pendingForce += f;
            // The lever arm turns the force into torque too: (0, 0, 10) at offset (2, 0, 0) gives
            // (0, -20, 0).
            record_->pendingTorque += rel.cross(f);
            break;
        case ForceMode::Acceleration:
            record_->pendingForce += f * mass_;
            record_->pendingTorque += rel.cross(f * mass_);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Mass cancels out of the linear change only; the spin gained still depends on the
            // body's inertia.
            b->applyImpulse(f * mass_, rel);
            break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!record_ || kinematic_) return;
    btRigidBody* b = record_->body.get();
    btVector3 t = ToBt(torque);
    b->activate();
    switch (mode) {
        case ForceMode::Force:
            record_->pendingTorque += t;
            break;
        case ForceMode::Acceleration:
            // Inverting the world inverse inertia gives the inertia itself, which turns an angular
            // acceleration into a torque.
            record_->pendingTorque += b->getInvInertiaTensorWorld().inverse() * t;
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
}

void Rigidbody::SetConstraints(int flags) {
    constraints_ = flags;
    Rebuild(this);
}
void Rigidbody::SetFreezeRotation(bool value) {
    // Clearing drops all three rotation bits, even one set singly through SetConstraints; position
    // bits survive. Flags 2 become 114 when frozen and 2 again when released.
    SetConstraints(value ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
    if (value && record_) record_->body->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    if (!record_) return;
    // The object's frame is taken before the offset is replaced, so the object stays put and only
    // the body's centre moves.
    btTransform frame = ObjectFrame(*record_);
    record_->comOffset = btTransform(btQuaternion::getIdentity(), ToBt(local));
    record_->body->setWorldTransform(frame * record_->comOffset);
    record_->body->setInterpolationWorldTransform(record_->body->getWorldTransform());
    Rebuild(this);
}

Vec3 Rigidbody::position() const {
    return record_ ? record_->curPos : transform().position();
}
Quat Rigidbody::rotation() const {
    return record_ ? record_->curRot : transform().rotation();
}
void Rigidbody::MovePosition(const Vec3& p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quat& q) {
    transform().SetRotation(q);
}

void Rigidbody::InterpolatedPose(float alpha, Vec3& position, Quat& rotation) const {
    if (!record_) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    // Clamping rules out extrapolation past either step: x from 2 to 4 at alpha 0.25 gives 2.5,
    // and alpha 1.5 gives 4.
    alpha = math::Clamp01(alpha);
    position = glm::mix(record_->prevPos, record_->curPos, alpha);
    rotation = glm::slerp(record_->prevRot, record_->curRot, alpha);
}

bool Rigidbody::IsSleeping() const {
    return record_ && !kinematic_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::WakeUp() {
    // The forced form wakes kinematic bodies as well, which a plain activate() skips.
    if (record_) record_->body->activate(true);
}

}  // namespace platform
