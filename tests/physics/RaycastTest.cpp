// Rays against boxes: where they start close to a face, graze an edge or meet a tilted face, the hit
// is where the face is, to float rounding.
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float length;
    bool hit;
    float distance;  // expected when it hits
};

// A 4 x 1 x 6 box whose top face is at y = 1, centred at x = 0, z = 0, tilted `pitch` degrees about x.
GameObject* Box(float pitch, bool onKinematicBody = false) {
    GameObject* go = GameObject::Create("Box");
    go->transform().SetPositionAndRotation(Vec3(0, 0.5f, 0), math::Euler(pitch, 0, 0));
    if (onKinematicBody) {
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        // A second collider on the body first, so the box is not the compound's only child.
        GameObject* other = GameObject::Create("Other", go);
        other->transform().SetLocalPosition(Vec3(0, 0, 20));
        other->AddComponent<BoxCollider>()->size = Vec3(1);
    }
    go->AddComponent<BoxCollider>()->size = Vec3(4, 1, 6);
    return go;
}

TEST(RaycastTest, BoxFacesAreMetWhereTheyAre) {
    const float t = std::tan(10.0f * math::kDeg2Rad);
    const RayCase cases[] = {
        {"down onto the top", Vec3(1, 3, 1), Vec3(0, -1, 0), 5, true, 2.0f},
        {"starting 3 mm above the top", Vec3(1, 1.003f, 1), Vec3(0, -1, 0), 1, true, 0.003f},
        {"starting 0.5 mm above the top", Vec3(-1.5f, 1.0005f, -2), Vec3(0, -1, 0), 1, true, 0.0005f},
        {"5 mm beside the side face", Vec3(2.005f, 3, 0), Vec3(0, -1, 0), 5, false, 0},
        {"just inside the side face", Vec3(1.998f, 3, 0), Vec3(0, -1, 0), 5, true, 2.0f},
        {"level into the side face", Vec3(-5, 0.5f, 2), Vec3(1, 0, 0), 10, true, 3.0f},
        {"slanting onto the top", Vec3(0, 2, 0), glm::normalize(Vec3(0.3f, -1, 0.4f)), 3, true,
         glm::length(Vec3(0.3f, 1, 0.4f))},
        {"starting inside the box", Vec3(0, 0.5f, 0), Vec3(0, -1, 0), 5, false, 0},
        {"stopping short of the top", Vec3(0, 3, 0), Vec3(0, -1, 0), 1.99f, false, 0},
        {"pointing away", Vec3(0, 3, 0), Vec3(0, 1, 0), 5, false, 0},
    };
    for (bool onBody : {false, true}) {
        World world;
        GameObject* box = Box(0, onBody);
        world.Steps(1);
        for (const RayCase& c : cases) {
            RaycastHit hit;
            bool got = Physics::Raycast(c.origin, c.direction, &hit, c.length);
            EXPECT_EQ(got, c.hit) << c.name << (onBody ? " (on a body)" : "");
            if (!got || !c.hit) continue;
            EXPECT_NEAR(hit.distance, c.distance, 2e-5f) << c.name;
            EXPECT_EQ(hit.gameObject(), box) << c.name << ": the box's own collider, not its neighbour's";
        }
    }
    // Down a diagonal onto an edge: the side and the top are entered at once, and the hit takes the
    // first axis's face (the side).
    {
        World world;
        Box(0);
        world.Steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(3, 2, 0.5f), glm::normalize(Vec3(-1, -1, 0)), &hit, 5));
        EXPECT_NEAR(hit.distance, std::sqrt(2.0f), 2e-5f);
        EXPECT_EQ(hit.normal, Vec3(1, 0, 0));
    }
    // A face tilted 10 degrees: a ray straight down from (0, 3, z) meets it at 1 - z tan(10) above the
    // box's centre line (the top face passes through (0, 1, 0) rotated about the centre).
    World world;
    Box(-10);
    world.Steps(1);
    for (float z : {-2.0f, 0.0f, 1.5f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(0, 3, z), Vec3(0, -1, 0), &hit, 5)) << z;
        const float top = 0.5f + 0.5f / std::cos(10.0f * math::kDeg2Rad) + z * t;
        EXPECT_NEAR(hit.point.y, top, 2e-5f) << z;
        EXPECT_NEAR(hit.normal.z, -std::sin(10.0f * math::kDeg2Rad), 1e-5f) << z;
    }
}

// Casts made between steps see what code has just moved, however it was moved, and no more than that.
TEST(RaycastTest, CastsBetweenStepsSeeWhatCodeJustMoved) {
    World world;
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = Box(0);
    box->transform().SetParent(&holder->transform(), true);
    GameObject* platform = Box(0, true);
    platform->transform().SetPosition(Vec3(50, 0.5f, 0));
    world.Steps(1);
    auto topAt = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(Vec3(x, 10, 0), Vec3(0, -1, 0), &hit, 20) ? hit.point.y : -1.0f;
    };
    EXPECT_NEAR(topAt(0), 1.0f, 1e-5f);
    EXPECT_NEAR(topAt(0), 1.0f, 1e-5f) << "a second look with nothing moved";
    box->transform().SetPosition(Vec3(0, 2.5f, 0));
    EXPECT_NEAR(topAt(0), 3.0f, 1e-5f) << "the box itself moved";
    holder->transform().SetPosition(Vec3(0, 1, 0));
    EXPECT_NEAR(topAt(0), 4.0f, 1e-5f) << "its parent moved";
    holder->transform().SetPosition(Vec3(10, 1, 0));
    EXPECT_LT(topAt(0), 0.0f) << "moved away";
    EXPECT_NEAR(topAt(10), 4.0f, 1e-5f);
    platform->transform().SetPosition(Vec3(50, 3.5f, 0));
    world.Steps(1);  // a kinematic body moved by code gets there over the step's substeps
    EXPECT_NEAR(topAt(50), 4.0f, 1e-5f) << "a kinematic body put somewhere by code";
    EXPECT_NEAR(topAt(10), 4.0f, 1e-5f);
}

}  // namespace
