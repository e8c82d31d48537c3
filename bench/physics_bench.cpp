// One fixed step of 51 cars alone, and of a city (the player's car, 50 traffic cars and 50 pedestrians) on
// a 2 km ground, through the engine, beside the same shapes in a bare Bullet world: chassis hulls on four
// wheel rays each, pedestrians as trigger capsules (ghost objects with their overlap pairs), three
// substeps per step.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "city/traffic/LaneGraph.h"
#include "city/traffic/PedestrianSpawner.h"
#include "city/traffic/TrafficCar.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace platform;

namespace {
constexpr int kTraffic = 50;

// Ray that skips the car's own chassis.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    WheelRay(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
    }
};
constexpr int kPedestrians = 50;
constexpr double kStep = 0.02;

// Cars that reach the edge of the ground come back on the far side.
void WrapCars(GameObject* container) {
    for (Transform* t : container->transform().children()) {
        Vec3 p = t->position();
        if (std::fabs(p.z) < 900) continue;
        t->SetPosition(Vec3(p.x, p.y, p.z > 0 ? p.z - 1800 : p.z + 1800));
    }
}

GameObject* Ground(float size) {
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(size, 1, size);
    box->center = Vec3(0, -0.5f, 0);
    return ground;
}

// 51 cars on a grid 150 m apart, each holding 45 km/h straight on, and nothing else.
void BM_CarsStep(benchmark::State& state) {
    EngineConfig cfg;
    cfg.fixedDeltaTime = kStep;
    Engine engine(cfg);
    Ground(2000);
    GameObject* container = GameObject::Create("Cars");
    for (int i = 0; i < kTraffic + 1; ++i) {
        VehicleBlueprint bp;
        GameObject* car = bp.Build(container);
        car->transform().SetPosition(Vec3(float(i % 10) * 150 - 675, 0, float(i / 10) * 150 - 600));
        auto* vc = car->GetComponent<VehicleController>();
        vc->maxSpeed = 45;
        car->AddComponent<ScriptedDriver>()->script = [](int) { return VehicleInput{0.6f, 0, 0, 0, 0}; };
    }
    for (int i = 0; i < 100; ++i) engine.Step(kStep);  // settle and get going
    for (auto _ : state) {
        WrapCars(container);
        engine.Step(kStep);
    }
    int upright = 0;
    for (Transform* t : container->transform().children())
        upright += t->up().y > 0.9f && t->position().y < 0.2f;
    state.counters["uprightOnRoad"] = upright;
}
BENCHMARK(BM_CarsStep)->Unit(benchmark::kMicrosecond);

void BM_CityStep(benchmark::State& state) {
    EngineConfig cfg;
    cfg.fixedDeltaTime = kStep;
    Engine engine(cfg);
    Ground(2000);
    auto* lanes = GameObject::Create("Lanes")->AddComponent<LaneGraph>();
    lanes->BuildGrid(Vec3(0), 10, 10, 150);
    auto* walks = GameObject::Create("Sidewalks")->AddComponent<LaneGraph>();
    walks->BuildGrid(Vec3(0), 10, 10, 150);
    walks->laneOffset = 7;

    VehicleBlueprint bp;
    GameObject* player = bp.Build();
    player->transform().SetPosition(Vec3(-675 + 1.8f, 0, -600));
    player->AddComponent<ScriptedDriver>()->script = [](int) { return VehicleInput{0.6f, 0, 0, 0, 0}; };
    VehicleSceneManager::RegisterPlayerVehicle(player->GetComponent<VehicleController>());
    // Cars spread over the grid's links, each on its own.
    GameObject* container = GameObject::Create("TrafficCarsContainer");
    std::vector<std::pair<int, int>> links;
    for (int a = 0; a < lanes->nodeCount(); ++a)
        for (int b : lanes->Links(a)) links.emplace_back(a, b);
    for (int i = 0; i < kTraffic; ++i) {
        VehicleBlueprint t;
        t.name = "TrafficCar";
        t.tag = "Traffic";
        GameObject* car = t.Build(container);
        auto* driver = car->AddComponent<TrafficCar>();
        driver->lanes = lanes;
        auto [a, b] = links[static_cast<size_t>(i * 7) % links.size()];
        driver->PlaceOnLink(a, b, 0.5f);
    }
    auto* peds = GameObject::Create("Pedestrians")->AddComponent<PedestrianSpawner>();
    peds->paths = walks;
    peds->count = kPedestrians;
    for (int i = 0; i < 100; ++i) engine.Step(kStep);  // settle and get going
    for (auto _ : state) engine.Step(kStep);
    state.counters["bodies"] = kTraffic + 1;
    int upright = 0;
    for (Transform* t : container->transform().children())
        upright += t->up().y > 0.9f && t->position().y < 0.2f;
    state.counters["uprightOnRoad"] = upright;  // traffic cars on their wheels at road level
}
BENCHMARK(BM_CityStep)->Unit(benchmark::kMicrosecond);

