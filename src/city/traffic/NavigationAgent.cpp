/*
 * Plans a list of corners to a destination and moves the object along them at the fixed step.
 * SetDestination fills the list and FixedUpdate uses it up through next_, clearing hasPath_ on
 * arrival. The corners themselves remain until the next plan or ResetPath.
 */
#include "city/traffic/NavigationAgent.h"

#include "city/traffic/LaneGraph.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

bool NavigationAgent::SetDestination(const Vec3& destination) {
    destination_ = destination;
    corners_.clear();
    next_ = 0;
    if (LaneGraph* g = paths.get(); g && g->nodeCount() > 0) {
        int from = g->NearestNode(transform().position());
        int to = g->NearestNode(destination);
        std::vector<int> nodes = g->FindPath(from, to);
        if (nodes.empty()) {
            // A failed plan also drops the previous one, so the object stops where it is instead
            // of carrying on to its old goal.
            hasPath_ = false;
            velocity_ = Vec3(0);
            return false;
        }
        for (int n : nodes) corners_.push_back(g->NodePosition(n));
    }
    corners_.push_back(destination);
    hasPath_ = true;
    return true;
}

void NavigationAgent::ResetPath() {
    corners_.clear();
    next_ = 0;
    hasPath_ = false;
    velocity_ = Vec3(0);
}

float NavigationAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float d = 0;
    Vec3 at = transform().position();
    for (size_t i = next_; i < corners_.size(); ++i) {
        d += math::Distance(at, corners_[i]);
        at = corners_[i];
    }
    return d;
}

void NavigationAgent::FixedUpdate() {
    // Stays zero unless the object is still under way when the step is used up, so a paused or
    // arriving agent reports no speed.
    velocity_ = Vec3(0);
    if (!hasPath_ || isStopped) return;
    float step = speed * static_cast<float>(Time::fixedDeltaTime());
    Vec3 pos = transform().position();
    while (step > 0 && next_ < corners_.size()) {
        bool last = next_ + 1 == corners_.size();
        Vec3 target = corners_[next_];
        float dist = math::Distance(pos, target);
        // Only the destination is approached at a distance; corners in between are reached
        // exactly.
        float stopAt = last ? stoppingDistance : 0.0f;
        // What is left of the step carries over to the next corner: with a step of 0.03 and a
        // corner 0.01 away, 0.02 remains. The max with zero keeps an agent already inside the
        // stopping distance from being moved backwards.
        if (dist - stopAt <= step) {
            Vec3 dir = dist > 1e-5f ? (target - pos) / dist : Vec3(0);
            pos += dir * std::max(0.0f, dist - stopAt);
            step -= std::max(0.0f, dist - stopAt);
            if (last) {
                hasPath_ = false;
                break;
            }
            ++next_;
            continue;
        }
        // Here dist is larger than the remaining step, so the division cannot be by zero.
        Vec3 dir = (target - pos) / dist;
        pos += dir * step;
        velocity_ = dir * speed;
        step = 0;
    }
    // Faces along the ground part of the motion only, so a sloping path does not tilt the figure.
    // Without such motion the old rotation is kept.
    Vec3 flat(velocity_.x, 0, velocity_.z);
    if (glm::length(flat) > 1e-4f)
        transform().SetPositionAndRotation(pos, math::LookRotation(glm::normalize(flat)));
    else
        transform().SetPosition(pos);
}

}  // namespace platform
