#include "PerfCourses.h"

#include <cmath>
#include <vector>

#include "city/traffic/AiDriving.h"
#include "garage/VehicleDataManager.h"
#include "missions/VehicleTuning.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace perf {

namespace {

constexpr float kMaxRunSeconds = 120;
constexpr float kPadRadius = 50;
const Vec3 kPadCentre(400, 0, 0);
const Vec3 kLoopOrigin(-400, 0, -150);

// A fresh copy of the car with the driving scenes' set-up, facing `heading` degrees at p.
VehicleController* Spawn(const Template& tmpl, const Vec3& p, float heading) {
    GameObject* car = GameObject::Instantiate(tmpl, p + Vec3(0, 0.6f, 0), math::Euler(0, heading, 0));
    auto* vc = car ? car->GetComponent<VehicleController>() : nullptr;
    auto* m = car ? car->GetComponent<VehicleDataManager>() : nullptr;
    if (!vc || !m || !m->data) return nullptr;
    VehicleTuning::ApplyDrivingSettings(*vc, m->data.get());
    vc->StartEngine();
    return vc;
}

void Remove(Engine& engine, VehicleController* vc) {
    vc->inputSource = nullptr;
    GameObject::Destroy(vc->gameObject());
    engine.Step(kFrame);
}

float Flat(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// The loop as points 2 m apart with the radius of the bend at each (0 on a straight).
struct LoopPoint {
    Vec3 p;
    float radius;
};

std::vector<LoopPoint> LoopPoints() {
    std::vector<LoopPoint> pts;
    Vec3 pos = kLoopOrigin;
    float heading = 0;  // degrees, 0 = +z
    auto straight = [&](float length) {
        for (float d = 0; d < length; d += 2) {
            pts.push_back({pos, 0});
            pos += Vec3(std::sin(heading * math::kDeg2Rad), 0, std::cos(heading * math::kDeg2Rad)) * 2.0f;
        }
    };
    auto bend = [&](float radius, float degrees) {
        const float step = 2.0f / radius * math::kRad2Deg * (degrees > 0 ? 1.0f : -1.0f);
        for (float turned = 0; std::fabs(turned) < std::fabs(degrees); turned += step) {
            pts.push_back({pos, radius});
            heading += step;
            pos += Vec3(std::sin(heading * math::kDeg2Rad), 0, std::cos(heading * math::kDeg2Rad)) * 2.0f;
        }
    };
    // A 300 m straight, a hairpin, the back straight with a chicane in it, and a second hairpin.
    straight(300);
    bend(40, 180);
    straight(90);
    bend(60, -30);
    bend(60, 30);
    bend(60, 30);
    bend(60, -30);
    straight(90);
    bend(40, 180);
    // What the 2 m steps left open is closed in a straight line.
    Vec3 gap = kLoopOrigin - pos;
    for (float d = 0; d < glm::length(gap); d += 2) pts.push_back({pos + glm::normalize(gap) * d, 0});
    return pts;
}

}  // namespace

void BuildGround() {
    GameObject* ground = GameObject::Create("PerfGround");
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = Vec3(2000, 1, 20000);
    box->center = Vec3(0, -0.5f, 0);
}

StraightFigures Straight(Engine& engine, const Template& tmpl, int topSpeed, bool brakeAt100) {
    StraightFigures f;
    VehicleController* vc = Spawn(tmpl, Vec3(0, 0, -900), 0);
    if (!vc) return f;
    if (topSpeed > 0) vc->maxSpeed = static_cast<float>(topSpeed);
    bool braking = false;
    vc->inputSource = [&] {
        VehicleInput in;
        in.throttle = braking ? 0.0f : 1.0f;
        in.brake = braking ? 1.0f : 0.0f;
        return in;
    };
    engine.Step(kFrame);  // settle on the wheels before the clock starts
    const double start = engine.time();
    Vec3 brakeFrom{0};
    float best = 0, bestAt = 0;
    while (engine.time() - start < kMaxRunSeconds) {
        engine.Step(kFrame);
        const float t = static_cast<float>(engine.time() - start);
        const float v = vc->speed();
        if (f.zeroTo100 < 0 && v >= 100) {
            f.zeroTo100 = t;
            if (brakeAt100) braking = true, brakeFrom = vc->transform().position();
        }
        if (braking) {
            if (v < 0.5f) {
                f.braking = math::Distance(brakeFrom, vc->transform().position());
                break;
            }
            continue;
        }
        if (v > best + 0.05f) best = v, bestAt = t;
        if (!brakeAt100 && t - bestAt > 4) break;  // no gain for four seconds: this is the top speed
    }
    f.topSpeed = best;
    Remove(engine, vc);
    return f;
}

float SkidPad(Engine& engine, const Template& tmpl) {
    // On the circle, heading along it anticlockwise seen from above (turning left).
    VehicleController* vc = Spawn(tmpl, kPadCentre + Vec3(kPadRadius, 0, 0), 0);
    if (!vc) return 0;
    float wanted = 30;
    vc->inputSource = [&] {
        Vec3 p = vc->transform().position() - kPadCentre;
        float a = std::atan2(p.z, p.x) + 14.0f / kPadRadius;  // 14 m ahead along the circle
        return DriveToward(*vc, kPadCentre + Vec3(std::cos(a), 0, std::sin(a)) * kPadRadius, wanted);
    };
    float best = 0, window = 0;
    int samples = 0;
    for (int i = 0; i < int(90 / kFrame); ++i) {
        engine.Step(kFrame);
        wanted += float(kFrame) * 1.5f;  // km/h per second
        Vec3 p = vc->transform().position() - kPadCentre;
        const float r = Flat(p);
        if (std::fabs(r - kPadRadius) > 15) break;  // run wide: past the limit
        if (std::fabs(r - kPadRadius) > 3) {
            window = 0, samples = 0;
            continue;
        }
        const float v = Flat(vc->rigidbody()->velocity());
        window += v * v / r / 9.81f, ++samples;
        if (samples == 60) {  // one second on the line
            best = std::max(best, window / 60.0f);
            window = 0, samples = 0;
        }
    }
    Remove(engine, vc);
    return best;
}

float LapLength() {
    return 2.0f * float(LoopPoints().size());
}

float Lap(Engine& engine, const Template& tmpl, float gripG) {
    const std::vector<LoopPoint> pts = LoopPoints();
    const size_t n = pts.size();
    VehicleController* vc = Spawn(tmpl, pts[0].p, 0);
    if (!vc) return -1;
    const float corner = 0.85f * std::max(0.3f, gripG) * 9.81f;  // m/s² the driver asks in a bend
    const float brake = 0.7f * std::max(0.3f, gripG) * 9.81f;
    size_t at = 0, covered = 0;
    vc->inputSource = [&] {
        const Vec3 p = vc->transform().position();
        size_t best = at;
        for (size_t k = 0; k < 20; ++k)  // the nearest point a little ahead of the last
            if (glm::length(pts[(at + k) % n].p - p) < glm::length(pts[best].p - p)) best = (at + k) % n;
        covered += (best + n - at) % n;
        at = best;
        float wanted = vc->maxSpeed;
        for (size_t k = 0; k < 100; ++k) {  // 200 m ahead: brake in time for the next bend
            const float r = pts[(at + k) % n].radius;
            if (r <= 0) continue;
            const float vCorner = std::sqrt(corner * r);
            wanted = std::min(wanted, 3.6f * std::sqrt(vCorner * vCorner + 2 * brake * 2.0f * float(k)));
        }
        return DriveToward(*vc, pts[(at + 8) % n].p, wanted);
    };
    float lap = -1;
    const double start = engine.time();
    while (engine.time() - start < 180) {
        engine.Step(kFrame);
        if (covered >= n) {
            lap = static_cast<float>(engine.time() - start);
            break;
        }
        if (glm::length(pts[at].p - vc->transform().position()) > 20) break;  // off the loop
    }
    Remove(engine, vc);
    return lap;
}

}  // namespace perf
