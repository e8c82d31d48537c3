#include "missions/CourseDriver.h"

#include <algorithm>
#include <cmath>

#include "missions/ParkourMission.h"
#include "missions/StuntsMissionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/vehicle/PlayerDriver.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
Vec3 Flat(Vec3 v) {
    v.y = 0;
    return v;
}
}  // namespace

std::vector<DriverPoint> CourseDriver::LineOf(const CourseData& course) {
    if (!course.driverLine.empty()) return course.driverLine;
    std::vector<DriverPoint> line{{course.start.position, 0}};
    for (const CourseGate& g : course.gates) line.push_back({g.pose.position, 0});
    line.push_back({course.finish.position, 0});
    return line;
}

CourseDriver* CourseDriver::Attach(GameObject* car, const CourseData& course) {
    auto* driver = car->GetComponent<CourseDriver>();
    if (!driver) driver = car->AddComponent<CourseDriver>();
    driver->line = LineOf(course);
    if (ParkourMission* running = ParkourMission::instance)
        for (DriverPoint& p : driver->line) p.position = running->transform().TransformPoint(p.position);
    driver->segment_ = 0;
    driver->start_.assign(driver->line.size(), 0.0f);
    for (size_t i = 1; i < driver->line.size(); ++i)
        driver->start_[i] = driver->start_[i - 1] +
                            glm::length(Flat(driver->line[i].position - driver->line[i - 1].position));
    // Looked up once here, off the physics step: the step itself allocates nothing.
    driver->hazards_.Find(driver->line);
    driver->committed_ = nullptr;
    driver->boostedAt_ = -1;
    if (auto* player = car->GetComponent<PlayerDriver>()) player->SetEnabled(false);
    auto* scripted = car->GetComponent<ScriptedDriver>();
    if (!scripted) scripted = car->AddComponent<ScriptedDriver>();
    Ref<CourseDriver> self(driver);
    scripted->script = [self](int) { return self ? self->Decide() : VehicleInput{0, 1, 0, 0, 0}; };
    // Switching it on again hooks the script into the controller.
    scripted->SetEnabled(false);
    scripted->SetEnabled(true);
    return driver;
}

void CourseDriver::FindSegment(const Vec3& pos, bool anywhere) {
    const int last = static_cast<int>(line.size()) - 2;
    auto project = [&](int i, float& t) {
        Vec3 a = Flat(line[i].position), b = Flat(line[i + 1].position);
        Vec3 ab = b - a;
        t = glm::dot(pos - a, ab) / std::max(glm::dot(ab, ab), 1e-4f);
        return glm::length(pos - (a + ab * std::clamp(t, 0.0f, 1.0f)));
    };
    if (anywhere) {
        float best = 1e9f;
        for (int i = 0; i <= last; ++i) {
            float t;
            float d = project(i, t);
            if (d < best) {
                best = d;
                segment_ = i;
            }
        }
    }
    float t = 0;
    project(segment_, t);
    // A point given twice makes a stretch of no length: step over it.
    auto empty = [&](int i) { return glm::length(Flat(line[i + 1].position - line[i].position)) < 0.05f; };
    while ((t > 1.0f || empty(segment_)) && segment_ < last) project(++segment_, t);
    along_ = std::clamp(t, 0.0f, 1.0f);
}

float CourseDriver::along() const {
    if (start_.size() != line.size() || line.size() < 2) return 0;
    return start_[segment_] + (start_[segment_ + 1] - start_[segment_]) * along_;
}

float CourseDriver::HazardSpeed(float speedKmh, float wanted, bool& hold) {
    hold = false;
    const double now = Time::time();
    hazards_.Watch(now);
    const float at = along() + 2.2f;  // the car's nose
    const float v = std::max(speedKmh, 0.0f) / 3.6f;
    if (const HazardTiming::Floor* f = hazards_.FloorAhead(at, 60.0f)) {
        const float distance = f->along - at;
        if (committed_ != f && distance < 20.0f && hazards_.FloorCrossable(*f, distance, v, now))
            committed_ = f;
        if (committed_ == f) {
            wanted = std::max(wanted, 50.0f);  // across while it is there
        } else {
            // Wait six metres short of the gap for the floor to come back.
            const float room = distance - 6.0f;
            if (room <= 0.5f) hold = true;
            wanted = std::min(wanted, room > 0 ? std::sqrt(2.0f * 3.0f * room) * 3.6f : 0.0f);
        }
    }
    if (!hazards_.hammers.empty()) {
        const float safe = hazards_.HammerSafeSpeed(at, std::max(wanted, 12.0f) / 3.6f) * 3.6f;
        if (safe <= 0) {
            // No steady speed gets through yet: creep up and wait short of the swing.
            float nearest = 1e9f;
            for (const HazardTiming::Hammer& h : hazards_.hammers)
                if (h.along > at - 3.0f) nearest = std::min(nearest, h.along - at);
            const float room = nearest - 10.0f;
            if (room <= 0.5f) hold = true;
            wanted =
                std::min(wanted, room > 0 ? std::min(20.0f, std::sqrt(2.0f * 3.0f * room) * 3.6f) : 0.0f);
        } else {
            wanted = std::min(wanted, std::max(safe, 10.0f));
        }
    }
    return wanted;
}

