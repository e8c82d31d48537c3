// The car's effects: the particle pool, the ring of skid marks, and what a driven car throws off
// (smoke and marks in a slide, a puff on landing, sparks on a hit), with no allocation once warm.
#include <gmock/gmock.h>

#include "physics/PhysicsFixture.h"
#include "platform/ParticleSystem.h"
#include "platform/TrackMarks.h"
#include "props/CarEffects.h"
#include "support/CountingAllocator.h"

using counting_allocator::allocations;
using counting_allocator::counting;

using namespace physics_test;

namespace {

struct Pool : ::testing::Test {
    World world;
    ParticleSystem* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
};

TEST_F(Pool, AFullPoolGivesUpTheParticleNearestItsEndAndTheDeadAreRetired) {
    ps->SetCapacity(3);
    for (float life : {1.0f, 4.0f, 2.0f}) ps->Emit(Vec3(life, 0, 0), Vec3(0), 1, 1, life, Color());
    ps->Simulate(0.5f);  // spent: half, an eighth, a quarter
    ps->Emit(Vec3(9, 0, 0), Vec3(0), 1, 1, 5, Color());
    ASSERT_EQ(ps->aliveCount(), 3u);
    std::vector<float> xs;
    for (size_t i = 0; i < 3; ++i) xs.push_back(ps->particle(i).position.x);
    EXPECT_THAT(xs, ::testing::UnorderedElementsAre(4.0f, 2.0f, 9.0f));

    ps->Simulate(1.5f);  // the 2 s one reaches its end
    xs.clear();
    for (size_t i = 0; i < ps->aliveCount(); ++i) xs.push_back(ps->particle(i).position.x);
    EXPECT_THAT(xs, ::testing::UnorderedElementsAre(4.0f, 9.0f));
    // No life, no particle; a step of no time or of nonsense changes nothing.
    ps->Emit(Vec3(0), Vec3(0), 1, 1, 0, Color());
    ps->Simulate(0);
    ps->Simulate(-1);
    ps->Simulate(std::nanf(""));
    EXPECT_EQ(ps->aliveCount(), 2u);
}

TEST_F(Pool, ParticlesFallSlowAndFadeInAndOut) {
    ps->gravity = Vec3(0, -10, 0);
    ps->drag = 0.5f;
    ps->fadeIn = 0.25f;
    ps->Emit(Vec3(0), Vec3(2, 0, 0), 0.2f, 1.0f, 1.0f, Color(1, 1, 1, 0.8f));
    const ParticleSystem::Particle& p = ps->particle(0);
    EXPECT_EQ(ps->AlphaOf(p), 0.0f) << "a puff does not pop into view";
    ps->Simulate(0.1f);
    EXPECT_NEAR(p.velocity.x, 2 * 0.95f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -1 * 0.95f, 1e-5f);
    EXPECT_NEAR(p.position.y, -0.095f, 1e-5f);
    ps->Simulate(0.15f);  // a quarter of its life: fully in, a quarter faded
    EXPECT_NEAR(ps->AlphaOf(p), 0.8f * 0.75f, 1e-5f);
    EXPECT_NEAR(ps->SizeOf(p), 0.4f, 1e-5f);
}

struct Marks : ::testing::Test {
    World world;
    TrackMarks* marks = GameObject::Create("Skids")->AddComponent<TrackMarks>();
    void Lay(size_t trail, float z) {
        marks->Extend(trail, Vec3(0, 0, z), Vec3(1, 0, 0), Vec3(0, 1, 0), 0.1f, 0.5f);
    }
};

TEST_F(Marks, TheRingKeepsTheNewestQuadsAndATrailJoinsEdgeToEdgeUntilLifted) {
    marks->SetCapacity(3, 2);
    marks->minSegment = 0.5f;
    Lay(0, 0);  // touches down: nothing laid yet
    EXPECT_EQ(marks->quadCount(), 0u);
    Lay(0, 0.3f);  // not far enough
    EXPECT_EQ(marks->quadCount(), 0u);
    for (float z : {0.6f, 1.2f, 1.8f, 2.4f}) Lay(0, z);
    EXPECT_EQ(marks->quadCount(), 3u) << "the ring holds three";
    EXPECT_EQ(marks->head(), 4.0f);
    // The newest quad (serial 3) went where the oldest was, and runs from 1.8 to 2.4.
    const auto& v = marks->vertices();
    EXPECT_EQ(v[0].serial, 3.0f);
    EXPECT_NEAR(v[0].position.z, 1.8f, 1e-5f);
    EXPECT_NEAR(v[2].position.z, 2.4f, 1e-5f);
    EXPECT_NEAR(v[0].position.y, marks->lift, 1e-6f);

    // Lifted, the next touch starts afresh: no quad across the gap.
    marks->Lift(0);
    Lay(0, 5.0f);
    EXPECT_EQ(marks->head(), 4.0f);
    Lay(0, 5.6f);
    EXPECT_EQ(marks->head(), 5.0f);
    EXPECT_NEAR(v[4].position.z, 5.0f, 1e-5f);
    // A trail that jumps across the world (a respawn) starts afresh too, and a second trail is its own.
    Lay(0, 300.0f);
    Lay(1, 0.0f);
    EXPECT_EQ(marks->head(), 5.0f);
    Lay(9, 1.0f);  // no such trail
    EXPECT_EQ(marks->head(), 5.0f);
}

// A shipped car with its effects, on flat ground, driven by script.
struct DrivenCar : ::testing::Test {
    World world;
    VehicleController* car = nullptr;
    CarEffects* fx = nullptr;
    void Drive(std::function<VehicleInput(int)> script, const Vec3& at = Vec3(0, 0.6f, 0)) {
        world.engine->SetFramesDrawn(true);  // smoke, dust and marks as a window shows them
        world.Ground();
        car = world.ShippedCar(0, at, std::move(script));
        fx = car->gameObject()->AddComponent<CarEffects>();
    }
};

// Full throttle for two seconds, then the handbrake with full lock.
VehicleInput Slide(int step) {
    VehicleInput in = Throttle(1);
    if (step > 100) in.handbrake = 1, in.steer = 1, in.throttle = 0.6f;
    return in;
}

TEST_F(DrivenCar, ACarStandingOnItsWheelsThrowsNothingOff) {
    Drive([](int) { return VehicleInput{}; });  // dropped onto its springs from a hand's height
    world.Seconds(4);
    EXPECT_EQ(fx->smoke()->aliveCount(), 0u);
    EXPECT_EQ(fx->skids()->quadCount(), 0u);
    EXPECT_EQ(fx->sparks()->aliveCount(), 0u);
    EXPECT_EQ(fx->landings(), 0);
}

TEST_F(DrivenCar, SlidingSmokesAndLeavesMarksWithoutAllocating) {
    Drive(Slide);
    world.Seconds(2.0);
    const float laidBefore = fx->skids()->head();  // the launch may have spun the wheels
    world.Seconds(1.0);
    EXPECT_GT(fx->smoke()->aliveCount(), 10u);
    EXPECT_GT(fx->skids()->head(), laidBefore + 4);
    // The marks lie on the ground, under the car.
    const TrackMarks::Vertex& v = fx->skids()->vertices()[0];
    EXPECT_NEAR(v.position.y, fx->skids()->lift, 0.05f);

    // Still sliding: the effects' own frame work allocates nothing.
    long before = allocations.load();
    for (int i = 0; i < 30; ++i) {
        world.Steps(1);
        counting = true;
        fx->Update();
        fx->smoke()->Simulate(0.02f);
        fx->skids()->Extend(0, car->transform().position(), Vec3(1, 0, 0), Vec3(0, 1, 0), 0.1f, 0.5f);
        counting = false;
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST_F(DrivenCar, LandingFromAJumpRaisesAPuffOfDust) {
    Drive([](int) { return VehicleInput{}; }, Vec3(0, 3.0f, 0));
    world.Seconds(0.2);
    EXPECT_EQ(fx->landings(), 0) << "still in the air";
    world.Seconds(0.8);
    EXPECT_EQ(fx->landings(), 1);
    EXPECT_GT(fx->dust()->aliveCount(), 20u);
    world.Seconds(1.0);  // a bounce may land it again; once it stands, nothing more
    const int landed = fx->landings();
    world.Seconds(2.0);
    EXPECT_EQ(fx->landings(), landed) << "settling on the springs is not a landing";
}

TEST_F(DrivenCar, HittingAWallStrikesSparksThatBurnOut) {
    Drive([](int) { return Throttle(1); });
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(0, 1.5f, 25));
    wall->AddComponent<BoxCollider>()->size = Vec3(20, 3, 1);
    size_t most = 0;
    for (int i = 0; i < 250 && most == 0; ++i) {
        world.Steps(1);
        most = std::max(most, fx->sparks()->aliveCount());
    }
    ASSERT_GT(most, 8u);
    world.Seconds(1.5);
    EXPECT_EQ(fx->sparks()->aliveCount(), 0u)
        << "sparks are short-lived; the car is at rest against the wall";
}

}  // namespace
