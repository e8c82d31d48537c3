#pragma once
#include "platform/Math.h"
#include "platform/Transform.h"

// A transform's world position, worked out again only once it or an ancestor changed: each transform's
// version moves with every change of its own, so the versions up the chain tell a still gate from one
// that moved. Chains deeper than a few levels are worked out every time.
class CachedPosition {
public:
    platform::Vec3 Of(const platform::Transform& t);

private:
    static constexpr int kDepth = 6;
    const platform::Transform* chain_[kDepth] = {};
    unsigned versions_[kDepth] = {};
    int depth_ = -1;  // levels held, -1 while nothing is
    platform::Vec3 position_{0, 0, 0};
};