void CourseDriver::Boost(VehicleInput& in) {
    // Fired once on reaching a boost point, with the boost key held a moment as a player holds it.
    for (int i = boostedAt_ + 1; i <= segment_ && i < static_cast<int>(line.size()); ++i) {
        boostedAt_ = i;
        if (!line[i].boost) continue;
        if (StuntsMissionManager::instance) StuntsMissionManager::instance->ApplyNOS();
        boostLeft_ = 1.0f;
        ++boosts_;
    }
    if (boostLeft_ > 0) {
        boostLeft_ -= static_cast<float>(Time::fixedDeltaTime());
        in.boost = 1;
    }
}

Vec3 CourseDriver::PointAhead(const Vec3& from, float distance) const {
    const int last = static_cast<int>(line.size()) - 1;
    Vec3 at = from;
    int i = segment_;
    while (i < last) {
        Vec3 next = Flat(line[i + 1].position);
        float left = glm::length(next - Flat(at));
        if (left >= distance) return Flat(at) + (next - Flat(at)) * (distance / std::max(left, 1e-3f));
        distance -= left;
        at = next;
        ++i;
    }
    // Past the end: keep going the way the last stretch points.
    Vec3 dir = last > 0 ? Flat(line[last].position - line[last - 1].position) : Vec3(0, 0, 1);
    return Flat(line[last].position) + glm::normalize(dir) * distance;
}

float CourseDriver::WantedSpeed(float speedKmh) const {
    float v = std::max(speedKmh, 0.0f) / 3.6f;
    // Look as far ahead as braking from this speed takes.
    float horizon = 15.0f + v * v / (2.0f * 5.0f);
    auto speedOf = [this](int i) { return line[i].speed > 0 ? line[i].speed : cruiseSpeed; };
    float wanted = speedOf(segment_);
    float dist = glm::length(Flat(line[segment_ + 1].position - line[segment_].position)) * (1 - along_);
    for (int i = segment_ + 1; i < static_cast<int>(line.size()) && dist < horizon; ++i) {
        wanted = std::min(wanted, speedOf(i));
        if (i + 1 < static_cast<int>(line.size()))
            dist += glm::length(Flat(line[i + 1].position - line[i].position));
    }
    return wanted;
}

VehicleInput CourseDriver::Decide() {
    VehicleInput in;
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car || line.size() < 2) {
        in.brake = 1;
        return in;
    }
    const float dt = static_cast<float>(Time::fixedDeltaTime());
    Transform& t = transform();
    const Vec3 pos = Flat(t.position());

    // A jump of the car (a respawn) means looking for its stretch afresh.
    FindSegment(pos, havePos_ && glm::length(pos - lastPos_) > 8.0f);
    lastPos_ = pos;
    havePos_ = true;
    Vec3 onLine = glm::mix(Flat(line[segment_].position), Flat(line[segment_ + 1].position), along_);

    const float speed = car->speed();
    const float lookAhead = std::clamp(6.0f + std::fabs(speed) / 3.6f * 0.5f, 8.0f, 24.0f);
    Vec3 aim = PointAhead(onLine, lookAhead);
    Vec3 local = t.InverseTransformDirection(aim - pos);
    float angle = std::atan2(local.x, local.z) * math::kRad2Deg;
    const bool grounded = car->isGrounded();

    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        in.brake = 1;  // at a standstill the brake backs up
        in.steer = angle > 0 ? -1.0f : 1.0f;
        return in;
    }
    stuckTime_ = car->engineRunning() && grounded && std::fabs(speed) < 2.0f ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > 2.5f) {
        stuckTime_ = 0;
        reverseTime_ = 1.2f;
    }

    // Only a real flight counts as a landing, not a wheel lifting over a crest.
    airTime_ = grounded ? 0.0f : airTime_ + dt;
    // The boost's own hop is no flight to settle after.
    if (!grounded && airTime_ > 0.4f && boostLeft_ <= 0) {
        sinceLanding_ = 0;
        landingSpeed_ = speed;
    }
    sinceLanding_ += dt;
    // Aim at the line, damped by how fast the car is already turning.
    in.steer = grounded ? std::clamp(angle / 20.0f - 0.6f * car->yawRate(), -1.0f, 1.0f) : 0.0f;
    float wanted = WantedSpeed(speed);
    if (std::fabs(angle) > 30.0f) wanted = std::min(wanted, 40.0f);
    bool hold = false;
    wanted = HazardSpeed(speed, wanted, hold);
    Boost(in);
    if (hold && grounded) {
        // Waiting for a hazard: stand on the handbrake rather than the brake, which backs up.
        stuckTime_ = 0;
        in.throttle = 0;
        in.handbrake = speed < 3.0f ? 1.0f : 0.0f;
        in.brake = speed >= 3.0f ? 1.0f : 0.0f;
        return in;
    }
    // Settle after a landing before speeding up again; a crest's hop counts too, so this only holds
    // the throttle back and never brakes.
    const float settle = sinceLanding_ < 1.5f ? std::max(55.0f, landingSpeed_) : 1e9f;
    if (speed < std::min(wanted, settle) - 2.0f)
        in.throttle = 1;
    else if (speed > wanted + 4.0f)
        in.brake = std::clamp((speed - wanted) / 25.0f, 0.2f, 1.0f);
    else
        in.throttle = speed < settle ? 0.25f : 0.0f;
    if (!grounded) in.brake = 0;
    return in;
}
