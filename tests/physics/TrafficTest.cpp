/*
 * Runs traffic cars, police and pedestrians in a small simulated world at 0.02 s a step and checks
 * where they are and how fast they go after a set time. A test first makes its World, then a
 * LaneGraph if its agents follow one, then the agents, which get their settings before the first
 * step that moves them. Where a closest approach or a top speed matters, the loop steps once at a
 * time and samples, since the final pose would miss it. Flags captured by reference let a test
 * change a driver's behaviour in mid-run.
 */
#include "PhysicsFixture.h"
#include "city/traffic/LaneGraph.h"
#include "city/traffic/NavigationAgent.h"
#include "city/traffic/Pedestrian.h"
#include "city/traffic/PedestrianSpawner.h"
#include "city/traffic/PoliceDriver.h"
#include "city/traffic/TrafficCar.h"
#include "city/traffic/TrafficSpawner.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace physics_test;

namespace {

// The two nodes get indices 0 and 1, which the car-following test passes on as plain numbers. With
// laneOffset at zero both directions run along x = 0, so a car in its lane shares its line with
// one standing at x = 0.
LaneGraph* StraightRoad(float length) {
    auto* g = GameObject::Create("Lanes")->AddComponent<LaneGraph>();
    int a = g->AddNode(Vec3(0, 0, 0));
    int b = g->AddNode(Vec3(0, 0, length));
    g->AddTwoWay(a, b);
    g->laneOffset = 0;
    return g;
}

// The graph and cruise speed are set before PlaceOnLink, because a and b mean nothing without the
// graph they index.
VehicleController* TrafficCarOn(LaneGraph* g, int a, int b, float cruise) {
    VehicleBlueprint bp;
    bp.name = "TrafficCar";
    bp.tag = "Traffic";
    GameObject* car = bp.Build();
    auto* driver = car->AddComponent<TrafficCar>();
    driver->lanes = g;
    driver->cruiseSpeed = cruise;
    driver->PlaceOnLink(a, b);
    return car->GetComponent<VehicleController>();
}

// Measures along z only, so it holds just for cars in line on the z axis, and goes negative when
// they overlap. Centres 10 m apart give a gap of 5.8 m.
float Gap(VehicleController* behind, VehicleController* ahead) {
    return ahead->transform().position().z - behind->transform().position().z - 4.2f;  // bumper to bumper
}

TEST(TrafficTest, TrafficCarStopsBehindAStoppedCarAndGoesWhenItMoves) {
    World world(0.02);
    world.Ground();
    LaneGraph* road = StraightRoad(600);
    bool go = false;
    // The script reads go at each call, so setting it later releases this same car without
    // replacing its input.
    VehicleController* stopped = world.Car(Vec3(0, 0, 120), [&](int) {
        return go ? Throttle(0.5f) : VehicleInput{0, 0, 0, 1, 0};
    });  // handbrake on
    VehicleController* traffic = TrafficCarOn(road, 0, 1, 50);
    float closest = 1e9f, fastest = 0;
    // 1000 steps are 20 s: time to reach cruise, close in and come to rest. The two extremes show
    // that it really drove and never came too near, even for one step.
    for (int i = 0; i < 1000; ++i) {
        world.Steps(1);
        closest = std::min(closest, Gap(traffic, stopped));
        fastest = std::max(fastest, traffic->speed());
    }
    EXPECT_GT(fastest, 40.0f);  // it cruised before closing in
    EXPECT_LT(std::fabs(traffic->speed()), 1.0f);
    EXPECT_GT(closest, 1.0f);  // never touched
    EXPECT_LT(Gap(traffic, stopped), 8.0f);
    EXPECT_NEAR(traffic->transform().position().x, 0.0f, 0.5f);  // in its lane
    go = true;
    world.Seconds(8);
    EXPECT_GT(traffic->speed(), 15.0f);
}

TEST(TrafficTest, SpawnerKeepsItsCarsAroundThePlayerUnderTheContainer) {
    World world(0.02);
    world.Ground(4000);
    auto* lanes = GameObject::Create("Lanes")->AddComponent<LaneGraph>();
    lanes->BuildGrid(Vec3(0), 12, 12, 60);  // 660 m square of roads
    VehicleController* player = world.Car(Vec3(0, 0, 0));
    // The spawner is handed lanes and a car limit but no player, so the player is registered
    // before the first step.
    VehicleSceneManager::RegisterPlayerVehicle(player);
    auto* spawner = GameObject::Create("TrafficSpawner")->AddComponent<TrafficSpawner>();
    spawner->lanes = lanes;
    spawner->maxCars = 12;
    world.Steps(2);
    GameObject* container = GameObject::Find(TrafficSpawner::kContainerName);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(spawner->carCount(), 12);
    // True for a container with no children, so the car count is checked before each use.
    auto near = [&](const Vec3& c, float r) {
        for (Transform* t : container->transform().children())
            if (math::Distance(t->position(), c) > r) return false;
        return true;
    };
    EXPECT_TRUE(near(Vec3(0), 165.0f));
    world.Seconds(10);
    EXPECT_EQ(spawner->carCount(), 12);
    for (Transform* t : container->transform().children()) {
        // An up.y above 0.9 means a tilt of less than about 26 degrees: no car has rolled over.
        EXPECT_GT(t->gameObject()->GetComponent<VehicleController>()->transform().up().y, 0.9f);
        EXPECT_EQ(t->gameObject()->tag, "Traffic");
    }
    // The player jumps across town: the old cars go and new ones appear around it.
    player->transform().SetPosition(Vec3(240, 0, 240));
    world.Seconds(2);
    EXPECT_EQ(spawner->carCount(), 12);
    // The jump is about 339 m, so a car still near the old centre would fail this 225 m limit.
    EXPECT_TRUE(near(Vec3(240, 0, 240), 225.0f));
    // Hiding the container parks them all.
    container->SetActive(false);
    world.Seconds(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Traffic").size(), 0u);
}

TEST(TrafficTest, PoliceIdleWhileHeldThenClosesOnAFleeingCar) {
    World world(0.02);
    world.Ground(6000);
    bool allowed = false;
    VehicleController* fleeing = world.Car(Vec3(0, 0, 60), [](int) { return Throttle(1); });
    fleeing->maxSpeed = 90;
    VehicleBlueprint bp;
    bp.name = "Police";
    bp.tag = "Police";
    GameObject* police = bp.Build();
    police->AddComponent<PoliceDriver>()->target = fleeing->gameObject();
    // Holds a reference to allowed, so the single assignment below starts the chase.
    police->GetComponent<PoliceDriver>()->canChase = [&] { return allowed; };
    auto* pc = police->GetComponent<VehicleController>();
    pc->maxSpeed = 180;
    pc->maxEngineTorque = 600;
    pc->TCS = true;
    world.Seconds(4);
    EXPECT_LT(math::Distance(police->transform().position(), Vec3(0)), 0.5f);
    EXPECT_FALSE(police->GetComponent<PoliceDriver>()->chasing());
    // Taken before the release. The fleeing car started 60 m ahead, so the check for more than 80
    // m proves it gained over 20 m during the wait.
    float startGap = math::Distance(police->transform().position(), fleeing->transform().position());
    allowed = true;
    float closest = startGap;
    for (int i = 0; i < 1500; ++i) {
        world.Steps(1);
        closest = std::min(closest,
                           math::Distance(police->transform().position(), fleeing->transform().position()));
    }
    EXPECT_GT(startGap, 80.0f);  // the fleeing car got away while the police waited
    // Compares the nearest approach in 30 s, centre to centre, so the police car may fall back or
    // overshoot afterwards.
    EXPECT_LT(closest, 12.0f);
    EXPECT_GT(police->transform().up().y, 0.9f);
}

TEST(TrafficTest, NavigationAgentWalksThePathGraphToItsDestination) {
    World world(0.02);
    auto* paths = GameObject::Create("Paths")->AddComponent<LaneGraph>();
    // An L-shaped walk: the straight line to the goal cuts a corner the graph does not allow.
    int a = paths->AddNode(Vec3(0, 0, 0)), b = paths->AddNode(Vec3(0, 0, 20)),
        c = paths->AddNode(Vec3(20, 0, 20));
    paths->AddTwoWay(a, b);
    paths->AddTwoWay(b, c);
    GameObject* walker = GameObject::Create("Passenger");
    walker->transform().SetPosition(Vec3(0.5f, 0, -1));
    auto* agent = walker->AddComponent<NavigationAgent>();
    agent->paths = paths;
    agent->speed = 2;
    ASSERT_TRUE(agent->SetDestination(Vec3(21, 0, 20)));
    // From (0.5, -1) to the first node is about 1.1 m, then two 20 m legs, then 1 m past the last
    // node: 42.1 m.
    EXPECT_NEAR(agent->remainingDistance(), 1.1f + 20 + 20 + 1, 0.2f);
    float maxCut = 0;
    for (int i = 0; i < 1500 && agent->hasPath(); ++i) {
        world.Steps(1);
        Vec3 p = walker->transform().position();
        // Inside the corner, this measures how far the walker strays from both legs. A straight
        // walk to the goal would pass (10.75, 9.5) and score 9.5, while the path's own legs score
        // nothing.
        if (p.x > 1 && p.z < 19) maxCut = std::max(maxCut, std::min(p.x, 19.0f - p.z));
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(math::Distance(walker->transform().position(), Vec3(21, 0, 20)), agent->stoppingDistance,
                0.05f);
    EXPECT_LT(maxCut, 0.6f);  // stayed on the paths
    // 42.1 m at 2 m/s is 21.05 s, well inside the loop's 30 s limit.
    EXPECT_NEAR(world.engine->time(), 42.1 / 2, 0.5);

    // Unreachable goal: no path, the agent stays.
    auto* island = GameObject::Create("Island")->AddComponent<LaneGraph>();
    // Two nodes with no link: the walker is nearer the first and the goal lies on the second, so
    // no route joins them.
    island->AddNode(Vec3(0));
    int far = island->AddNode(Vec3(100, 0, 0));
    (void)far;
    agent->paths = island;
    Vec3 before = walker->transform().position();
    EXPECT_FALSE(agent->SetDestination(Vec3(100, 0, 0)));
    world.Steps(20);
    // Exact equality on purpose: a refused destination must not shift the walker even by a
    // rounding error.
    EXPECT_EQ(walker->transform().position(), before);
}

TEST(TrafficTest, PedestriansWalkTheSidewalksAndACarHitRaisesTheirTrigger) {
    World world(0.02);
    world.Ground();
    auto* walks = GameObject::Create("Sidewalks")->AddComponent<LaneGraph>();
    walks->laneOffset = 0;
    int a = walks->AddNode(Vec3(-30, 0, 40)), b = walks->AddNode(Vec3(30, 0, 40));
    walks->AddTwoWay(a, b);
    struct Hit : Component {
        int hits = 0;
        // A collider may have no rigidbody, so that is tested before its object's tag is read.
        void OnTriggerEnter(Collider& c) override {
            if (c.attachedRigidbody() && c.attachedRigidbody()->gameObject()->CompareTag("Player")) ++hits;
        }
    };
    auto* spawner = GameObject::Create("Pedestrians")->AddComponent<PedestrianSpawner>();
    spawner->paths = walks;
    spawner->count = 3;
    spawner->pedestrianTemplate = [] {
        GameObject* p = GameObject::Create("Walker");
        p->AddComponent<Hit>();
        return p;
    };
    // The walkers exist only once the world has stepped, so the children are counted after it.
    world.Steps(1);
    ASSERT_EQ(spawner->transform().childCount(), 3);
    GameObject* first = spawner->transform().GetChild(0)->gameObject();
    Vec3 start = first->transform().position();
    world.Seconds(2);
    // 2.8 m in 2 s is a pace of 1.4 m/s. The distance is in a straight line, so a walker that
    // turned back would fall short.
    EXPECT_NEAR(math::Distance(first->transform().position(), start), 2.8f, 0.1f);
    EXPECT_NEAR(first->transform().position().z, 40.0f, 1e-3f);
    // Park one pedestrian in the road and drive into it.
    auto* walker = first->GetComponent<Pedestrian>();
    // Stopped first, or it would walk out of the car's way along x before the car has covered the
    // 40 m.
    walker->walking = false;
    first->transform().SetPosition(Vec3(0, 0, 40));
    world.Car(Vec3(0, 0, 0), [](int) { return Throttle(0.6f); });
    world.Seconds(6);
    EXPECT_EQ(first->GetComponent<Hit>()->hits, 1);
    GameObject* ragdoll = walker->SwapToRagdoll();
    world.Steps(1);
    ASSERT_NE(ragdoll, nullptr);
    // The ragdoll replaces the walker outside the spawner, which leaves two of its three children.
    EXPECT_EQ(spawner->transform().childCount(), 2);
    EXPECT_NEAR(ragdoll->transform().position().z, 40.0f, 1.0f);
}

}  // namespace
