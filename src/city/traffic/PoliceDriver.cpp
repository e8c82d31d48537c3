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

namespace {
constexpr float kTurnRoundCost = 1000.0f;  // a turn round swings wider than the road: only at a dead end
}  // namespace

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
    const float goalKmh = glm::length(goalVel) * 3.6f;
    float wanted = dist < closeDistance ? std::max(closeSpeed, goalKmh) : chaseSpeed;
    Vec3 aim = goalPos + goalVel * lead;
    if (roads && roads->nodeCount() > 0) aim = RoadAim(aim, dist, goalKmh, wanted);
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

Vec3 PoliceDriver::RoadAim(const Vec3& goalPos, float dist, float goalKmh, float& wanted) {
    const LaneGraph& g = *roads;
    const Vec3 pos = transform().position();
    int ga, gb;
    const Vec3 goalOnRoad = g.NearestRoadPoint(goalPos, ga, gb);
    if (ga < 0) return goalPos;
    if (from_ < 0 || to_ < 0 || from_ >= g.nodeCount() || to_ >= g.nodeCount()) {
        // Off along the road it stands on, the way it faces.
        int a, b;
        g.NearestRoadPoint(pos, a, b);
        if (a < 0) return goalPos;
        const Vec3 fwd = transform().forward();
        const bool towardsB =
            glm::dot(g.NodePosition(b) - pos, fwd) >= glm::dot(g.NodePosition(a) - pos, fwd);
        Enter(g, towardsB ? a : b, towardsB ? b : a, ga, gb);
    }
    // Closing in: no faster than lets it stop some metres behind the target.
    if (dist < 40.0f)
        wanted = std::min(wanted, goalKmh + 3.6f * std::sqrt(8.0f * std::max(0.0f, dist - 10.0f)));
    const bool sameRoad = (ga == from_ && gb == to_) || (ga == to_ && gb == from_);
    if (sameRoad && dist < directDistance) {
        Vec3 side = goalPos - goalOnRoad;
        side.y = 0;
        if (float len = glm::length(side); len > roadHalfWidth) side *= roadHalfWidth / len;
        return goalOnRoad + side;
    }
    auto along = [&](float& length) {
        Vec3 ab = g.NodePosition(to_) - g.NodePosition(from_);
        ab.y = 0;
        length = std::max(0.01f, glm::length(ab));
        const Vec3 a = g.NodePosition(from_);
        return glm::dot(Vec3(pos.x - a.x, 0, pos.z - a.z), ab / length);
    };
    float length = 0, done = along(length);
    if (length - done < 6.0f && next_ >= 0) {
        Enter(g, to_, next_, ga, gb);
        done = along(length);
    }
    const float remaining = length - done;
    // The turn at the end is chosen again while there is room to slow for it, then kept.
    if (remaining > 45.0f) next_ = ChooseNext(g, to_, from_, ga, gb);
    // A turn round in the junction wants half the speed of a corner.
    const float corner = (next_ == from_ ? 0.5f : 1.0f) * cornerSpeed / 3.6f;
    if (next_ >= 0 && next_ != Straight(g, from_, to_))
        wanted =
            std::min(wanted, 3.6f * std::sqrt(corner * corner + 8.0f * std::max(0.0f, remaining - 10.0f)));
    // Out of a turn: speed comes back over the first metres of the new road.
    if (turned_ && done < 20.0f) wanted = std::min(wanted, cornerSpeed + 3.0f * std::max(0.0f, done));
    // Looking further along the lane the faster it goes, so it holds the lane without weaving.
    auto* car = gameObject()->GetComponent<VehicleController>();
    const float ahead = 8.0f + 0.6f * std::max(0.0f, car ? car->speed() / 3.6f : 0.0f);
    return g.LanePoint(from_, to_, std::clamp((done + ahead) / length, 0.0f, 1.0f), g.laneOffset);
}

void PoliceDriver::Enter(const LaneGraph& g, int from, int to, int goalA, int goalB) {
    turned_ = from_ >= 0 && to != Straight(g, from_, from);
    from_ = from;
    to_ = to;
    next_ = ChooseNext(g, to_, from_, goalA, goalB);
}

// After `at`, reached from `from`: onto the target's road when at one of its ends, else the first step of
// the shortest way to it, back the way it came only where the road ends; straight on where two ways are
// as short.
int PoliceDriver::ChooseNext(const LaneGraph& g, int at, int from, int goalA, int goalB) const {
    if (at == goalA && goalB != from) return goalB;
    if (at == goalB && goalA != from) return goalA;
    const std::vector<int>& links = g.Links(at);
    const int straight = Straight(g, from, at);
    int best = -1;
    float bestWay = 0;
    for (int nb : links) {
        float way = math::Distance(g.NodePosition(at), g.NodePosition(nb)) +
                    std::min(WayLength(g, nb, goalA), WayLength(g, nb, goalB));
        if (nb == straight) way -= 1.0f;
        if (nb == from && links.size() > 1) way += kTurnRoundCost;
        if (best < 0 || way < bestWay) best = nb, bestWay = way;
    }
    return best;
}

// The junction straight on from `at` when arriving from `from`; -1 when there is none.
int PoliceDriver::Straight(const LaneGraph& g, int from, int at) const {
    if (from < 0 || at < 0) return -1;
    const Vec3 in = glm::normalize(g.NodePosition(at) - g.NodePosition(from));
    for (int nb : g.Links(at))
        if (glm::dot(in, glm::normalize(g.NodePosition(nb) - g.NodePosition(at))) > 0.9f) return nb;
    return -1;
}

float PoliceDriver::WayLength(const LaneGraph& g, int from, int to) const {
    if (from == to) return 0;
    const std::vector<int> path = g.FindPath(from, to);
    if (path.empty()) return 1e6f;
    float d = 0;
    for (size_t i = 1; i < path.size(); ++i)
        d += math::Distance(g.NodePosition(path[i - 1]), g.NodePosition(path[i]));
    return d;
}

}  // namespace platform
