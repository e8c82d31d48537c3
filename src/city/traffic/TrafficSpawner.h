#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

class LaneGraph;

// Keeps `maxCars` traffic cars on the lanes around the player (the scene's player vehicle, else the
// spawner itself), all under an object named `containerName`. Cars that fall behind beyond
// `despawnRadius` are removed and new ones placed between `minSpawnDistance` and `spawnRadius`. The
// container is a child of the spawner's object, so hiding the spawner hides the traffic.
class TrafficSpawner : public Component {
public:
    static constexpr const char* kContainerName = "TrafficCarsContainer";

    Ref<LaneGraph> lanes;
    std::vector<Template> carTemplates;  // empty: a plain blueprint car
    int maxCars = 20;
    float spawnRadius = 160.0f;
    float minSpawnDistance = 40.0f;
    float despawnRadius = 220.0f;
    float cruiseSpeed = 45.0f;
    float cornerSpeed = 20.0f;
    float checkInterval = 0.5f;  // seconds between top-ups
    std::string containerName = kContainerName;
    std::string carTag = "Traffic";
    // Handed to every car (see TrafficCar::mayEnter).
    std::function<bool(int from, int to)> mayEnter;
    float stopLine = 10.0f;
    // New cars start this share of a link or more from its ends, so several links of one junction
    // can each take a car.
    float spawnMargin = 0.0f;

    GameObject* container() const { return container_.get(); }
    int carCount() const;
    // Fills up to maxCars now (also run every checkInterval).
    void Refill();

    void Start() override;
    void FixedUpdate() override;

private:
    Vec3 Centre() const;
    GameObject* SpawnAt(int a, int b, float t);
    Ref<GameObject> container_;
    double nextCheck_ = 0;
};

}  // namespace platform