// The same shapes in Bullet alone: chassis hulls, the ground as a twelve-triangle box (the engine's
// ground is a plain box, but against one Bullet's rays and contacts take its slow general convex tests,
// which would flatter the engine), three substeps per step and the wheel rays every car needs; with
// argument 1, 50 pedestrian trigger capsules walked along as ghost objects whose overlap pairs are read
// each step.
void BM_BareBulletStep(benchmark::State& state) {
    const bool withPedestrians = state.range(0) != 0;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 10;
    world.setForceUpdateAllAabbs(false);

    btTriangleMesh groundMesh;
    btVector3 h(1000, 0.5f, 1000);
    auto corner = [&](int i) {
        return btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
    };
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : faces) {
        groundMesh.addTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
        groundMesh.addTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
    }
    btBvhTriangleMeshShape groundShape(&groundMesh, true);
    btCollisionObject groundObj;
    groundObj.setCollisionShape(&groundShape);
    groundObj.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&groundObj);

    btConvexHullShape chassis;
    for (int i = 0; i < 8; ++i)
        chassis.addPoint(
            btVector3(i & 1 ? 0.9f : -0.9f, (i & 2 ? 0.325f : -0.325f) + 0.315f, i & 4 ? 2.1f : -2.1f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kTraffic + 1; ++i) {
        btVector3 inertia;
        chassis.calculateLocalInertia(1350, inertia);
        btTransform start(btQuaternion::getIdentity(),
                          btVector3(float(i % 10) * 150 - 675, 0.39f, float(i / 10) * 150 - 600));
        btRigidBody::btRigidBodyConstructionInfo info(1350, nullptr, &chassis, inertia);
        info.m_startWorldTransform = start;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        bodies.back()->setCcdMotionThreshold(0.1f);
        bodies.back()->setCcdSweptSphereRadius(0.3f);
        world.addRigidBody(bodies.back().get());
    }
    btCapsuleShape person(0.35f, 1.1f);
    std::vector<std::unique_ptr<btPairCachingGhostObject>> peds;
    for (int i = 0; withPedestrians && i < kPedestrians; ++i) {
        peds.push_back(std::make_unique<btPairCachingGhostObject>());
        peds.back()->setCollisionShape(&person);
        peds.back()->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        peds.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(float(i) * 20 - 500, 0.9f, 7)));
        world.addCollisionObject(peds.back().get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::DefaultFilter);
    }
    // The least a bare program does for a car: four wheel rays per substep, a spring and damper at
    // each and a push forward.
    const float sub = float(kStep / 3);
    auto wheels = [&](btRigidBody* b) {
        const btTransform& t = b->getWorldTransform();
        btVector3 up = t.getBasis().getColumn(1);
        for (int w = 0; w < 4; ++w) {
            btVector3 from = t * btVector3(w % 2 ? 0.8f : -0.8f, 0.05f, w < 2 ? 1.3f : -1.3f);
            btVector3 to = from - up * 0.54f;
            WheelRay cb(from, to, b);
            world.rayTest(from, to, cb);
            if (!cb.hasHit()) continue;
            float x = 0.2f - (0.54f * float(cb.m_closestHitFraction) - 0.34f);
            btVector3 rel = cb.m_hitPointWorld - b->getCenterOfMassPosition();
            float xDot = -float(b->getVelocityInLocalPoint(rel).dot(up));
            float f = std::max(0.0f, 35000 * x + 3500 * xDot);
            b->applyImpulse(up * (f * sub), rel);
        }
        if (b->getLinearVelocity().length() < 12.5f)
            b->applyCentralImpulse(t.getBasis().getColumn(2) * (1500 * sub));
    };
    auto wrap = [](btRigidBody* b) {
        btTransform t = b->getWorldTransform();
        btVector3& o = t.getOrigin();
        if (std::fabs(o.z()) < 900) return;
        o.setZ(o.z() > 0 ? o.z() - 1800 : o.z() + 1800);
        b->setWorldTransform(t);
    };
    int touching = 0;
    auto step = [&] {
        for (auto& p : peds) {
            btTransform t = p->getWorldTransform();
            t.getOrigin() += btVector3(0.028f, 0, 0);
            p->setWorldTransform(t);
            world.updateSingleAabb(p.get());
        }
        for (auto& b : bodies) wrap(b.get());
        for (int s = 0; s < 3; ++s) {
            for (auto& b : bodies) wheels(b.get());
            world.stepSimulation(sub, 0, sub);
        }
        for (auto& p : peds) touching += p->getNumOverlappingObjects();  // the trigger's events
    };
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    benchmark::DoNotOptimize(touching);
    int upright = 0;
    for (auto& b : bodies) {
        float y = float(b->getCenterOfMassPosition().y());
        upright += b->getWorldTransform().getBasis().getColumn(1).y() > 0.9f && y > 0.25f && y < 0.6f;
    }
    state.counters["uprightOnRoad"] = upright;  // cars riding on their wheels
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& p : peds) world.removeCollisionObject(p.get());
    world.removeCollisionObject(&groundObj);
}
BENCHMARK(BM_BareBulletStep)->ArgName("pedestrians")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// A car appearing in a city of 2000 static props and going again (argument 1), against the same two
// steps without it (argument 0).
void BM_SpawnCarAmongProps(benchmark::State& state) {
    EngineConfig cfg;
    cfg.fixedDeltaTime = kStep;
    Engine engine(cfg);
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(2000, 1, 2000);
    box->center = Vec3(0, -0.5f, 0);
    GameObject* props = GameObject::Create("Props");
    for (int i = 0; i < 2000; ++i) {
        GameObject* p = GameObject::Create("Prop", props);
        p->transform().SetPosition(Vec3(float(i % 50) * 30 - 750, 0.5f, float(i / 50) * 30 - 600));
        p->AddComponent<BoxCollider>();
    }
    engine.Step(kStep);
    const bool spawn = state.range(0) != 0;
    for (auto _ : state) {
        if (!spawn) {  // the two steps alone, for comparison
            engine.Step(kStep);
            engine.Step(kStep);
            continue;
        }
        VehicleBlueprint bp;
        GameObject* car = bp.Build();
        car->transform().SetPosition(Vec3(15, 0, 15));
        engine.Step(kStep);
        GameObject::Destroy(car);
        engine.Step(kStep);
    }
}
BENCHMARK(BM_SpawnCarAmongProps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
