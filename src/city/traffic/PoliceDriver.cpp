#include "city/traffic/PoliceDriver.h"

#include <algorithm>

#include "city/traffic/AiDriving.h"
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
    Vec3 aim = goalPos + goalVel * lead;
    float wanted = dist < closeDistance ? std::max(closeSpeed, goalVel.length() * 3.6f) : chaseSpeed;
    VehicleInput in = DriveToward(*car, aim, wanted);
    if (in.throttle > 0.5f && std::fabs(car->speed()) < 2.0f)
        stuckTime_ += dt;
    else
        stuckTime_ = 0;
    if (stuckTime_ > 2.0f) {
        stuckTime_ = 0;
        reverseTime_ = 1.5f;
    }
    car->SetInput(in);
}

}  // namespace platform
