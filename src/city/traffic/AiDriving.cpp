#include "city/traffic/AiDriving.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

VehicleInput DriveToward(const VehicleController& car, const Vec3& target, float wantedKmh) {
    const Transform& t = car.transform();
    Vec3 local = t.InverseTransformPoint(target);
    VehicleInput in;
    float angle = std::atan2(local.x, std::max(0.1f, local.z + 0.5f)) * math::kRad2Deg;
    if (local.z < 0 && std::fabs(local.x) < 2.0f)
        angle = local.x >= 0 ? 90.0f : -90.0f;  // behind: turn round
    in.steer = std::clamp(angle / std::max(5.0f, car.maxSteerAngle * 0.8f), -1.0f, 1.0f);
    float speed = car.speed();
    float err = wantedKmh - speed;
    if (wantedKmh <= 0.5f) {
        // Brakes while rolling; the handbrake holds it once still (the brake pedal would back it up).
        if (speed > 0.5f)
            in.brake = 1;
        else
            in.handbrake = 1;
    } else if (err > 0) {
        in.throttle = std::clamp(err / 15.0f, 0.15f, 1.0f);
    } else if (err < -4.0f && speed > 3.0f) {
        in.brake = std::clamp(-err / 20.0f, 0.0f, 1.0f);
    }
    return in;
}

float ClearAhead(const VehicleController& car, float range) {
    const Transform& t = car.transform();
    // Start the rays just ahead of the car's own solid shapes.
    float halfLength = 0.5f;
    for (Collider* c : car.gameObject()->GetComponentsInChildren<Collider>())
        if (!c->isTrigger) {
            Bounds b = c->bounds();
            for (Vec3 corner : {b.min(), b.max()})
                halfLength = std::max(halfLength, glm::dot(corner - t.position(), t.forward()));
        }
    Vec3 fwd = t.forward();
    Vec3 origin = t.position() + Vec3(0, 0.7f, 0) + fwd * (halfLength + 0.2f);
    float best = range;
    // Three rays: centre and the two front corners, a little fanned out.
    Vec3 right = t.right();
    for (float side : {0.0f, -0.8f, 0.8f}) {
        RaycastHit hit;
        Vec3 o = origin + right * side;
        if (Physics::Raycast(o, fwd, &hit, range)) {
            if (hit.normal.y > 0.8f) continue;  // the road itself on a slope
            Rigidbody* own = car.gameObject()->GetComponent<Rigidbody>();
            if (hit.rigidbody() == own) continue;
            best = std::min(best, hit.distance);
        }
    }
    return best;
}

}  // namespace platform
