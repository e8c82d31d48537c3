// The wheels' ground tree: static scenery and kinematic platforms, apart from the broadphase.
#include "platform/physics/BulletDetail.h"

#include <algorithm>

namespace platform::physics_detail {

namespace {
btDbvtVolume BoundsOf(btCollisionObject* o) {
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    // Held to a finite box: a ground plane reports bounds of 1e18 a side, whose volume overflows to
    // infinity and leaves the tree's rebuild with no pair to merge. Bounds that are not numbers at all
    // (a body thrown to infinity) shrink to a point no ray meets.
    const btScalar limit = 2e6f;
    for (int i = 0; i < 3; ++i) {
        if (!(mn[i] <= mx[i])) mn[i] = mx[i] = limit;
        mn[i] = std::clamp(mn[i], -limit, limit);
        mx[i] = std::clamp(mx[i], -limit, limit);
    }
    return btDbvtVolume::FromMM(mn, mx);
}

struct GroundRay : btDbvt::ICollide {
    btTransform from, to;
    btCollisionWorld::RayResultCallback* cb;
    void Process(const btDbvtNode* leaf) override {
        auto* o = static_cast<btCollisionObject*>(leaf->data);
        btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), *cb);
    }
};
}  // namespace

void GroundInsert(WorldImpl& w, btDbvtNode*& leaf, btCollisionObject* o) {
    if (leaf) GroundRemove(w, leaf);
    leaf = w.ground.insert(BoundsOf(o), o);
    w.groundGrown = true;
}

void GroundUpdate(WorldImpl& w, btDbvtNode* leaf, btCollisionObject* o) {
    if (!leaf) return;
    // A platform's leaf is re-placed only once it leaves its slightly larger bounds, not every substep;
    // a ray still tests the object's own shape, so looser bounds change no hit.
    btDbvtVolume bounds = BoundsOf(o);
    w.ground.update(leaf, bounds, btScalar(0.25));
}

void GroundRebalance(WorldImpl& w) {
    // Leaves inserted one by one make a lopsided tree (a course's pieces come in a row, so it grows as
    // a chain nearly as deep as it has leaves); rebuilt top down once the scenery is in, a ray walks a
    // few levels. The leaves stay the same nodes.
    if (!w.groundGrown) return;
    w.groundGrown = false;
    w.ground.optimizeTopDown();
}

void GroundRemove(WorldImpl& w, btDbvtNode*& leaf) {
    if (!leaf) return;
    w.ground.remove(leaf);
    leaf = nullptr;
}

void GroundRayTest(WorldImpl& w, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& cb) {
    if (!w.ground.m_root) return;
    GroundRay ray;
    ray.from.setIdentity();
    ray.from.setOrigin(from);
    ray.to.setIdentity();
    ray.to.setOrigin(to);
    ray.cb = &cb;
    // As the broadphase's own ray walk does it, on a kept stack.
    btVector3 dir = (to - from).normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < 0;
    }
    const btScalar lambdaMax = dir.dot(to - from);
    w.ground.rayTestInternal(w.ground.m_root, from, to, inverse, signs, lambdaMax, btVector3(0, 0, 0),
                             btVector3(0, 0, 0), w.groundStack, ray);
}

}  // namespace platform::physics_detail
