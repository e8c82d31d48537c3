#include "platform/physics/GroundPatch.h"

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {

namespace {
struct PieceCollect : btDbvt::ICollide {
    std::vector<const btDbvtNode*>* out;
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf); }
};

btDbvtVolume Padded(const btVector3& mn, const btVector3& mx, btScalar pad) {
    const btVector3 p(pad, pad, pad);
    return btDbvtVolume::FromMM(mn - p, mx + p);
}
}  // namespace

void GroundPatch::Walk(WorldImpl& w, const btDbvtVolume& padded) {
    world_ = &w;
    version_ = w.groundVersion;
    padded_ = padded;
    near_.clear();
    if (!w.ground.m_root) return;
    leaves_.clear();
    PieceCollect collect;
    collect.out = &leaves_;
    w.ground.collideTVNoStackAlloc(w.ground.m_root, padded, w.groundStack, collect);
    for (const btDbvtNode* leaf : leaves_)
        near_.push_back({static_cast<const btCollisionObject*>(leaf->data), leaf->volume});
}

void GroundPatch::Select(WorldImpl& w, const btVector3& mn, const btVector3& mx, btScalar pad) {
    const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
    if (world_ != &w || version_ != w.groundVersion || !padded_.Contain(box)) Walk(w, Padded(mn, mx, pad));
    picked_.clear();
    for (const Piece& p : near_) {
        // The tree's walk reports a leaf whenever its own bounds meet the box (every node above it
        // holds them), so this test alone picks what the walk would.
        if (!Intersect(p.bounds, box)) continue;
        const btCollisionShape* shape = p.object->getCollisionShape();
        Picked k{p.object, btVector3(0, 0, 0), false};
        k.box = shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
        if (k.box) k.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        picked_.push_back(k);
    }
}

void GroundPatch::Cast(const btVector3& from, const btVector3& to,
                       btCollisionWorld::ClosestRayResultCallback& cb) const {
    for (const Picked& k : picked_) {
        if (!k.box) {
            RayTestObject(from, to, k.object, cb);
            continue;
        }
        btScalar f;
        btVector3 n;
        if (!RayBox(k.object->getWorldTransform(), k.half, from, to, f, n) || f >= cb.m_closestHitFraction)
            continue;
        // What the closest-hit callback keeps for a hit with its normal in world space.
        cb.m_closestHitFraction = f;
        cb.m_collisionObject = k.object;
        cb.m_hitNormalWorld = n;
        cb.m_hitPointWorld.setInterpolate3(cb.m_rayFromWorld, cb.m_rayToWorld, f);
    }
}

}  // namespace platform::physics_detail
