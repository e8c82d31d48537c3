// Counts every heap allocation (operator new and Bullet's own allocator) made inside the physics
// substeps of a course, which must be none once the world has warmed up.
#include <cstdlib>

#include "PhysicsFixture.h"
#include "missions/CourseBuilder.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/CountingAllocator.h"

using counting_allocator::allocations;
using counting_allocator::counting;

namespace {
void* BulletAlloc(size_t n) {
    return counting_allocator::Count(n);
}
void BulletFree(void* p) {
    std::free(p);
}
}  // namespace

using namespace physics_test;

namespace {

// Added before any car, so its substep call opens the window and its step-end call (after every
// substep and the pose write-back) closes it.
struct Window : PhysicsStepListener {
    void OnPhysicsSubstep(float) override { counting = true; }
    void OnPhysicsStepEnd(float) override { counting = false; }
};

TEST(SubstepAllocationTest, ACourseRunsAThousandStepsWithoutAHeapAllocationInASubstep) {
    Physics::SetBulletAllocator(BulletAlloc, BulletFree);
    World world(0.02);
    Window window;
    PhysicsWorld::Get().AddStepListener(&window);
    const std::vector<CourseData> courses = CourseLibrary::LoadFolder(CourseLibrary::kStuntsFolder);
    ASSERT_GE(courses.size(), 3u);
    const CourseData& course =
        courses[2];  // ramps, jumps, gates and pickups; no hammers, whose swing does not restart
    CourseBuilder::Build(course);
    VehicleController* car = world.ShippedCar(0, course.start.position);
    CourseDriver::Attach(car->gameObject(), course);
    // The first run grows Bullet's pools and lists (contacts, solver rows, pair tables) to the course's
    // high-water mark; the second run of the same course must then need nothing new.
    for (int run = 0; run < 2; ++run) {
        car->transform().SetPositionAndRotation(course.start.position, math::Euler(0, course.start.yaw, 0));
        car->rigidbody()->SetVelocity(Vec3(0));
        car->rigidbody()->SetAngularVelocity(Vec3(0));
        CourseDriver::Attach(car->gameObject(), course);
        allocations = 0;
        world.Steps(1000);
    }
    PhysicsWorld::Get().RemoveStepListener(&window);
    Physics::SetBulletAllocator(nullptr, nullptr);
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(glm::length(car->transform().position() - course.start.position), 100.0f)
        << "it drove the course";
}

}  // namespace
