/*
 * Checks that the band of angles worked out in advance for a hammer gives the same clear or
 * blocked answer as the exact test. Each hanging fills in a hammer, Prepare computes its band, and
 * the angles to try are then built around that band's edges, so Prepare has to run before
 * AnglesToTry. Each angle goes through both HeadClear and HeadClearExact, and the first
 * disagreement ends the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "missions/HazardTiming.h"

using platform::Vec3;

namespace {

struct Hanging {
    const char* name;
    Vec3 pivot, under;
    float length;
};

// Every float angle near an edge of the band, and a sweep of the whole swing between.
std::vector<float> AnglesToTry(const HazardTiming::Hammer& h) {
    std::vector<float> angles;
    for (float a = -1.6f; a <= 1.6f; a += 1e-3f) angles.push_back(a);
    const HazardTiming::Hammer::Band& b = h.band;
    for (double edge :
         {b.lowIn, -b.lowIn, b.lowOut, -b.lowOut, b.acrossInLo, b.acrossInHi, b.acrossOutLo, b.acrossOutHi}) {
        // An edge beyond 2 lies well outside the sweep, which stops at 1.6, so no angles are
        // gathered around it.
        if (std::fabs(edge) > 2) continue;
        // The edges are doubles but the angles are floats, so rounding may land on either side of
        // the true edge. Walking 4000 neighbouring floats both ways covers both sides: just above
        // 1.0 that reaches about 0.0005, half a step of the sweep.
        float down = static_cast<float>(edge), up = down;
        for (int i = 0; i < 4000; ++i) {
            angles.push_back(down);
            angles.push_back(up);
            down = std::nextafter(down, -10.0f);
            up = std::nextafter(up, 10.0f);
        }
    }
    return angles;
}

}  // namespace

TEST(HazardTimingTest, TheHammersBandAnswersAsTheExactTestAtEveryAngle) {
    const std::vector<Hanging> hangings = {
        {"over the road", {0, 7.5f, 40}, {0, 0, 40}, 6},
        {"off to one side", {1.7f, 7.2f, 40}, {0, 0.3f, 40}, 6},
        {"far from the origin", {1500.25f, 310.5f, -2200}, {1499.6f, 303.1f, -2200}, 6},
        {"head just reaching the roof", {0, 8.59f, 0}, {0, 0, 0}, 6},
        {"too high to reach", {0, 12, 0}, {0, 0, 0}, 6},
        {"hung low", {0, 3, 0}, {0, 0, 0}, 6},
        {"short arm", {-0.4f, 4.1f, 0}, {0, 0, 0}, 2.5f},
        {"the road's edge under the pivot", {0, 7.5f, 0}, {2.2f, 0, 0}, 6},
    };
    for (const Hanging& hanging : hangings) {
        HazardTiming::Hammer h;
        h.pivot = hanging.pivot;
        h.under = hanging.under;
        h.length = hanging.length;
        HazardTiming::Prepare(h);
        int clear = 0, blocked = 0;
        for (float a : AnglesToTry(h)) {
            const bool exact = HazardTiming::HeadClearExact(h, a);
            ASSERT_EQ(HazardTiming::HeadClear(h, a), exact) << hanging.name << " at " << a;
            (exact ? clear : blocked)++;
        }
        // The sweep saw both answers wherever the head can be in the way.
        if (hanging.name != std::string("too high to reach")) {
            EXPECT_GT(blocked, 0) << hanging.name;
        }
        EXPECT_GT(clear, 0) << hanging.name;
    }
}
