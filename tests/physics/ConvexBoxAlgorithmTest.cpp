// The test that lets a hull-box pair skip its closest-points search: it may only call a pair apart
// when Bullet's own search finds the shapes farther apart than the reach.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <random>

#include "platform/physics/ConvexBoxAlgorithm.h"

namespace {
using platform::physics_detail::HullBoxApart;

btScalar Distance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                  const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&a, &b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    return out.m_hasResult ? out.m_distance : BT_LARGE_FLOAT;
}

// A box as the engine bakes a car's lone box collider.
void MakeCarHull(btConvexHullShape& hull) {
    for (int i = 0; i < 8; ++i)
        hull.addPoint(btVector3(i & 1 ? 0.9f : -0.9f, i & 2 ? 0.3f : -0.3f, i & 4 ? 0.45f : -0.45f), false);
    hull.setMargin(0.01f);
    hull.recalcLocalAabb();
}

TEST(ConvexBoxAlgorithmTest, CallsAPairApartOnlyWhenBulletFindsItFartherThanTheReach) {
    btConvexHullShape hull;
    MakeCarHull(hull);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto pose = [&](float spread) {
        btQuaternion q(unit(rng), unit(rng), unit(rng), unit(rng) + 1.5f);
        return btTransform(q.normalized(), btVector3(unit(rng), unit(rng), unit(rng)) * spread);
    };
    const btScalar reach = 0.025f;  // the contact threshold and 5 mm
    int apart = 0, near = 0;
    for (int i = 0; i < 4000; ++i) {
        // Boxes from a thin slab to a long wall, placed about the hull up to a few metres away; far
        // from the origin too, where float error is larger.
        btBoxShape box(
            btVector3(0.05f + 3 * (unit(rng) + 1), 0.05f + (unit(rng) + 1), 0.05f + 2 * (unit(rng) + 1)));
        const btVector3 offset = i % 4 == 0 ? btVector3(300, 40, -250) : btVector3(0, 0, 0);
        btTransform th = pose(1), tb = pose(4);
        th.getOrigin() += offset;
        tb.getOrigin() += offset;
        const btScalar d = Distance(hull, th, box, tb);
        if (HullBoxApart(hull, th, box, tb, reach)) {
            ++apart;
            ASSERT_GT(d, reach) << "case " << i;
        } else if (d < reach) {
            ++near;
        }
    }
    // Both answers were given often: the test skips many pairs, and the touching ones are kept.
    EXPECT_GT(apart, 1000);
    EXPECT_GT(near, 200);
}

// Gaps just over and just under the reach, where only the box's axes or only the hull's separate: a
// tilted hull over a wide slab, and a small box turned on two axes over the hull's roof.
TEST(ConvexBoxAlgorithmTest, KeepsTheReachAlongTheBoxsAxesAndTheHulls) {
    btConvexHullShape hull;
    MakeCarHull(hull);
    btBoxShape slab(btVector3(10, 0.5f, 10)), cube(btVector3(0.2f, 0.2f, 0.2f));
    const btTransform tilted(btQuaternion(btVector3(1, 0, 1).normalized(), 0.5f), btVector3(0, 0, 0));
    const btTransform turned(btQuaternion(btVector3(1, 0, 1).normalized(), 0.8f), btVector3(0, 0, 0));
    const btScalar reach = 0.025f;
    struct Case {
        bool hullOnTop;  // the tilted hull over the slab, or the turned cube over the hull
        btScalar gap;
        bool apart;
    } cases[] = {{true, 0.03f, true}, {true, 0.02f, false}, {false, 0.03f, true}, {false, 0.02f, false}};
    for (const Case& c : cases) {
        btTransform th = c.hullOnTop ? tilted : btTransform::getIdentity();
        btTransform tb = c.hullOnTop ? btTransform::getIdentity() : turned;
        btVector3 mn, mx, lo, hi;
        if (c.hullOnTop) {  // the hull's lowest point (margin included) the gap over the slab's top
            hull.getNonvirtualAabb(th, mn, mx, 0);
            th.getOrigin().setY(slab.getHalfExtentsWithMargin().y() + c.gap - mn.y());
        } else {  // the cube's lowest corner the gap over the hull's roof
            cube.getAabb(tb, mn, mx);
            hull.getNonvirtualAabb(th, lo, hi, 0);
            tb.getOrigin().setY(hi.y() + c.gap - mn.y());
        }
        const btBoxShape& box = c.hullOnTop ? slab : cube;
        EXPECT_EQ(HullBoxApart(hull, th, box, tb, reach), c.apart) << c.hullOnTop << " gap " << c.gap;
        // The shapes themselves (rounded by their margins) are at least the bounds' gap apart.
        EXPECT_GE(Distance(hull, th, box, tb), c.gap - btScalar(1e-4)) << c.hullOnTop << " gap " << c.gap;
    }
}

}  // namespace
