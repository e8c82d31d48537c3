#include "missions/CachedPosition.h"

using namespace platform;

Vec3 CachedPosition::Of(const Transform& t) {
    const Transform* p = &t;
    int i = 0;
    for (; i < depth_ && p == chain_[i] && p->version() == versions_[i]; ++i) p = p->parent();
    if (i == depth_ && !p) return position_;  // every level as it was, up to the root
    // Worked out afresh, and the chain kept when it is short enough.
    depth_ = -1;
    p = &t;
    for (i = 0; p && i < kDepth; ++i, p = p->parent()) {
        chain_[i] = p;
        versions_[i] = p->version();
    }
    if (!p) depth_ = i;
    position_ = t.position();
    return position_;
}
