#pragma once
// Bullet's sequential impulse solver with a short way through a batch that has nothing to solve.
// Included only by platform .cpp files.
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

// A car flying over a course has no contact points and no joints most substeps, yet the solver would
// still lay out its rows and run every iteration over nothing. With no contact point in any manifold
// and no constraint, the batch only takes each body's forces into its velocity: that is done by the
// base class's own body conversion and write-back, so the result is the same to the bit.
class ImpulseSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
};

}  // namespace platform::physics_detail
