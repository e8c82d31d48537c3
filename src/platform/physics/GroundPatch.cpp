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
    // A piece's shape stays while the tree is unchanged: a new shape is a new leaf.
    for (const btDbvtNode* leaf : leaves_) {
        const auto* object = static_cast<const btCollisionObject*>(leaf->data);
        const btCollisionShape* shape = object->getCollisionShape();
        Piece p{object, leaf->volume, btVector3(0, 0, 0), shape->getShapeType() == BOX_SHAPE_PROXYTYPE};
        if (p.box) p.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        near_.push_back(p);
    }
}

void GroundPatch::Select(WorldImpl& w, const btVector3& mn, const btVector3& mx, btScalar pad) {
    const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
    if (world_ != &w || version_ != w.groundVersion || !padded_.Contain(box)) Walk(w, Padded(mn, mx, pad));
    picked_.clear();
    // The tree's walk reports a leaf whenever its own bounds meet the box (every node above it holds
    // them), so this test alone picks what the walk would.
    for (const Piece& p : near_)
        if (Intersect(p.bounds, box)) picked_.push_back(&p);
}

void GroundPatch::CastOther(const btVector3& from, const btVector3& to, const Piece& p, Hit& hit) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_closestHitFraction = hit.fraction;
    RayTestObject(from, to, p.object, cb);
    if (!cb.hasHit()) return;
    hit.fraction = cb.m_closestHitFraction;
    hit.object = cb.m_collisionObject;
    hit.normal = cb.m_hitNormalWorld;
    hit.point = cb.m_hitPointWorld;
}

void GroundPatch::Cast(const btVector3& from, const btVector3& to, Hit& hit) const {
    for (const Piece* p : picked_) {
        if (!p->box) {
            CastOther(from, to, *p, hit);
            continue;
        }
        btScalar f;
        btVector3 n;
        if (!RayBox(p->object->getWorldTransform(), p->half, from, to, f, n) || f >= hit.fraction) continue;
        // What the closest-hit callback keeps for a hit with its normal in world space.
        hit.fraction = f;
        hit.object = p->object;
        hit.normal = n;
        hit.point.setInterpolate3(from, to, f);
    }
}

}  // namespace platform::physics_detail
