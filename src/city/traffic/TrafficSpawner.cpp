/*
 * Holds a population of cars in a ring around a moving centre. Start makes the container and fills
 * it, then FixedUpdate runs the same Refill on a timer. Refill destroys distant cars, collects the
 * links that start in the ring and tries random spots on them, leaving SpawnAt to build and set up
 * each car. The container's living children are the only record of the cars, so one destroyed
 * elsewhere is simply replaced at a later check.
 */
#include "city/traffic/TrafficSpawner.h"

#include "city/traffic/LaneGraph.h"
#include "city/traffic/TrafficCar.h"
#include "platform/Engine.h"
#include "platform/vehicle/VehicleBlueprint.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

void TrafficSpawner::Start() {
    // A child of the spawner: hiding or removing the spawner takes its cars along.
    if (!container_) container_ = GameObject::Create(containerName, gameObject());
    Refill();
    nextCheck_ = Time::time() + checkInterval;
}

// A car already given to Destroy may still be listed as a child, so only living ones count towards
// maxCars.
int TrafficSpawner::carCount() const {
    GameObject* c = container_.get();
    int n = 0;
    if (c)
        for (Transform* t : c->transform().children())
            if (t->gameObject()->IsAlive()) ++n;
    return n;
}

Vec3 TrafficSpawner::Centre() const {
    if (VehicleController* p = VehicleSceneManager::activePlayerVehicle()) return p->transform().position();
    return transform().position();
}

GameObject* TrafficSpawner::SpawnAt(int a, int b, float t) {
    GameObject* parent = container_.get();
    GameObject* car = nullptr;
    if (!carTemplates.empty()) {
        const Template& tmpl =
            carTemplates[static_cast<size_t>(Random::Range(0, static_cast<int>(carTemplates.size())))];
        car = GameObject::Instantiate(tmpl, parent);
    } else {
        VehicleBlueprint bp;
        bp.name = "TrafficCar";
        bp.tag = carTag;
        car = bp.Build(parent);
    }
    if (!car) return nullptr;
    auto* driver = car->GetComponent<TrafficCar>();
    if (!driver) driver = car->AddComponent<TrafficCar>();
    driver->lanes = lanes;
    driver->cruiseSpeed = cruiseSpeed;
    driver->cornerSpeed = cornerSpeed;
    driver->mayEnter = mayEnter;
    driver->stopLine = stopLine;
    // The graph has to be assigned before this call, since PlaceOnLink returns without moving the
    // car when lanes is null.
    driver->PlaceOnLink(a, b, t);
    // Leaves headroom above the cruising speed: at cruiseSpeed 45 a car limited to 50 is raised to
    // 55, while one that can do 120 keeps its limit.
    if (auto* vc = car->GetComponent<VehicleController>())
        vc->maxSpeed = std::max(vc->maxSpeed, cruiseSpeed + 10);
    return car;
}

void TrafficSpawner::Refill() {
    LaneGraph* g = lanes.get();
    GameObject* parent = container_.get();
    if (!g || !parent || g->nodeCount() < 2) return;
    Vec3 centre = Centre();
    // Drop cars left far behind.
    for (Transform* t : std::vector<Transform*>(parent->transform().children())) {
        // The loop walks a copy of the child list, so removing a car cannot disturb the iteration.
        GameObject* car = t->gameObject();
        if (car->IsAlive() && math::Distance(car->transform().position(), centre) > despawnRadius)
            GameObject::Destroy(car);
    }
    // Candidate links whose start lies in the ring around the player, in graph order.
    std::vector<std::pair<int, int>> ring;
    for (int a = 0; a < g->nodeCount(); ++a) {
        float d = math::Distance(g->NodePosition(a), centre);
        if (d < minSpawnDistance || d > spawnRadius) continue;
        for (int b : g->Links(a)) ring.emplace_back(a, b);
    }
    if (ring.empty()) return;
    int missing = maxCars - carCount();
    // The cap on tries ends the loop when the ring is too crowded: with maxCars 20 it gives up
    // after 80 draws, and the next check tries again.
    for (int tries = 0; missing > 0 && tries < maxCars * 4; ++tries) {
        auto [a, b] = ring[static_cast<size_t>(Random::Range(0, static_cast<int>(ring.size())))];
        // Not on top of another car.
        float t = spawnMargin > 0 ? Random::Range(spawnMargin, 1.0f - spawnMargin) : 0.0f;
        Vec3 p = g->LanePoint(a, b, t, g->laneOffset);
        // Only the link's start was tested against the ring. A link starting 60 m away can run
        // towards the player and put this spot at 25 m, so the spot is measured too.
        if (math::Distance(p, centre) < minSpawnDistance) continue;
        bool free = true;
        for (Transform* t : parent->transform().children())
            if (t->gameObject()->IsAlive() && math::Distance(t->position(), p) < 10.0f) free = false;
        if (!free) continue;
        if (SpawnAt(a, b, t)) --missing;
    }
}

void TrafficSpawner::FixedUpdate() {
    // The tiny allowance keeps rounding in the added times from delaying a check by a whole step.
    if (Time::time() + 1e-9 < nextCheck_) return;
    nextCheck_ = Time::time() + checkInterval;
    Refill();
}

}  // namespace platform
