#pragma once
// Bullet's convex-versus-convex narrow phase for a convex hull against a box, with a short way out for
// a pair whose bounds overlap but whose shapes are plainly apart. Included only by platform .cpp files.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace platform::physics_detail {

// A car's hull flying over a course overlaps the broadphase bounds of a tilted piece long before it
// can touch it, and each such substep costs a full closest-points search that finds nothing. When the
// pair's manifold is already made and holds no point, and the hull's and the box's bounds, each taken
// in the other's frame, are apart by more than twice the contact threshold, that search could add no
// point and the manifold's refresh has nothing to drop: the substep leaves everything as it was.
class ConvexBoxAlgorithm : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    // Makes this algorithm with the settings of the stock one it stands in for.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btConvexConvexAlgorithm::CreateFunc& stock) : stock_(stock) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btConvexConvexAlgorithm::CreateFunc& stock_;
    };
};

// Whether a convex hull and a box are apart by more than `reach` along one of the box's axes or one of
// the hull's own: each shape's bounds are taken in the other's frame, so the test only ever errs
// towards "maybe touching".
bool HullBoxApart(const btConvexHullShape& hull, const btTransform& hullFrame, const btBoxShape& box,
                  const btTransform& boxFrame, btScalar reach);

}  // namespace platform::physics_detail
