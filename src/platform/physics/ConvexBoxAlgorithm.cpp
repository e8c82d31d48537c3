#include "platform/physics/ConvexBoxAlgorithm.h"

#include <new>

namespace platform::physics_detail {

namespace {
bool Apart(const btVector3& mn, const btVector3& mx, const btVector3& lo, const btVector3& hi) {
    return mn.x() > hi.x() || mn.y() > hi.y() || mn.z() > hi.z() || mx.x() < lo.x() || mx.y() < lo.y() ||
           mx.z() < lo.z();
}
}  // namespace

bool HullBoxApart(const btConvexHullShape& hull, const btTransform& hullFrame, const btBoxShape& box,
                  const btTransform& boxFrame, btScalar reach) {
    const btVector3 pad(reach, reach, reach);
    btVector3 mn, mx;
    // The hull's bounds (margin included) in the box's frame, against the box grown by the reach.
    hull.getAabb(boxFrame.inverseTimes(hullFrame), mn, mx);
    const btVector3 half = box.getHalfExtentsWithMargin();
    if (Apart(mn, mx, -half - pad, half + pad)) return true;
    // The box's bounds in the hull's frame, against the hull's own bounds grown by the reach.
    box.getAabb(hullFrame.inverseTimes(boxFrame), mn, mx);
    btVector3 lo, hi;
    hull.getAabb(btTransform::getIdentity(), lo, hi);
    return Apart(mn, mx, lo - pad, hi + pad);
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
