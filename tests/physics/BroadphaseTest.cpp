// The engine's broadphase beside Bullet's own, fed the same proxies and moves: the same pairs, in the
// same order, after every pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/Broadphase.h"

namespace {
using platform::physics_detail::Broadphase;

struct Side {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase* bp;
    std::vector<btBroadphaseProxy*> proxies;
    explicit Side(btDbvtBroadphase* b) : bp(b) {}
    ~Side() {
        for (btBroadphaseProxy* p : proxies)
            if (p) bp->destroyProxy(p, &dispatcher);
        delete bp;
    }
    void Add(const btVector3& c, const btVector3& h) {
        proxies.push_back(bp->createProxy(c - h, c + h, BOX_SHAPE_PROXYTYPE, nullptr, 1, 1, &dispatcher));
    }
    void Move(int i, const btVector3& c, const btVector3& h) {
        bp->setAabb(proxies[i], c - h, c + h, &dispatcher);
    }
    void Remove(int i) {
        bp->destroyProxy(proxies[i], &dispatcher);
        proxies[i] = nullptr;
    }
    std::string Pairs() {
        bp->calculateOverlappingPairs(&dispatcher);
        std::string out;
        const btBroadphasePairArray& pairs = bp->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            out += std::to_string(pairs[i].m_pProxy0->m_uniqueId) + "-" +
                   std::to_string(pairs[i].m_pProxy1->m_uniqueId) + " ";
        return out;
    }
};

// A row of pieces; a box gliding just over them, one coming down onto them and up again, one crossing
// them faster than its bounds' margin every pass, and a piece left alone long enough to rest and then
// moved; a piece taken away and laid again; a piece laid beside a box, which then comes to it.
void Play(Side& s, int pass, bool busy) {
    const btVector3 piece(2, 0.5f, 2);
    if (pass == 0) {
        for (int i = 0; i < 12; ++i) s.Add(btVector3(float(i) * 4.2f, 0, 0), piece);
        for (int i = 0; i < 4; ++i)
            s.Add(btVector3(60, 3 - float(i / 3) * 3, 0), btVector3(0.9f, 0.4f, 0.5f));
        return;
    }
    const float t = float(pass);
    if (busy) {
        s.Move(12, btVector3(t * 0.06f, 0.5f + 0.4f + 0.04f, 0.3f), btVector3(0.9f, 0.4f, 0.5f));
        s.Move(13, btVector3(20, 0.8f + std::fabs(std::sin(t * 0.02f)) * 3, 1.5f + t * 0.01f),
               btVector3(0.9f, 0.4f, 0.5f));
        s.Move(14, btVector3(std::fmod(t * 0.7f, 50.0f), 0.2f, -1.9f), btVector3(0.9f, 0.4f, 0.5f));
        if (pass == 150) s.Move(5, btVector3(5 * 4.2f, 0.3f, 0), piece);
        if (pass == 200) s.Remove(7);
        if (pass == 260) s.Add(btVector3(7 * 4.2f, 0, 0.5f), piece);
    }
    // Past the row, a box keeps still, then edges towards a piece laid beside it that came to rest.
    s.Move(15, btVector3(60, 0, pass < 320 ? 0 : float(pass - 320) * 0.02f), btVector3(0.9f, 0.4f, 0.5f));
    if (pass == 300) s.Move(11, btVector3(61, 0, 4), piece);
}

TEST(BroadphaseTest, FindsBulletsPairsInBulletsOrder) {
    // Busy, the boxes' looks come from all over; quiet, one box's look stays where it was.
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy" : "quiet");
        Side stock(new btDbvtBroadphase()), ours(new Broadphase());
        int seen = 0;
        for (int pass = 0; pass < 700; ++pass) {
            Play(stock, pass, busy);
            Play(ours, pass, busy);
            const std::string expected = stock.Pairs();
            ASSERT_EQ(expected, ours.Pairs()) << "at pass " << pass;
            seen += expected.empty() ? 0 : 1;
        }
        EXPECT_GT(seen, 100) << "the moving boxes met pieces";
    }
}

}  // namespace
