// Kinematic bodies far from every moving body rest in Bullet; one that moved meanwhile must be met
// where it is now by whatever comes to it, however suddenly.
#include "PhysicsFixture.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace physics_test;

namespace {

TEST(KinematicRestTest, APlatformThatMovedFarAwayIsWhereItIsWhenACarIsPutOnIt) {
    World world;
    GameObject* pad = GameObject::Create("Pad");
    pad->transform().SetPosition(Vec3(0, -0.5f, 0));
    pad->AddComponent<BoxCollider>()->size = Vec3(6, 1, 8);
    GameObject* platform = GameObject::Create("Platform");
    platform->AddComponent<Rigidbody>()->SetKinematic(true);
    platform->AddComponent<BoxCollider>()->size = Vec3(6, 1, 8);
    auto placePlatform = [&](int step) { platform->transform().SetPosition(Vec3(100 + 0.04f * step, 3, 0)); };
    placePlatform(0);
    VehicleController* car = world.Car(Vec3(0, 0.2f, 0));
    // Three seconds of the platform sliding along, far from the car parked on its pad.
    int step = 0;
    for (; step < 150; ++step) {
        placePlatform(step);
        world.Steps(1);
    }
    // Straight onto it, where it is now (x = 106), as a respawn does.
    car->transform().SetPositionAndRotation(Vec3(100 + 0.04f * step, 4.0f, 0), Quat(1, 0, 0, 0));
    for (int i = 0; i < 50; ++i, ++step) {
        placePlatform(step);
        world.Steps(1);
    }
    for (const VehicleWheel* w : car->AllWheels())
        EXPECT_TRUE(w->isGrounded()) << "its wheels found the platform";
    const Vec3 at = car->transform().position();
    EXPECT_GT(at.y, 3.4f) << "the car stands on the platform's top, not through it";
    EXPECT_LT(at.y, 4.5f);
    EXPECT_NEAR(at.x, platform->transform().position().x, 1.5f) << "and rides along with it";
}

}  // namespace
