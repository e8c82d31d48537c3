#pragma once
#include <random>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Waypoints joined by one-way links: the city's lanes for traffic, its sidewalks for pedestrians, or
// the walkable paths of a navigation agent. Two-way roads are two links; drivers keep `laneOffset` to
// the right of a link's centre line.
class LaneGraph : public Component {
public:
    float laneOffset = 1.8f;

    int AddNode(const Vec3& position);
    // One-way link a -> b; out-of-range nodes are ignored.
    void AddLink(int a, int b);
    void AddTwoWay(int a, int b) {
        AddLink(a, b);
        AddLink(b, a);
    }
    // A grid of two-way roads: `columns` x `rows` crossings `spacing` metres apart, centred on origin.
    void BuildGrid(const Vec3& origin, int columns, int rows, float spacing);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    const Vec3& NodePosition(int node) const { return nodes_[static_cast<size_t>(node)].position; }
    const std::vector<int>& Links(int node) const { return nodes_[static_cast<size_t>(node)].links; }
    // Nearest node to a point; -1 when the graph is empty.
    int NearestNode(const Vec3& p) const;
    // The link to take after arriving at `to` from `from`: a random one, avoiding a U-turn when there is
    // another way. -1 at a dead end with no way back.
    int NextNode(int from, int to, std::mt19937& rng) const;
    // Shortest path of nodes from one node to another (A*); empty when unreachable.
    std::vector<int> FindPath(int from, int to) const;
    // The nearest point to p on any link's centre line, measured on the ground (height left out), with
    // that link's ends in a and b (-1 when the graph has no link).
    Vec3 NearestRoadPoint(const Vec3& p, int& a, int& b) const;
    // Point on the lane of link a -> b at fraction t, offset to the right by `offset`.
    Vec3 LanePoint(int a, int b, float t, float offset) const;

private:
    struct Node {
        Vec3 position;
        std::vector<int> links;
    };
    std::vector<Node> nodes_;
};

}  // namespace platform
