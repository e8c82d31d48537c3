// The engine's rebuild of a bounds tree beside btDbvt's own top-down rebuild: the same tree, node for
// node, whatever the leaves (course pieces on a grid with many equal costs, random boxes, more leaves
// than one bottom-up group), and again after a leaf is added to a rebuilt tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/TreeBalance.h"

namespace {
using platform::physics_detail::TreeBalance;

struct Box {
    btVector3 mn, mx;
};

void Fill(btDbvt& tree, const std::vector<Box>& boxes, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        tree.insert(btDbvtVolume::FromMM(boxes[i].mn, boxes[i].mx), reinterpret_cast<void*>(i + 1));
}

bool SameBits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(btScalar)) != 0) return false;
    return true;
}

// The first difference between two trees, or "" when they match in shape, order, bounds and parents.
std::string Diff(const btDbvtNode* a, const btDbvtNode* b, const std::string& path = "root") {
    if (a->isleaf() != b->isleaf()) return path + ": leaf against inner node";
    if (!SameBits(a->volume.Mins(), b->volume.Mins()) || !SameBits(a->volume.Maxs(), b->volume.Maxs()))
        return path + ": bounds differ";
    if (a->isleaf()) return a->data == b->data ? "" : path + ": different leaves";
    for (int c = 0; c < 2; ++c) {
        if (a->childs[c]->parent != a || b->childs[c]->parent != b) return path + ": parent link broken";
        std::string d = Diff(a->childs[c], b->childs[c], path + "/" + std::to_string(c));
        if (!d.empty()) return d;
    }
    return "";
}

std::vector<Box> Grid(int nx, int nz, btScalar step) {
    std::vector<Box> out;
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            // Road pieces side by side at one height, their margins overlapping, a wall every fifth.
            const btVector3 c(x * step, 0, z * step);
            const btVector3 h(step * 0.5f + 0.04f, (x + z) % 5 == 0 ? 2.0f : 0.3f, step * 0.5f + 0.04f);
            out.push_back({c - h, c + h});
        }
    return out;
}

std::vector<Box> Random(int n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-300, 300), size(0.1f, 12);
    std::vector<Box> out;
    for (int i = 0; i < n; ++i) {
        const btVector3 c(at(rng), at(rng) * 0.05f, at(rng));
        const btVector3 h(size(rng), size(rng) * 0.2f, size(rng));
        out.push_back({c - h, c + h});
    }
    return out;
}

TEST(TreeBalanceTest, RebuildsTheTreeBulletsTopDownRebuildMakes) {
    std::vector<Box> sameBox(40, Box{btVector3(-1, -1, -1), btVector3(1, 1, 1)});
    std::vector<Box> onePlane = Grid(1, 300, 4);  // every centre on the split plane of two axes
    const struct {
        const char* name;
        std::vector<Box> boxes;
    } cases[] = {
        {"one leaf", Random(1, 1)},
        {"two leaves", Random(2, 2)},
        {"one group", Random(128, 3)},
        {"just past one group", Random(129, 4)},
        {"a course of random pieces", Random(700, 5)},
        {"a grid of equal pieces", Grid(12, 10, 4)},
        {"a large grid", Grid(30, 25, 4)},
        {"one box many times", sameBox},
        {"a row", onePlane},
    };
    TreeBalance balance;
    btDbvt empty;
    balance.Rebuild(empty);
    EXPECT_EQ(empty.m_root, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t n = c.boxes.size();
        btDbvt theirs, ours;
        // Laid one by one, rebuilt, then one more piece laid and rebuilt again (as mid-course).
        const size_t first = n > 1 ? n - 1 : n;
        Fill(theirs, c.boxes, 0, first);
        Fill(ours, c.boxes, 0, first);
        theirs.optimizeTopDown();
        balance.Rebuild(ours);
        ASSERT_EQ(Diff(theirs.m_root, ours.m_root), "");
        Fill(theirs, c.boxes, first, n);
        Fill(ours, c.boxes, first, n);
        theirs.optimizeTopDown();
        balance.Rebuild(ours);
        ASSERT_EQ(Diff(theirs.m_root, ours.m_root), "");
        EXPECT_EQ(ours.m_root->parent, nullptr);
        EXPECT_EQ(ours.m_leaves, static_cast<int>(n));
    }
}

// Bounds that are not numbers (a body thrown to infinity) leave the halving with an empty side: the
// rebuild still ends, with every leaf in the tree.
TEST(TreeBalanceTest, BoundsThatAreNotNumbersStillGiveATreeOfEveryLeaf) {
    std::vector<Box> boxes = Random(200, 6);
    for (int i = 0; i < 200; i += 3) boxes[i].mn.setX(std::nanf(""));
    btDbvt tree;
    Fill(tree, boxes, 0, boxes.size());
    TreeBalance().Rebuild(tree);
    struct Count : btDbvt::ICollide {
        int leaves = 0;
        void Process(const btDbvtNode*) override { ++leaves; }
    } count;
    btDbvt::enumLeaves(tree.m_root, count);
    EXPECT_EQ(count.leaves, 200);
}

}  // namespace
