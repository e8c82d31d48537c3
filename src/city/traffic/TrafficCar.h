#pragma once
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

    // Puts the car on the lane of link a -> b, at fraction t along it.
    void PlaceOnLink(int a, int b, float t = 0.0f);
    float obstacleDistance() const { return obstacle_; }

    void FixedUpdate() override;

private:
    float obstacle_ = 0;
};

}  // namespace platform
