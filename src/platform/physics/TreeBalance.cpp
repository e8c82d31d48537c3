#include "platform/physics/TreeBalance.h"

namespace platform::physics_detail {

namespace {
// Groups up to this size are paired bottom up; larger ones are halved first (btDbvt's default).
constexpr int kBottomUpLimit = 128;

// The cost btDbvt gives a merged box: its volume plus its edges, in its order of sums.
btScalar Cost(const btDbvtVolume& a, const btDbvtVolume& b) {
    btDbvtVolume m;
    Merge(a, b, m);
    const btVector3 e = m.Lengths();
    return e.x() * e.y() * e.z() + e.x() + e.y() + e.z();
}

bool LeftOf(const btDbvtNode* n, const btVector3& org, const btVector3& axis) {
    return btDot(axis, n->volume.Center() - org) <= 0;
}

// Moves the leaves left of the plane through `org` across `axis` to the front, swapping the first one
// out of place from the front with the last one out of place from the back; returns how many are left.
int Partition(btDbvtNode** leaves, int count, const btVector3& org, const btVector3& axis) {
    int lo = 0, hi = count;
    while (true) {
        while (lo != hi && LeftOf(leaves[lo], org, axis)) ++lo;
        if (lo == hi) return lo;
        while (lo != hi && !LeftOf(leaves[hi - 1], org, axis)) --hi;
        if (lo == hi) return lo;
        std::swap(leaves[lo++], leaves[--hi]);
    }
}
}  // namespace

void TreeBalance::Rebuild(btDbvt& tree) {
    if (!tree.m_root) return;
    leaves_.clear();
    inner_.clear();
    Fetch(tree.m_root);
    tree.m_root = TopDown(leaves_.data(), static_cast<int>(leaves_.size()));
    tree.m_root->parent = nullptr;
}

void TreeBalance::Fetch(btDbvtNode* root) {
    // Leaves in the order of a walk that takes the first child first; inner nodes kept for reuse.
    pending_.clear();
    btDbvtNode* n = root;
    while (true) {
        if (n->isinternal()) {
            inner_.push_back(n);
            pending_.push_back(n->childs[1]);
            n = n->childs[0];
            continue;
        }
        leaves_.push_back(n);
        if (pending_.empty()) return;
        n = pending_.back();
        pending_.pop_back();
    }
}

btDbvtNode* TreeBalance::TakeInner() {
    btDbvtNode* n = inner_.back();
    inner_.pop_back();
    return n;
}

btDbvtNode* TreeBalance::TopDown(btDbvtNode** leaves, int count) {
    if (count <= 1) return leaves[0];
    if (count <= kBottomUpLimit) {
        BottomUp(leaves, count);
        return leaves[0];
    }
    static const btVector3 axes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    btDbvtVolume all = leaves[0]->volume;
    for (int i = 1; i < count; ++i) Merge(all, leaves[i]->volume, all);
    const btVector3 org = all.Center();
    // The axis that halves the centres most evenly, of those that split them at all.
    int sides[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < count; ++i) {
        const btVector3 x = leaves[i]->volume.Center() - org;
        for (int a = 0; a < 3; ++a) ++sides[a][btDot(x, axes[a]) > 0 ? 1 : 0];
    }
    int axis = -1, evenness = count;
    for (int a = 0; a < 3; ++a) {
        if (sides[a][0] == 0 || sides[a][1] == 0) continue;
        const int d = sides[a][0] > sides[a][1] ? sides[a][0] - sides[a][1] : sides[a][1] - sides[a][0];
        if (d < evenness) axis = a, evenness = d;
    }
    int left = axis >= 0 ? Partition(leaves, count, org, axes[axis]) : count / 2 + 1;
    // Centres that are not numbers are counted on the left but kept on the right: a side left empty
    // would be halved again forever.
    if (left == 0 || left == count) left = count / 2 + 1;
    btDbvtNode* node = TakeInner();
    node->volume = all;
    node->childs[0] = TopDown(leaves, left);
    node->childs[1] = TopDown(leaves + left, count - left);
    node->childs[0]->parent = node;
    node->childs[1]->parent = node;
    return node;
}

void TreeBalance::FindBest(btDbvtNode** leaves, int count, int row) {
    Best b{SIMD_INFINITY, -1};
    const btDbvtVolume& v = leaves[row]->volume;
    for (int j = row + 1; j < count; ++j) {
        const btScalar c = Cost(v, leaves[j]->volume);
        if (c < b.size) b = {c, j};
    }
    best_[row] = b;
}

void TreeBalance::BottomUp(btDbvtNode** leaves, int count) {
    // Each round merges the first pair, in the order (i, j) with i < j, of the smallest cost. best_[i]
    // holds row i's first cheapest partner j > i; a merge changes only the rows that looked at the two
    // places it rewrote or the place it emptied, and the other rows only gain the two rewritten entries.
    best_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) FindBest(leaves, count, i);
    while (count > 1) {
        int a = -1;
        btScalar lowest = SIMD_INFINITY;
        for (int i = 0; i < count; ++i)
            if (best_[i].partner >= 0 && best_[i].size < lowest) lowest = best_[i].size, a = i;
        // Bounds too large to cost anything finite have no cheapest pair: the first two are merged.
        const int b = a >= 0 ? best_[a].partner : 1;
        if (a < 0) a = 0;
        btDbvtNode* p = TakeInner();
        Merge(leaves[a]->volume, leaves[b]->volume, p->volume);
        p->parent = nullptr;
        p->childs[0] = leaves[a];
        p->childs[1] = leaves[b];
        leaves[a]->parent = p;
        leaves[b]->parent = p;
        const int last = count - 1;
        leaves[a] = p;
        leaves[b] = leaves[last];
        --count;
        for (int i = 0; i < count; ++i) {
            Best& r = best_[i];
            if (i == a || i == b || r.partner == a || r.partner == b || r.partner == last) {
                FindBest(leaves, count, i);
                continue;
            }
            // Only entries a and b of this row changed: the cheaper wins, the earlier on a tie.
            for (const int j : {a, b}) {
                if (j <= i || j >= count) continue;
                const btScalar c = Cost(leaves[i]->volume, leaves[j]->volume);
                if (c < r.size || (c == r.size && j < r.partner)) r = {c, j};
            }
        }
    }
}

}  // namespace platform::physics_detail
