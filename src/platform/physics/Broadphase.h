#pragma once
// Bullet's tree broadphase, skipping the walks of its tree of resting proxies that can find nothing.
// Included only by platform .cpp files.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <vector>

namespace platform::physics_detail {

// A proxy that moves past its padded bounds is looked up at once in both of Bullet's trees: the one of
// proxies that moved lately, and the one of those at rest, which holds a course's hundreds of pieces.
// The car does so nearly every substep, and it rides on its wheels' rays, clear of the pieces' bounds
// but inside the bounds of the tree's inner nodes around them: the walk of the resting tree visits a
// dozen nodes to find no pair. Here the resting leaves near the proxy are kept, and when none of them
// meets where its new bounds can be, that walk is left out; otherwise Bullet's own walk runs, so pairs
// are found, and added, in the same order.
class Broadphase : public btDbvtBroadphase {
public:
    Broadphase() {  // room for what a substep gathers
        for (Region& r : regions_) r.leaves.reserve(kRegionLeaves + 16);
        stack_.reserve(64);
    }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    // Whether any resting leaf may meet bounds that lie within `reach`.
    bool RestingNear(const btDbvtVolume& reach);

    // A few boxes, each padded around a proxy once looked at, with the bounds of the resting tree's
    // leaves that meet it; a look whose bounds lie inside one needs no walk. Leaves that come to the
    // tree are added; leaves that leave it stay listed, which can only send a look to Bullet's walk.
    static constexpr int kRegions = 4;
    static constexpr size_t kRegionLeaves = 48;
    struct Region {
        btDbvtVolume box;
        std::vector<btDbvtVolume> leaves;
        bool live = false;
    };
    std::array<Region, kRegions> regions_;
    int regionsUsed_ = 0, nextRegion_ = 0;
    btAlignedObjectArray<const btDbvtNode*> stack_;  // the walk's, kept between walks
};

}  // namespace platform::physics_detail
