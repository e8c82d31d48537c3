/*
 * Builds billboards of plain slats on an engine-only host and checks how they turn, how the order
 * is cycled and named, and how pictures reach the faces. Board sets the order and a 0.5 s wait
 * before the first frame runs; the tests then step frames and read the board's turn flags, the
 * slats' yaw, the label text and the materials. A face is 120 degrees, so the exact yaw checks
 * have to fall in a wait between two turns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/UI.h"
#include "scenery/AnimationCycler.h"
#include "scenery/RotatingBillboardScript.h"
#include "support/GameHost.h"

using namespace platform;

namespace {

class BillboardTest : public ::testing::Test {
protected:
    BillboardTest() : host(testing_support::GameHost::EngineOnly()) {}

    // A billboard of n slats, each with `materials` materials of its own.
    RotatingBillboardScript* Board(int n, OperationDirection order, int materials = 3) {
        GameObject* root = GameObject::Create("Billboard");
        auto* board = root->AddComponent<RotatingBillboardScript>();
        board->OperationDirection = order;
        board->WaitBeforeTurnTime = 0.5f;
        // The place in AdvertisementParts is the slat number that the expected groups use. As
        // children of the root, the slats are hidden and shown along with it.
        for (int i = 0; i < n; ++i) {
            GameObject* slat = GameObject::Create("Slat" + std::to_string(i), root);
            auto* r = slat->AddComponent<MeshRenderer>();
            for (int m = 0; m < materials; ++m) r->materials.push_back(std::make_shared<Material>());
            board->AdvertisementParts.emplace_back(slat);
        }
        return board;
    }

    // The groups of slats that start turning together, in the order they start, over one turn.
    std::vector<std::set<int>> StartGroups(RotatingBillboardScript* board) {
        std::vector<std::set<int>> groups;
        // Sized from the slats, not from turn, which the board may not have filled before its
        // first frame. The loop below relies on turn never being longer than this.
        std::vector<bool> was(board->AdvertisementParts.size(), false);
        // The cap of 240 frames ends the search for a board that never starts or never stops
        // turning.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            host.StepFrames(1);
            std::set<int> started;
            for (size_t i = 0; i < board->turn.size(); ++i) {
                // Counts the change from still to turning, so slats that start in the same frame
                // share a group and one marked again in mid-turn isn't counted twice.
                if (board->turn[i] && !was[i]) started.insert(int(i));
                was[i] = board->turn[i];
            }
            if (!started.empty()) groups.push_back(started);
            // Ends in the first frame after a start in which no slat turns. This works because the
            // next group starts while the one before is still turning; a pause between groups
            // would cut the list short.
            if (!groups.empty() && std::find(was.begin(), was.end(), true) == was.end()) break;
        }
        return groups;
    }

    static float Yaw(GameObject* o) { return o->transform().localEulerAngles().y; }

    testing_support::GameHost host;
};

TEST_F(BillboardTest, SlatsStartInTheirOrder) {
    struct Case {
        OperationDirection order;
        int slats;
        std::vector<std::set<int>> groups;
    };
    using D = OperationDirection;
    // The two orders that work from or towards the centre are tried with even and odd counts,
    // since the centre is then a pair or a single slat.
    const Case cases[] = {
        {D::AllAtOnce, 4, {{0, 1, 2, 3}}},
        {D::LeftToRight, 4, {{0}, {1}, {2}, {3}}},
        {D::RightToLeft, 4, {{3}, {2}, {1}, {0}}},
        // Even: the two middle slats together; the third step marks slat 0 again, already turning.
        {D::InsideOut, 4, {{1, 2}, {0, 3}}},
        // Odd: the middle slat alone first.
        {D::InsideOut, 5, {{2}, {1, 3}, {0, 4}}},
        {D::OutsideIn, 5, {{0, 4}, {1, 3}, {2}}},
        {D::OutsideIn, 4, {{0, 3}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "order " << int(c.order) << ", " << c.slats << " slats");
        RotatingBillboardScript* board = Board(c.slats, c.order);
        // This call also runs the turn to its end, so it has to come before the yaw check. The
        // board is new in each case, so one face on from zero is 120 degrees.
        EXPECT_EQ(StartGroups(board), c.groups);
        // Every slat ends its turn on the next face, exactly.
        for (auto& slat : board->AdvertisementParts) EXPECT_NEAR(Yaw(slat.get()), 120.0f, 0.01f);
        GameObject::Destroy(board->gameObject());
        host.StepFrames(1);
    }
}

TEST_F(BillboardTest, TurnsOneFaceAWaitApartAndTheCyclerStepsTheOrder) {
    // Starts on the last of the five orders, so the first step of the cycler has to wrap.
    RotatingBillboardScript* board = Board(3, OperationDirection::OutsideIn);
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<Text>();
    auto* cycler = board->gameObject()->AddComponent<AnimationCycler>();
    cycler->OperationDirectionLabel = text;
    host.StepFrames(1);
    EXPECT_EQ(text->text, "Outside in");
    GameObject* slat = board->AdvertisementParts[0].get();
    // A 120 degree turn at 70 degrees a second after the 0.5 s wait: done by about 2.3 s.
    host.StepSeconds(0.4);
    // One frame and 0.4 s is still inside the 0.5 s wait.
    EXPECT_NEAR(Yaw(slat), 0.0f, 0.01f);
    host.StepSeconds(2.0);
    EXPECT_NEAR(Yaw(slat), 120.0f, 0.01f);
    // Past the last name, the order wraps to the first.
    EXPECT_EQ(board->OperationDirection, OperationDirection::AllAtOnce);
    EXPECT_EQ(text->text, "All at once");
    // The second turn waits from about 2.3 s, starts near 2.8 s and ends near 4.5 s. The clock now
    // stands at about 4.7 s, before the third turn can start, so the slat rests at exactly 240.
    host.StepSeconds(2.3);
    EXPECT_NEAR(Yaw(slat), 240.0f, 0.01f);
    EXPECT_EQ(text->text, "Left to right");
}

TEST_F(BillboardTest, CyclerNamesTheFiveOrdersAndNothingElse) {
    const char* names[] = {"All at once", "Left to right", "Right to left", "Inside out", "Outside in"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(AnimationCycler::GetDescription(i), names[i]);
    // 5 is the first value past the end, where an off-by-one would show; 40 is far outside.
    EXPECT_EQ(AnimationCycler::GetDescription(5), "Unknown");
    EXPECT_EQ(AnimationCycler::GetDescription(40), "Unknown");
}

TEST_F(BillboardTest, PicturesGoToTheirFacesOnlyWhenChanged) {
    // Two materials a slat, one fewer than there are pictures, so the third picture has no face to
    // go to.
    RotatingBillboardScript* board = Board(2, OperationDirection::AllAtOnce, 2);
    auto a = std::make_shared<Texture>("A", 2, 2), b = std::make_shared<Texture>("B", 2, 2),
         c = std::make_shared<Texture>("C", 2, 2);
    board->Advertisement1 = a;
    board->Advertisement2 = b;
    board->Advertisement3 = c;
    host.StepFrames(2);
    for (auto& part : board->AdvertisementParts) {
        auto* r = part->GetComponent<MeshRenderer>();
        // Face 0 shows the second picture, face 1 the first; a slat of two faces never gets the third.
        EXPECT_EQ(r->materials[0]->mainTexture(), b);
        EXPECT_EQ(r->materials[1]->mainTexture(), a);
    }
    // The board still records the third picture as taken over, though no slat could show it.
    EXPECT_EQ(board->advertisement3, c);

    auto* first = board->AdvertisementParts[0]->GetComponent<MeshRenderer>();
    // The version numbers stand in for writes to a material: if one hasn't moved, the board left
    // that face alone.
    const unsigned version0 = first->materials[0]->version, version1 = first->materials[1]->version;
    board->Advertisement2 = b;  // the same picture again
    host.StepFrames(2);
    EXPECT_EQ(first->materials[0]->version, version0);
    EXPECT_EQ(first->materials[1]->version, version1);

    board->Advertisement2 = c;  // a new one shows on the next frame
    host.StepFrames(1);
    EXPECT_EQ(first->materials[0]->mainTexture(), c);
    // Advertisement2 belongs to face 0, so changing it must not touch the material of face 1.
    EXPECT_EQ(first->materials[1]->version, version1);
}

TEST_F(BillboardTest, ABillboardWithoutSlatsStaysStill) {
    RotatingBillboardScript* board = Board(0, OperationDirection::LeftToRight);
    board->Advertisement1 = std::make_shared<Texture>("A", 2, 2);
    // Long enough for a wait and a whole turn, about 2.2 s, had there been slats.
    host.StepSeconds(3);
    EXPECT_TRUE(board->turn.empty());
    EXPECT_TRUE(board->turned.empty());
    // Without slats the picture isn't even recorded as taken over, unlike the third picture on the
    // two-faced slats above.
    EXPECT_FALSE(board->advertisement1);
}

TEST_F(BillboardTest, AHiddenBillboardTurnsAgainWhenShown) {
    RotatingBillboardScript* board = Board(2, OperationDirection::AllAtOnce);
    host.StepSeconds(0.2);
    board->gameObject()->SetActive(false);  // during the wait: its routine stops
    host.StepSeconds(1);
    board->gameObject()->SetActive(true);
    // A fresh wait and turn take 0.5 + 120 / 70, about 2.2 s, and the next turn can't start before
    // about 2.7 s. At 2.5 s the slat therefore rests on its first new face.
    host.StepSeconds(2.5);
    EXPECT_NEAR(Yaw(board->AdvertisementParts[1].get()), 120.0f, 0.01f);
}

}  // namespace
