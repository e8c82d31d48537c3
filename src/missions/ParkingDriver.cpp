#include "missions/ParkingDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/vehicle/PlayerDriver.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

using namespace platform;

namespace {
constexpr float kLookAhead = 3.5f;    // metres
constexpr float kArrived = 0.25f;     // metres short of a leg's end that count as there
constexpr float kStill = 0.4f;        // km/h
constexpr float kHandbrakeBelow = 4;  // km/h: under this the foot brake would change gear

Vec3 Flat(Vec3 v) {
    v.y = 0;
    return v;
}
}  // namespace

ParkingDriver* ParkingDriver::Attach(GameObject* car, const ParkingData& level, const Transform& frame) {
    auto* driver = car->GetComponent<ParkingDriver>();
    if (!driver) driver = car->AddComponent<ParkingDriver>();
    driver->legs = level.parker;
    for (ParkerLeg& leg : driver->legs)
        for (DriverPoint& p : leg.points) p.position = frame.TransformPoint(p.position);
    driver->leg_ = 0;
    driver->legStarted_ = false;
    if (auto* vc = car->GetComponent<VehicleController>())
        if (vc->frontLeftWheel && vc->rearLeftWheel)
            driver->wheelBase_ = glm::length(vc->frontLeftWheel->transform().localPosition() -
                                             vc->rearLeftWheel->transform().localPosition());
    if (auto* player = car->GetComponent<PlayerDriver>()) player->SetEnabled(false);
    auto* scripted = car->GetComponent<ScriptedDriver>();
    if (!scripted) scripted = car->AddComponent<ScriptedDriver>();
    Ref<ParkingDriver> self(driver);
    scripted->script = [self](int) { return self ? self->Decide() : VehicleInput{0, 0, 0, 1, 0}; };
    // Switching it on again hooks the script into the controller.
    scripted->SetEnabled(false);
    scripted->SetEnabled(true);
    return driver;
}

ParkingDriver::Progress ParkingDriver::Follow(const Vec3& pos) {
    const ParkerLeg& leg = legs[leg_];
    // The leg's line runs from where the car was when it began.
    std::vector<Vec3> line{legStart_};
    for (const DriverPoint& p : leg.points) line.push_back(Flat(p.position));
    const int last = static_cast<int>(line.size()) - 1;
    auto project = [&](int i) {
        Vec3 ab = line[i + 1] - line[i];
        return glm::dot(pos - line[i], ab) / std::max(glm::dot(ab, ab), 1e-4f);
    };
    while (segment_ < last - 1 && project(segment_) > 1.0f) ++segment_;
    const float t = std::clamp(project(segment_), 0.0f, 1.0f);
    Vec3 onLine = glm::mix(line[segment_], line[segment_ + 1], t);

    Progress out;
    out.remaining = glm::length(line[segment_ + 1] - onLine);
    for (int i = segment_ + 1; i < last; ++i) out.remaining += glm::length(line[i + 1] - line[i]);
    // Beyond the end of the last stretch counts as there.
    if (segment_ == last - 1 && project(segment_) > 1.0f) out.remaining = 0;

    float ahead = kLookAhead;
    Vec3 at = onLine;
    int i = segment_;
    // Past the end the aim runs on the way the last stretch points, so the car arrives lined up with it.
    Vec3 lastDir = line[last] - line[last - 1];
    lastDir = glm::length(lastDir) > 1e-3f ? glm::normalize(lastDir) : Vec3(0, 0, 1);
    out.aim = line[last] + lastDir * ahead;
    while (i < last) {
        float left = glm::length(line[i + 1] - at);
        if (left >= ahead) {
            out.aim = at + (line[i + 1] - at) * (ahead / std::max(left, 1e-3f));
            break;
        }
        ahead -= left;
        at = line[++i];
        out.aim = line[last] + lastDir * ahead;
    }
    const float pointSpeed = leg.points[std::min(segment_, static_cast<int>(leg.points.size()) - 1)].speed;
    const float cruise = pointSpeed > 0 ? pointSpeed : leg.speed;
    // Creep the last metres so the stop lands on the point.
    out.wanted = std::min(cruise, 2.5f + 3.0f * out.remaining);
    return out;
}

float ParkingDriver::SteerTowards(const Vec3& pos, const Vec3& aim, bool reverse) const {
    auto* car = gameObject()->GetComponent<VehicleController>();
    Vec3 local = transform().InverseTransformDirection(Flat(aim) - pos);
    const float distance = std::max(glm::length(Flat(local)), 0.5f);
    // Pure pursuit: the arc through the aim point, as a wheel angle. Backing up, the same wheel angle
    // swings the tail the same way, so only the bearing is measured from the rear.
    const float bearing = std::atan2(local.x, reverse ? -local.z : local.z);
    const float wheel = std::atan(2.0f * wheelBase_ * std::sin(bearing) / distance) * math::kRad2Deg;
    float lock = 35.0f;
    if (car) {
        float share = math::Clamp01(std::fabs(car->speed()) / std::max(20.0f, car->maxSpeed));
        lock = car->maxSteerAngle + (car->highSpeedSteerAngle - car->maxSteerAngle) * share;
    }
    return std::clamp(wheel / std::max(lock, 1.0f), -1.0f, 1.0f);
}

VehicleInput ParkingDriver::HoldSpeed(float speedKmh, float wanted, bool reverse) const {
    VehicleInput in;
    const float moving = reverse ? -speedKmh : speedKmh;  // along the way the leg goes
    if (moving < -0.5f) {
        // Rolling the wrong way (off a slope or out of the last leg): stop first.
        in.handbrake = 1;
        return in;
    }
    if (moving < wanted - 0.5f) {
        const float pedal = std::clamp(0.25f + 0.08f * (wanted - moving), 0.25f, 1.0f);
        (reverse ? in.brake : in.throttle) = pedal;  // at a standstill the brake backs up
    } else if (moving > wanted + 1.5f) {
        if (!reverse && moving > kHandbrakeBelow)
            in.brake = std::clamp((moving - wanted) / 10.0f, 0.2f, 1.0f);
        else
            in.handbrake = std::clamp((moving - wanted) / 6.0f, 0.2f, 1.0f);
    }
    return in;
}

VehicleInput ParkingDriver::Decide() {
    VehicleInput hold{0, 0, 0, 1, 0};
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car || holding()) return hold;
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    const Vec3 pos = Flat(transform().position());
    const float speed = car->speed();
    if (!legStarted_) {
        legStarted_ = true;
        legStart_ = pos;
        segment_ = 0;
        stopping_ = false;
        stuckTime_ = 0;
    }
    const ParkerLeg& leg = legs[leg_];
    Progress p = Follow(pos);
    if (p.remaining < kArrived) stopping_ = true;
    if (stopping_) {
        VehicleInput in = hold;
        if (std::fabs(speed) > kHandbrakeBelow && !leg.reverse) in = VehicleInput{0, 1, 0, 0, 0};
        if (std::fabs(speed) < kStill) {
            ++leg_;
            legStarted_ = false;
        }
        return in;
    }
    VehicleInput in = HoldSpeed(speed, p.wanted, leg.reverse);
    in.steer = SteerTowards(pos, p.aim, leg.reverse);
    // Pushing against something that does not give: say so once, the level's line needs mending.
    stuckTime_ = std::fabs(speed) < 0.5f ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > 4.0f && stuckTime_ - dt <= 4.0f)
        Log::Warning(Str("Parker stuck on leg ", leg_, " at (", pos.x, ", ", pos.z, ")"));
    return in;
}
