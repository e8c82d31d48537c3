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
    Vec3 p = g->LanePoint(a, b, std::clamp(t, 0.0f, 1.0f), g->laneOffset);
    Vec3 dir = g->NodePosition(b) - g->NodePosition(a);
    dir.y = 0;
    transform().SetPositionAndRotation(p, math::LookRotation(glm::normalize(dir)));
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
    if (glm::length(flat) < 6.0f) {
        int next = g->NextNode(fromNode, toNode, Engine::Get().rng());
        if (next >= 0) {
            fromNode = toNode;
            toNode = next;
        }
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
    int after = -1;
    const auto& links = g->Links(toNode);
    if (links.size() == 1) after = links.front();
    if (after >= 0 || links.size() > 1) {
        Vec3 outDir = after >= 0 ? g->NodePosition(after) - b : Vec3(0);
        outDir.y = 0;
        float turn = glm::length(outDir) > 0.01f
                         ? std::acos(std::clamp(glm::dot(glm::normalize(outDir), ab / len), -1.0f, 1.0f))
                         : 1.0f;
        if (turn > 0.5f && remaining < 30.0f)
            wanted = std::min(wanted, cornerSpeed + (cruiseSpeed - cornerSpeed) * remaining / 30.0f);
    }
    // Keep the distance: stop at stopDistance, full speed beyond the sensor range.
    obstacle_ = ClearAhead(*car, sensorRange);
    if (obstacle_ < sensorRange) {
        float share = std::clamp((obstacle_ - stopDistance) / (sensorRange - stopDistance), 0.0f, 1.0f);
        wanted = std::min(wanted, cruiseSpeed * share);
        if (obstacle_ <= stopDistance + 0.5f) wanted = 0;
    }
    car->SetInput(DriveToward(*car, aim, wanted));
}

}  // namespace platform
