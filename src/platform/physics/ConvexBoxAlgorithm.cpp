#include "platform/physics/ConvexBoxAlgorithm.h"

#include <new>

namespace platform::physics_detail {

bool HullBoxApart(const btConvexHullShape& hull, const btTransform& hullFrame, const btBoxShape& box,
                  const btTransform& boxFrame, btScalar reach) {
    // The hull's bounds in its own frame (margin included), as a centre and half extents.
    btVector3 lo, hi;
    hull.getNonvirtualAabb(btTransform::getIdentity(), lo, hi, 0);
    const btVector3 centre = (lo + hi) * btScalar(0.5), extent = (hi - lo) * btScalar(0.5);
    const btVector3 half = box.getHalfExtentsWithMargin();
    // The hull in the box's frame: its turn, and where the centre of its bounds lies.
    const btTransform inBox = boxFrame.inverseTimes(hullFrame);
    const btMatrix3x3& turn = inBox.getBasis();
    const btMatrix3x3 spread = turn.absolute();
    const btVector3 at = inBox * centre;
    // Along the box's axes: the hull's bounds turned into the box's frame against the box.
    for (int k = 0; k < 3; ++k)
        if (btFabs(at[k]) > half[k] + spread[k].dot(extent) + reach) return true;
    // Along the hull's axes: the box turned into the hull's frame against the hull's bounds.
    const btVector3 away = at * turn;
    const btVector3 boxSpread = half * spread;
    for (int k = 0; k < 3; ++k)
        if (btFabs(away[k]) > extent[k] + boxSpread[k] + reach) return true;
    return false;
}

void ConvexBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                          btManifoldResult* result) {
    const btPersistentManifold* manifold = getManifold();
    if (manifold && manifold->getNumContacts() == 0) {
        const bool hullFirst = body0->getCollisionShape()->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* hull = hullFirst ? body0 : body1;
        const btCollisionObjectWrapper* box = hullFirst ? body1 : body0;
        // The threshold a point is kept within, and 5 mm more: the closest points found are never
        // nearer than the shapes are, short of rounding far below that, so a pair this far apart
        // cannot yield one.
        const btScalar reach = manifold->getContactBreakingThreshold() + btScalar(0.005) +
                               result->m_closestPointDistanceThreshold;
        if (HullBoxApart(*static_cast<const btConvexHullShape*>(hull->getCollisionShape()),
                         hull->getWorldTransform(), *static_cast<const btBoxShape*>(box->getCollisionShape()),
                         box->getWorldTransform(), reach))
            return;
    }
    btConvexConvexAlgorithm::processCollision(body0, body1, info, result);
}

btCollisionAlgorithm* ConvexBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher's pool is sized for the stock algorithm, which this one matches in size.
    static_assert(sizeof(ConvexBoxAlgorithm) == sizeof(btConvexConvexAlgorithm));
    // Perturbed contacts may land up to a threshold away from where the shapes are: left to Bullet.
    if (stock_.m_numPerturbationIterations) return stock_.CreateCollisionAlgorithm(ci, body0, body1);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexBoxAlgorithm));
    return new (mem)
        ConvexBoxAlgorithm(ci.m_manifold, ci, body0, body1, stock_.m_pdSolver,
                           stock_.m_numPerturbationIterations, stock_.m_minimumPointsPerturbationThreshold);
}

}  // namespace platform::physics_detail
