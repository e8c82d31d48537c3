// Kinematic bodies far from every moving body rest in Bullet; one that moved meanwhile must be met
// where it is now by whatever comes to it, however suddenly.
#include "PhysicsFixture.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/PhysicsWorld.h"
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

// A turntable spun by code rests while nothing moving is near; a ball flying past wakes it in
// whichever substep it comes near, and from its first substep awake it turns at the rate code spins
// it, nothing of the turn it skipped while resting showing in its spin.
TEST(KinematicRestTest, ATurningBodyWakesWithTheSpinCodeGivesIt) {
    struct Spy : PhysicsStepListener {
        btRigidBody* table = nullptr;
        const physics_detail::BodyRecord* record = nullptr;
        std::vector<std::pair<bool, float>> samples;  // resting then, spin from the substep before
        void Sample() { samples.emplace_back(record->resting, float(table->getAngularVelocity().y())); }
        void OnPhysicsSubstep(float) override { Sample(); }
        void OnPhysicsStepEnd(float) override { Sample(); }
    };
    const float degreesPerStep = 3, dt = 0.02f;
    const float spin = degreesPerStep * math::kDeg2Rad / dt;
    for (int start = 0; start < 3;
         ++start) {  // half a substep's flight apart: they wake in different substeps
        World world(dt);
        GameObject* table = GameObject::Create("Table");
        auto* body = table->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        table->AddComponent<BoxCollider>()->size = Vec3(8, 0.5f, 1);
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition(Vec3(0, 3, 60 + 0.1f * float(start)));
        ball->AddComponent<SphereCollider>();
        auto* ballBody = ball->AddComponent<Rigidbody>();
        ballBody->useGravity = false;
        world.Steps(1);
        ballBody->SetVelocity(Vec3(0, 0, -30));
        Spy spy;
        spy.table = body->record()->body.get();
        spy.record = body->record();
        PhysicsWorld::Get().AddStepListener(&spy);
        bool rested = false, woke = false;
        for (int k = 1; k <= 150; ++k) {
            table->transform().SetRotation(math::Euler(0, degreesPerStep * float(k), 0));
            world.Steps(1);
            rested |= body->record()->resting;
            woke |= rested && !body->record()->resting;
        }
        PhysicsWorld::Get().RemoveStepListener(&spy);
        ASSERT_TRUE(rested && woke) << start;
        int checked = 0;
        for (size_t i = 1; i < spy.samples.size(); ++i) {
            if (spy.samples[i - 1].first) continue;  // the spin was not worked out in a resting substep
            EXPECT_NEAR(std::fabs(spy.samples[i].second), spin, spin * 0.02f) << start << " sample " << i;
            ++checked;
        }
        EXPECT_GT(checked, 10) << start;
    }
}

}  // namespace
