#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class LaneGraph;

// Drives the VehicleController on its object along the lanes of a graph: cruises, slows for corners,
// keeps its distance and stops for whatever stands in its lane.
class TrafficCar : public Component {
public:
    Ref<LaneGraph> lanes;
    float cruiseSpeed = 45.0f;  // km/h
    float cornerSpeed = 20.0f;  // km/h through a sharp turn
    float sensorRange = 25.0f;  // metres looked ahead
    float stopDistance = 4.0f;  // metres kept to an obstacle when stopped
    int fromNode = -1;
    int toNode = -1;
    // The junction rule: may the car go on over the end of link from -> to now? Empty: always. When
    // not, it stops with its front `stopLine` metres short of the junction.
    std::function<bool(int from, int to)> mayEnter;
    float stopLine = 10.0f;
    float halfLength = 2.1f;  // centre to front bumper
    // A fixed loop of nodes to drive instead of random turns (a demo lap); empty: random.
    std::vector<int> route;

    // Puts the car on the lane of link a -> b, at fraction t along it.
    void PlaceOnLink(int a, int b, float t = 0.0f);
    float obstacleDistance() const { return obstacle_; }

    void FixedUpdate() override;

private:
    int RouteAfter(int node) const;
    int ChooseAfter(int from, int to) const;
    float obstacle_ = 0;
    int nextNode_ = -1;  // where the car turns at the end of its link
};

}  // namespace platform
