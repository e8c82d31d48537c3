#pragma once
// Bullet's integration of free bodies, done here with the same formulas in the same order (so the bits
// stay), inline and without the work its three passes over a body repeat each substep: the damping
// factors (two powf calls) are kept while the damping and the substep stay, and the world transform's
// rotation, taken once before the motion is predicted, serves the gyroscopic term and the integration
// too while the transform is unchanged. Included only by platform .cpp files.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace platform::physics_detail {

class BodyIntegrator {
public:
    // Bullet's predictUnconstraintMotion: each dynamic body's velocities damped, and where they take it
    // unhindered this substep into its interpolation transform.
    void Predict(btAlignedObjectArray<btRigidBody*>& bodies, btScalar h);
    // Bullet's integration of one body's transform by its velocities after the solver, for a body that
    // needs no swept-collision clamp. False, with nothing changed, when `continuous` and the body moves
    // past its swept-collision threshold: Bullet's own pass is for that one.
    bool Integrate(btRigidBody& body, btScalar h, bool continuous);
    // What a sequential impulse solver makes of a body with no contact or joint: its forces and the
    // gyroscopic terms it asks for taken into its velocities.
    void TakeForces(btRigidBody& body, const btContactSolverInfo& info);

    // Bullet's btRigidBody::computeGyroscopicImpulseImplicit_Body for a body whose world rotation as a
    // quaternion is `q`.
    static btVector3 GyroscopicImpulseBody(const btRigidBody& body, const btQuaternion& q, btScalar h);
    // btTransformUtil::integrateTransform, given the current transform's rotation `orn0`.
    static void Advance(const btTransform& from, const btQuaternion& orn0, const btVector3& linvel,
                        const btVector3& angvel, btScalar h, btTransform& to);

private:
    struct Kept {
        const btRigidBody* body = nullptr;
        btTransform from = btTransform::getIdentity();  // the world transform the rotation is of
        btQuaternion rotation = btQuaternion::getIdentity();
        // The damping factors, for the substep and the bases (one minus the damping) they were raised for.
        btScalar step = 0, linBase = 0, angBase = 0, lin = 1, ang = 1;
        bool damped = false, rotated = false;
    };
    // The body's record, made or taken over as the body comes to its place in the world's object array.
    Kept& Take(const btRigidBody& body);
    btQuaternion Rotation(const btRigidBody& body) const;
    // Bullet's proceedToTransform for a dynamic body.
    static void Proceed(btRigidBody& body, const btTransform& to);
    void Damp(Kept& k, btRigidBody& body, btScalar h);

    std::vector<Kept> kept_;  // by the body's place in the world's object array
};

}  // namespace platform::physics_detail
