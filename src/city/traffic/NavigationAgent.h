#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class LaneGraph;

// Walks its object to a destination over a path graph: to the nearest node, along the shortest path
// to the node nearest the destination, then straight to the destination. Without a graph it walks
// straight. Moves at the fixed step, turning to face where it goes.
class NavigationAgent : public Component {
public:
    Ref<LaneGraph> paths;
    float speed = 1.6f;             // m/s
    float stoppingDistance = 0.3f;  // metres short of the destination where it stops
    bool isStopped = false;

    // Plans a path to the point; false (and no path) when the graph cannot reach it.
    bool SetDestination(const Vec3& destination);
    void ResetPath();
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Distance left along the planned path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    const std::vector<Vec3>& corners() const { return corners_; }

    void FixedUpdate() override;

private:
    std::vector<Vec3> corners_;
    size_t next_ = 0;
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    bool hasPath_ = false;
};

}  // namespace platform
