// The wheels' ground tree: static scenery and kinematic platforms, apart from the broadphase.
#include "platform/physics/BulletDetail.h"

#include <algorithm>
#include <atomic>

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

// Every change of any world's ground tree takes a number never used before, so a car's kept pieces
// (GroundPatch) can never match a tree they were not gathered from.
std::atomic<uint64_t> groundChanges{0};
void Changed(WorldImpl& w) {
    w.groundVersion = ++groundChanges;
}

}  // namespace

void GroundInsert(WorldImpl& w, btDbvtNode*& leaf, btCollisionObject* o) {
    if (leaf) GroundRemove(w, leaf);
    leaf = w.ground.insert(BoundsOf(o), o);
    w.groundGrown = true;
    Changed(w);
}

void GroundUpdate(WorldImpl& w, btDbvtNode* leaf, btCollisionObject* o) {
    if (!leaf) return;
    // A platform's leaf is re-placed only once it leaves its slightly larger bounds, not every substep;
    // a ray still tests the object's own shape, so looser bounds change no hit.
    btDbvtVolume bounds = BoundsOf(o);
    if (w.ground.update(leaf, bounds, btScalar(0.25))) Changed(w);
}

void GroundRebalance(WorldImpl& w) {
    // Leaves inserted one by one make a lopsided tree (a course's pieces come in a row, so it grows as
    // a chain nearly as deep as it has leaves); rebuilt top down once the scenery is in, a ray walks a
    // few levels. The leaves stay the same nodes.
    if (!w.groundGrown) return;
    w.groundGrown = false;
    w.balance.Rebuild(w.ground);
    Changed(w);
}

void GroundRemove(WorldImpl& w, btDbvtNode*& leaf) {
    if (!leaf) return;
    w.ground.remove(leaf);
    leaf = nullptr;
    Changed(w);
}

}  // namespace platform::physics_detail
