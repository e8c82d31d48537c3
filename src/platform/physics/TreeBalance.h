#pragma once
// Rebuilding a bounds tree balanced. Included only by platform .cpp files.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

namespace platform::physics_detail {

// Rebuilds `tree` into the very tree btDbvt::optimizeTopDown(128) makes of it: the same shape, the same
// child order and the same bounds on every node, so a walk of it meets the leaves in the same order.
// Bullet's rebuild pairs up the leaves of each group of at most 128 by trying every pair again after
// each merge (cubic in the group's size); this one keeps each leaf's best partner and looks again only
// where a merge changed it. The leaves stay the same nodes, and the inner nodes are used again, so
// nothing is allocated once `scratch` has grown to the tree's size.
class TreeBalance {
public:
    void Rebuild(btDbvt& tree);

private:
    struct Best {
        btScalar size;
        int partner;  // -1 while none was found
    };
    btDbvtNode* TopDown(btDbvtNode** leaves, int count);
    void BottomUp(btDbvtNode** leaves, int count);
    void Fetch(btDbvtNode* node);
    btDbvtNode* TakeInner();
    void FindBest(btDbvtNode** leaves, int count, int row);

    std::vector<btDbvtNode*> leaves_, inner_, pending_;
    std::vector<Best> best_;
};

}  // namespace platform::physics_detail
