/*
 * Stores waypoints and their one-way links, and answers the questions traffic and walkers ask of
 * them: the nearest node or road point, the next link, the shortest path and a position on a lane.
 * Nodes are named by their index, and since they are only appended here, an index stays valid as
 * the graph grows. NodePosition and Links do not check indexes, so callers must pass ones that
 * exist.
 */
#include "city/traffic/LaneGraph.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace platform {

int LaneGraph::AddNode(const Vec3& position) {
    nodes_.push_back({position, {}});
    return nodeCount() - 1;
}

void LaneGraph::AddLink(int a, int b) {
    if (a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount() || a == b) return;
    auto& links = nodes_[static_cast<size_t>(a)].links;
    // A repeated link is dropped; otherwise NextNode would pick that neighbour more often than the
    // others.
    if (std::find(links.begin(), links.end(), b) == links.end()) links.push_back(b);
}

void LaneGraph::BuildGrid(const Vec3& origin, int columns, int rows, float spacing) {
    // Nodes added earlier keep their indexes, so the grid's own numbering starts after them.
    int base = nodeCount();
    // Half the grid's width and depth, to centre it: 3 columns spaced 10 apart start at -10 and
    // end at 10.
    float x0 = -0.5f * spacing * float(columns - 1), z0 = -0.5f * spacing * float(rows - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            AddNode(origin + Vec3(x0 + spacing * float(c), 0, z0 + spacing * float(r)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int n = base + r * columns + c;
            // Linking only to the next column and the next row meets each road once, and AddTwoWay
            // supplies the way back. In a grid of 3 columns, the node at row 1, column 2 is base +
            // 5.
            if (c + 1 < columns) AddTwoWay(n, n + 1);
            if (r + 1 < rows) AddTwoWay(n, n + columns);
        }
}

int LaneGraph::NearestNode(const Vec3& p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < nodeCount(); ++i) {
        Vec3 d = nodes_[static_cast<size_t>(i)].position - p;
        float dd = glm::dot(d, d);
        // Squared distances order the same as real ones, so no root is needed. On a tie the lower
        // index wins.
        if (dd < bestD) bestD = dd, best = i;
    }
    return best;
}

Vec3 LaneGraph::NearestRoadPoint(const Vec3& p, int& a, int& b) const {
    a = b = -1;
    Vec3 best = p;
    float bestD = std::numeric_limits<float>::max();
    const Vec3 q(p.x, 0, p.z);
    for (int i = 0; i < nodeCount(); ++i)
        for (int j : Links(i)) {
            Vec3 pa = NodePosition(i), pb = NodePosition(j);
            pa.y = pb.y = 0;
            const Vec3 ab = pb - pa;
            // Projects q onto the link and clamps to its ends. From (0, 0) to (10, 0) with q at
            // (4, 3), t is 40 / 100 = 0.4 and the nearest point is (4, 0). The floor of 1e-4
            // avoids dividing by zero when both ends share one ground position.
            const float t = std::clamp(glm::dot(q - pa, ab) / std::max(glm::dot(ab, ab), 1e-4f), 0.0f, 1.0f);
            const Vec3 on = pa + ab * t;
            const float d = glm::dot(q - on, q - on);
            if (d < bestD) {
                bestD = d;
                // The result keeps p's own height, not the road's.
                best = Vec3(on.x, p.y, on.z);
                a = i;
                b = j;
            }
        }
    return best;
}

int LaneGraph::NextNode(int from, int to, std::mt19937& rng) const {
    if (to < 0 || to >= nodeCount()) return -1;
    const auto& links = Links(to);
    std::vector<int> choices;
    for (int l : links)
        if (l != from) choices.push_back(l);
    // Nothing but the way back is left, or nothing at all: turn round if a link exists, otherwise
    // report a dead end.
    if (choices.empty()) return links.empty() ? -1 : links.front();
    std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
    return choices[pick(rng)];
}

std::vector<int> LaneGraph::FindPath(int from, int to) const {
    if (from < 0 || to < 0 || from >= nodeCount() || to >= nodeCount()) return {};
    const size_t n = nodes_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // The straight-line distance to the goal never exceeds the length of a path there, because
    // links cost their straight length. That is what lets the search stop once the goal is taken
    // from the queue.
    auto h = [&](int a) { return math::Distance(NodePosition(a), NodePosition(to)); };
    cost[static_cast<size_t>(from)] = 0;
    open.push({h(from), from});
    while (!open.empty()) {
        auto [f, cur] = open.top();
        open.pop();
        if (cur == to) break;
        // A queued entry cannot be lowered, so a cheaper route pushes a second one and the old one
        // is skipped here. An entry pushed at cost 12 is stale once the node's cost is 9; the 1e-3
        // absorbs rounding from subtracting h again.
        if (f - h(cur) > cost[static_cast<size_t>(cur)] + 1e-3f) continue;
        for (int nb : Links(cur)) {
            float c = cost[static_cast<size_t>(cur)] + math::Distance(NodePosition(cur), NodePosition(nb));
            if (c < cost[static_cast<size_t>(nb)]) {
                cost[static_cast<size_t>(nb)] = c;
                prev[static_cast<size_t>(nb)] = cur;
                open.push({c + h(nb), nb});
            }
        }
    }
    // When from equals to, no predecessor is set, yet the path is valid and holds that single
    // node.
    if (from != to && prev[static_cast<size_t>(to)] < 0) return {};
    std::vector<int> path;
    for (int at = to; at >= 0; at = prev[static_cast<size_t>(at)]) {
        path.push_back(at);
        if (at == from) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

Vec3 LaneGraph::LanePoint(int a, int b, float t, float offset) const {
    Vec3 pa = NodePosition(a), pb = NodePosition(b);
    Vec3 dir = pb - pa;
    dir.y = 0;
    // Up crossed with the direction gives the right-hand side: a link along +z yields +x. Ends
    // that coincide on the ground have no side, so the offset is dropped rather than normalizing a
    // zero vector.
    Vec3 right = glm::length(dir) > 1e-4f ? glm::normalize(glm::cross(Vec3(0, 1, 0), dir)) : Vec3(0);
    return pa + (pb - pa) * t + right * offset;
}

}  // namespace platform
