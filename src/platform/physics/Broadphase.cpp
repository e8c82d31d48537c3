#include "platform/physics/Broadphase.h"

#include <algorithm>

namespace platform::physics_detail {

namespace {
// How far past a proxy's bounds the resting leaves near it are gathered, in metres.
constexpr btScalar kNearPad = 3;

struct GatherVolumes : btDbvt::ICollide {
    std::vector<btDbvtVolume>* out;
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf->volume); }
};
}  // namespace

bool Broadphase::RestingNear(const btDbvtVolume& reach) {
    btDbvt& resting = m_sets[1];
    if (!resting.m_root) return false;
    Region* region = nullptr;
    for (int i = 0; i < regionsUsed_ && !region; ++i)
        if (regions_[i].live && regions_[i].box.Contain(reach)) region = &regions_[i];
    if (!region) {
        // A new region takes the place of the oldest.
        region = &regions_[nextRegion_];
        nextRegion_ = (nextRegion_ + 1) % kRegions;
        regionsUsed_ = std::max(regionsUsed_, nextRegion_ == 0 ? kRegions : nextRegion_);
        const btVector3 pad(kNearPad, kNearPad, kNearPad);
        region->box = btDbvtVolume::FromMM(reach.Mins() - pad, reach.Maxs() + pad);
        region->leaves.clear();
        region->live = true;
        GatherVolumes gather;
        gather.out = &region->leaves;
        resting.collideTVNoStackAlloc(resting.m_root, region->box, stack_, gather);
    }
    return std::any_of(region->leaves.begin(), region->leaves.end(),
                       [&reach](const btDbvtVolume& v) { return Intersect(v, reach); });
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage == STAGECOUNT) {
        // A resting proxy moves to the other tree (its bounds, still listed, only make the look warier).
        btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Where the proxy's leaf can be after the move: its bounds, grown by Bullet's margin and by the
    // push ahead it gives a moving proxy (a share of its old size), with room to spare.
    const btVector3 oldSize = proxy->m_aabbMax - proxy->m_aabbMin;
    const btScalar ahead =
        std::max({oldSize.x(), oldSize.y(), oldSize.z(), btScalar(0)}) * std::max(m_prediction, btScalar(0));
    const btScalar grow = gDbvtMargin * 2 + ahead + btScalar(0.01);
    const btVector3 g(grow, grow, grow);
    const btDbvtVolume reach = btDbvtVolume::FromMM(aabbMin - g, aabbMax + g);
    if (m_deferedcollide || RestingNear(reach)) {
        btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // No resting leaf meets where the new leaf can be: Bullet's walk of that tree would pair nothing.
    // It is hidden for the call, which reads the tree for nothing else while the proxy is not in it.
    btDbvtNode* root = m_sets[1].m_root;
    m_sets[1].m_root = nullptr;
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
    m_sets[1].m_root = root;
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The proxies that have not moved for a while go to the resting tree in this pass, each with its
    // last bounds as its leaf's: those near the kept box join the kept leaves.
    for (const btDbvtProxy* p = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; p; p = p->links[1]) {
        const btDbvtVolume v = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        for (int i = 0; i < regionsUsed_; ++i) {
            Region& r = regions_[i];
            if (!r.live || !Intersect(v, r.box)) continue;
            // A body that rests and wakes by turns comes back with the same bounds: listed once. A
            // region whose list has grown long is gathered again when next looked at.
            const auto same = [&v](const btDbvtVolume& u) { return !NotEqual(u, v); };
            if (std::none_of(r.leaves.begin(), r.leaves.end(), same)) r.leaves.push_back(v);
            r.live = r.leaves.size() < kRegionLeaves;
        }
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void Broadphase::resetPool(btDispatcher* dispatcher) {
    regionsUsed_ = nextRegion_ = 0;
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace platform::physics_detail
