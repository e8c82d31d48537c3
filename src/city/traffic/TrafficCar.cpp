#include "city/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "city/traffic/AiDriving.h"
#include "city/traffic/LaneGraph.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void TrafficCar::PlaceOnLink(int a, int b, float t) {
    LaneGraph* g = lanes.get();
    if (!g || a < 0 || b < 0 || a >= g->nodeCount() || b >= g->nodeCount()) return;
    fromNode = a;
    toNode = b;
    nextNode_ = -1;
    Vec3 p = g->LanePoint(a, b, std::clamp(t, 0.0f, 1.0f), g->laneOffset);
    Vec3 dir = g->NodePosition(b) - g->NodePosition(a);
    dir.y = 0;
    transform().SetPositionAndRotation(p, math::LookRotation(glm::normalize(dir)));
}

int TrafficCar::ChooseAfter(int from, int to) const {
    LaneGraph* g = lanes.get();
    if (!g) return -1;
    return route.empty() ? g->NextNode(from, to, Engine::Get().rng()) : RouteAfter(to);
}

int TrafficCar::RouteAfter(int node) const {
    for (size_t i = 0; i < route.size(); ++i)
        if (route[i] == node) return route[(i + 1) % route.size()];
    return route.front();
}

void TrafficCar::FixedUpdate() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    LaneGraph* g = lanes.get();
    if (!car) return;
    if (!g || fromNode < 0 || toNode < 0) {
        car->SetInput(VehicleInput{0, 0, 0, 1, 0});
        return;
    }
    Vec3 pos = transform().position();
    // Arrived near the end of the link: take the next one.
    Vec3 end = g->LanePoint(fromNode, toNode, 1.0f, g->laneOffset);
    Vec3 flat = end - pos;
    flat.y = 0;
    // The turn at the end of the link is chosen on entering it, so the car slows only for a real turn.
    if (nextNode_ < 0) nextNode_ = ChooseAfter(fromNode, toNode);
    if (glm::length(flat) < 6.0f && nextNode_ >= 0) {
        fromNode = toNode;
        toNode = nextNode_;
        nextNode_ = ChooseAfter(fromNode, toNode);
    }
    // Aim a few metres along the lane ahead of the car's projection on it.
    Vec3 a = g->NodePosition(fromNode), b = g->NodePosition(toNode);
    Vec3 ab = b - a;
    ab.y = 0;
    float len = std::max(0.01f, glm::length(ab));
    float along = glm::dot(Vec3(pos.x - a.x, 0, pos.z - a.z), ab / len);
    float t = std::clamp((along + 8.0f) / len, 0.0f, 1.0f);
    Vec3 aim = g->LanePoint(fromNode, toNode, t, g->laneOffset);

    // Slow before a sharp turn at the end of the link.
    float wanted = cruiseSpeed;
    float remaining = len - along;
    if (nextNode_ >= 0) {
        Vec3 outDir = g->NodePosition(nextNode_) - b;
        outDir.y = 0;
        float turn = glm::length(outDir) > 0.01f
                         ? std::acos(std::clamp(glm::dot(glm::normalize(outDir), ab / len), -1.0f, 1.0f))
                         : 1.0f;
        // Down to corner speed a little before the junction, where the turn begins.
        if (turn > 0.5f && remaining < 40.0f)
            wanted = std::min(wanted, cornerSpeed + (cruiseSpeed - cornerSpeed) *
                                                        std::clamp((remaining - 12.0f) / 28.0f, 0.0f, 1.0f));
    }
    // A red light ahead: come to a stop at the line, unless the car is already over it.
    if (mayEnter && !mayEnter(fromNode, toNode)) {
        float toLine = remaining - stopLine - halfLength;
        if (toLine > -1.0f) wanted = toLine < 1.0f ? 0.0f : std::min(wanted, 4.0f + toLine * 1.2f);
    }
    // Keep the distance: stop at stopDistance, full speed beyond the sensor range.
    obstacle_ = ClearAhead(*car, sensorRange);
    if (obstacle_ < sensorRange) {
        float share = std::clamp((obstacle_ - stopDistance) / (sensorRange - stopDistance), 0.0f, 1.0f);
        wanted = std::min(wanted, cruiseSpeed * share);
        if (obstacle_ <= stopDistance + 0.5f) wanted = 0;
    }
    // Out of a turn: pick up speed over the first metres of the new link, and never floor it on lock,
    // which would spin the car round.
    if (along < 20.0f)
        wanted = std::min(wanted, cornerSpeed + (cruiseSpeed - cornerSpeed) * std::max(0.0f, along) / 20.0f);
    VehicleInput in = DriveToward(*car, aim, wanted);
    if (std::fabs(in.steer) > 0.35f) in.throttle = std::min(in.throttle, 0.25f);
    car->SetInput(in);
}

}  // namespace platform
