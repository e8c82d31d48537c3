#include "platform/physics/ImpulseSolver.h"

namespace platform::physics_detail {

btScalar ImpulseSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                   btPersistentManifold** manifolds, int numManifolds,
                                   btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                   btDispatcher* dispatcher) {
    bool empty = numConstraints == 0;
    for (int i = 0; i < numManifolds && empty; ++i) empty = manifolds[i]->getNumContacts() == 0;
    if (!empty)
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                               constraints, numConstraints, info, debugDrawer,
                                                               dispatcher);
    // What the full pass does with no rows: bodies (and the kinematic ones the manifolds name) get
    // their solver bodies, and the write-back adds the forces' impulses to their velocities.
    m_fixedBodyId = -1;
    convertBodies(bodies, numBodies, info);
    convertContacts(manifolds, numManifolds, info);
    solveGroupCacheFriendlyFinish(bodies, numBodies, info);
    return 0;
}

}  // namespace platform::physics_detail
