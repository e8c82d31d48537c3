#include "city/traffic/PoliceDriver.h"

#include <algorithm>
#include <cmath>

#include "city/traffic/AiDriving.h"
#include "city/traffic/LaneGraph.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace platform {

void PoliceDriver::FixedUpdate() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car) return;
    GameObject* goal = target.get();
    if (!goal)
        if (VehicleController* p = VehicleSceneManager::activePlayerVehicle(); p && p != car)
            goal = p->gameObject();
    chasing_ = goal && (!canChase || canChase());
    if (!chasing_) {
        stuckTime_ = reverseTime_ = 0;
        car->SetInput(VehicleInput{0, 0, 0, 1, 0});  // the handbrake holds it without backing up
        return;
    }
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    // Backs out for a moment when pinned against something.
    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        car->SetInput(VehicleInput{0, 1, 0, 0, 0});
        return;
    }
    Vec3 goalPos = goal->transform().position();
    Vec3 goalVel(0);
    if (auto* rb = goal->GetComponent<Rigidbody>()) goalVel = rb->velocity();
    float dist = math::Distance(goalPos, transform().position());
    // Aim where the target will be by the time the gap closes, a second ahead at most.
    float lead = std::clamp(dist / std::max(10.0f, car->speed() / 3.6f), 0.0f, 1.0f);
    Vec3 aim = roads ? RoadAim(goalPos + goalVel * lead, dist) : goalPos + goalVel * lead;
    float wanted = dist < closeDistance ? std::max(closeSpeed, goalVel.length() * 3.6f) : chaseSpeed;
    // Junction to junction: slow enough near each one to make the turn there.
    if (aimingJunction_)
        wanted = std::min(wanted, 12.0f + 1.5f * math::Distance(aim, transform().position()));
    VehicleInput in = DriveToward(*car, aim, wanted);
    if (in.throttle > 0.1f && std::fabs(car->speed()) < 2.0f)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    if (stuckTime_ > 2.0f) {
        stuckTime_ = 0;
        reverseTime_ = 1.5f;
    }
    // Full throttle on full lock spins the car round: ease off, and brake into a sharp turn.
    if (std::fabs(in.steer) > 0.35f) in.throttle = std::min(in.throttle, 0.3f);
    if (std::fabs(in.steer) > 0.6f && car->speed() > 30.0f) {
        in.throttle = 0;
        in.brake = std::max(in.brake, 0.5f);
    }
    car->SetInput(in);
}

Vec3 PoliceDriver::RoadAim(const Vec3& goalPos, float dist) {
    LaneGraph* g = roads.get();
    aimingJunction_ = false;
    if (g->nodeCount() == 0 || dist < directDistance) return goalPos;
    Vec3 pos = transform().position();
    if (heading_ < 0 || heading_ >= g->nodeCount()) heading_ = g->NearestNode(pos);
    replan_ -= static_cast<float>(Time::fixedDeltaTime());
    float toHeading = math::Distance(pos, g->NodePosition(heading_));
    // At the junction (or now and then, as the target moves): pick the next junction on the way.
    if (toHeading < 7.0f || replan_ <= 0) {
        replan_ = replanSeconds;
        int goalNode = g->NearestNode(goalPos);
        if (toHeading < 7.0f) {
            std::vector<int> path = g->FindPath(heading_, goalNode);
            if (path.size() >= 2) heading_ = path[1];
        }
        if (heading_ == goalNode && math::Distance(pos, g->NodePosition(goalNode)) < 7.0f) return goalPos;
    }
    aimingJunction_ = true;
    return g->NodePosition(heading_);
}

}  // namespace platform
