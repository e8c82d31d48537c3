#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
using namespace physics_detail;

namespace {
constexpr float kGravity = 9.81f;
constexpr float kStaticGrip = 1.05f;         // road friction while the tyre rolls
constexpr float kSlidingGrip = 0.75f;        // ... while it slides
constexpr float kCorneringStiffness = 9.0f;  // lateral force per radian of slip, per unit load
constexpr float kRollingResistance = 0.012f;
constexpr float kRollInfluence = 0.35f;  // how much of the tyre's side force rolls the body
constexpr int kForwardGears = 6;
constexpr float kReverseSpeed = 30.0f;  // km/h
constexpr float kAirDamping = 2.5f;     // per second, pitch and roll spin in the air
constexpr float kAirLevelling = 1.2f;   // rad/s of levelling per radian of tilt in the air

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    WheelRay(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
};
}  // namespace

VehicleController::~VehicleController() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveStepListener(this);
}

void VehicleController::SetDriveLayout(int listIndex) {
    if (listIndex >= 0 && listIndex <= 3) driveLayout = static_cast<DriveLayout>(listIndex);
}

void VehicleController::SetInput(const VehicleInput& in) {
    throttleInput = in.throttle;
    brakeInput = in.brake;
    steerInput = in.steer;
    handbrakeInput = in.handbrake;
    boostInput = in.boost;
}

int VehicleController::dashboardSpeed() const {
    return static_cast<int>(std::fabs(speed_));
}
std::string VehicleController::dashboardSpeedText() const {
    return std::to_string(dashboardSpeed());
}

bool VehicleController::isGrounded() const {
    for (VehicleWheel* w : AllWheels())
        if (w->isGrounded()) return true;
    return false;
}

std::vector<VehicleWheel*> VehicleController::AllWheels() const {
    std::vector<VehicleWheel*> out;
    for (const Ref<VehicleWheel>* r : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
        if (VehicleWheel* w = r->get()) out.push_back(w);
    for (auto& r : extraWheels)
        if (VehicleWheel* w = r.get()) out.push_back(w);
    return out;
}

Rigidbody* VehicleController::rigidbody() const {
    return gameObject()->GetComponent<Rigidbody>();
}

void VehicleController::FindWheels() {
    std::vector<VehicleWheel*> found = gameObject()->GetComponentsInChildren<VehicleWheel>(true);
    auto named = AllWheels();
    Transform& car = transform();
    if (!frontLeftWheel && !frontRightWheel && !rearLeftWheel && !rearRightWheel && !found.empty()) {
        // Front is the half ahead of the middle of the wheels, left is negative x.
        float zMid = 0;
        for (auto* w : found) zMid += car.InverseTransformPoint(w->transform().position()).z;
        zMid /= float(found.size());
        auto pick = [&](bool front, bool left) -> VehicleWheel* {
            VehicleWheel* best = nullptr;
            float bestScore = -1e9f;
            for (auto* w : found) {
                Vec3 p = car.InverseTransformPoint(w->transform().position());
                if ((p.z >= zMid) != front || (p.x < 0) != left) continue;
                float score = front ? p.z : -p.z;
                if (score > bestScore) bestScore = score, best = w;
            }
            return best;
        };
        frontLeftWheel = pick(true, true);
        frontRightWheel = pick(true, false);
        rearLeftWheel = pick(false, true);
        rearRightWheel = pick(false, false);
        named = AllWheels();
        for (auto* w : found)
            if (std::find(named.begin(), named.end(), w) == named.end()) extraWheels.emplace_back(w);
    }
    for (VehicleWheel* w : AllWheels()) {
        w->localRest_ = car.InverseTransformPoint(w->transform().position());
        if (GameObject* m = w->wheelModel.get(); m && !w->modelRestKnown_) {
            w->modelRestLocal_ = car.InverseTransformPoint(m->transform().position());
            w->modelRestRotation_ = glm::inverse(car.rotation()) * m->transform().rotation();
            w->modelRestKnown_ = true;
        }
        w->suspensionLength_ = w->suspensionDistance;
    }
}

void VehicleController::Awake() {
    engineRunning_ = startEngineOnAwake;
    Rigidbody* rb = rigidbody();
    bool added = false;
    if (!rb) {
        rb = gameObject()->AddComponent<Rigidbody>();
        rb->SetMass(1350.0f);
        added = true;
    }
    rb->continuousCollision = true;
    FindWheels();
    if (added || rb->centerOfMass() == Vec3(0)) {
        // A low centre of mass between the axles keeps the car on its wheels in corners.
        auto wheels = AllWheels();
        if (!wheels.empty()) {
            Vec3 c(0);
            for (auto* w : wheels) c += w->localRest_;
            c /= float(wheels.size());
            rb->SetCenterOfMass(Vec3(0, c.y + 0.05f, c.z));
        }
    }
    if (added) rb->angularDrag = 0.1f;
}

void VehicleController::OnEnable() {
    PhysicsWorld::Get().AddStepListener(this);
    registered_ = true;
}

void VehicleController::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveStepListener(this);
    registered_ = false;
}

void VehicleController::BuildGears() {
    float radius = 0.34f;
    if (VehicleWheel* w = rearLeftWheel.get())
        radius = w->radius;
    else if (VehicleWheel* f = frontLeftWheel.get())
        radius = f->radius;
    float top = std::max(10.0f, maxSpeed) / 3.6f / radius;  // wheel rad/s at top speed
    float engineTop = 0.9f * std::max(maxEngineRPM, 1000.0f) * 2 * math::kPi / 60.0f;
    float topRatio = engineTop / top;
    float firstRatio = topRatio * 3.2f;
    gearRatios_.assign(kForwardGears, 0);
    for (int i = 0; i < kForwardGears; ++i) {
        float t = float(i) / float(kForwardGears - 1);
        gearRatios_[i] = firstRatio * std::pow(topRatio / firstRatio, t);
    }
    reverseRatio_ = firstRatio;
    finalDrive_ = 1.0f;
    gearsBuiltFor_ = maxSpeed * 100000.0f + maxEngineRPM + radius;
}

float VehicleController::EngineTorqueAt(float rpm) const {
    if (rpm >= maxEngineRPM) return 0;
    float peak = std::clamp(maxEngineTorqueAtRPM, minEngineRPM + 1, maxEngineRPM - 1);
    float t;
    if (rpm <= peak)
        t = 0.55f + 0.45f * std::clamp((rpm - minEngineRPM) / (peak - minEngineRPM), 0.0f, 1.0f);
    else
        t = 1.0f - 0.35f * std::clamp((rpm - peak) / (maxEngineRPM - peak), 0.0f, 1.0f);
    return maxEngineTorque * t;
}

void VehicleController::UpdateGearbox(float dt, float wheelSpeed) {
    if (gear_ == 0 || gearRatios_.empty()) return;
    if (shiftTimer_ > 0) {
        shiftTimer_ -= dt;
        return;
    }
    float rpmPerRadS = 60.0f / (2 * math::kPi);
    float rpm = std::fabs(wheelSpeed) * gearRatios_[gear_ - 1] * rpmPerRadS;
    if (gear_ < gearCount() && rpm > 0.92f * maxEngineRPM) {
        ++gear_;
        shiftTimer_ = 0.15f;
    } else if (gear_ > 1) {
        float lower = std::fabs(wheelSpeed) * gearRatios_[gear_ - 2] * rpmPerRadS;
        if (rpm < 0.5f * maxEngineRPM && lower < 0.8f * maxEngineRPM) {
            --gear_;
            shiftTimer_ = 0.1f;
        }
    }
}

void VehicleController::OnPhysicsSubstep(float dt) {
    if (!isActiveAndEnabled()) return;
    Rigidbody* rb = rigidbody();
    if (!rb || !rb->record() || rb->isKinematic()) return;
    BodyRecord& rec = *rb->record();
    btRigidBody* body = rec.body.get();
    // The wheels act through impulses, which Bullet ignores on a sleeping body.
    if (body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);
    btDiscreteDynamicsWorld* world = PhysicsWorld::Get().impl().world.get();
    if (gearsBuiltFor_ < 0 || gearRatios_.empty()) BuildGears();

    auto wheels = AllWheels();
    if (wheels.empty()) return;
    const btTransform frame = ObjectFrame(rec);
    const btMatrix3x3& basis = frame.getBasis();
    const btVector3 up = basis.getColumn(1), fwd = basis.getColumn(2);
    const btVector3 com = body->getCenterOfMassPosition();
    const float mass = rb->mass();
    const btVector3 vel = body->getLinearVelocity();
    const float vLongCar = float(vel.dot(fwd));
    const float speedKmh = vLongCar * 3.6f;

    // --- inputs ---
    if (!stepStarted_) {
        stepStarted_ = true;
        if (inputSource) SetInput(inputSource());
    }
    VehicleInput in{throttleInput, brakeInput, steerInput, handbrakeInput, boostInput};
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    in.handbrake = std::clamp(in.handbrake, 0.0f, 1.0f);
    in.boost = std::clamp(in.boost, 0.0f, 1.0f);
    if (!canControl) in = VehicleInput{0, 0, 0, 0.3f, 0};
    applied_ = in;
    steerSmoothed_ = math::MoveTowards(steerSmoothed_, in.steer, steerSpeed * dt);

    // Reverse: brake held at a standstill backs up; throttle at a standstill goes forward again.
    float drive = in.throttle, brake = in.brake;
    if (gear_ == 0) {
        if (in.throttle > 0.05f && speedKmh > -3.0f) gear_ = 1;
    } else if (in.brake > 0.05f && in.throttle < 0.05f && speedKmh < 3.0f && engineRunning_) {
        gear_ = 0;
    }
    if (gear_ == 0) {
        drive = in.brake;
        brake = in.throttle;
    }

    // --- steering, speed sensitive ---
    float speedShare = math::Clamp01(std::fabs(speedKmh) / std::max(20.0f, maxSpeed));
    float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
    float steerDeg = steerSmoothed_ * lock;

    // --- engine ---
    auto isFront = [&](VehicleWheel* w) { return w == frontLeftWheel.get() || w == frontRightWheel.get(); };
    float frontShare = driveLayout == DriveLayout::FrontWheelDrive  ? 1.0f
                       : driveLayout == DriveLayout::RearWheelDrive ? 0.0f
                       : driveLayout == DriveLayout::AllWheelDrive  ? 0.5f
                                                                   : std::clamp(biasedFrontShare, 0.0f, 1.0f);
    int nFront = 0, nRear = 0;
    float drivenOmega = 0, drivenCount = 0;
    for (auto* w : wheels) {
        bool f = isFront(w);
        (f ? nFront : nRear)++;
        float share = f ? frontShare : 1 - frontShare;
        if (share > 0) drivenOmega += w->omega_ * w->radius, drivenCount += 1;
    }
    float drivenSpeed = drivenCount > 0 ? drivenOmega / drivenCount : vLongCar;  // m/s at the tyre
    float wheelRadius = wheels.front()->radius;
    float ratio = gear_ == 0 ? reverseRatio_ : gearRatios_[std::clamp(gear_, 1, gearCount()) - 1];
    float rpmPerRadS = 60.0f / (2 * math::kPi);
    float wheelRpm = std::fabs(drivenSpeed) / wheelRadius * ratio * rpmPerRadS;
    // The clutch slips at pull-away, so the engine revs with the throttle.
    float launchRpm = minEngineRPM + drive * (maxEngineTorqueAtRPM - minEngineRPM) * 0.8f;
    float rpm = std::max(wheelRpm, (gear_ <= 1) ? launchRpm : minEngineRPM);
    float targetRpm = engineRunning_ ? std::min(rpm, maxEngineRPM) : 0.0f;
    engineRPM_ += (targetRpm - engineRPM_) * std::min(1.0f, dt * 12.0f);

    float engineTorque = 0;
    espActive_ = false;
    const float limit = gear_ == 0 ? kReverseSpeed : maxSpeed;
    // Driven wheels never turn faster than the rev limit or the speed limit allows, so a spinning
    // tyre cannot carry the car past either.
    const float omegaCap = std::min(maxEngineRPM / (ratio * rpmPerRadS), limit / 3.6f / wheelRadius);
    if (engineRunning_ && shiftTimer_ <= 0) {
        engineTorque = EngineTorqueAt(std::min(rpm, maxEngineRPM - 1)) * drive;
        engineTorque *= 1.0f + in.boost * (boostTorqueMultiplier - 1.0f);
        // The limiter: full power until 1.5 % below the top speed, none at it.
        float band = std::max(0.5f, 0.015f * limit);
        float over = std::fabs(speedKmh) - (limit - band);
        if ((gear_ == 0) == (speedKmh < 0) || std::fabs(speedKmh) < 1)
            engineTorque *= math::Clamp01(1.0f - over / band);
    }
    float wheelTorqueTotal = engineTorque * ratio * finalDrive_ * (gear_ == 0 ? -1.0f : 1.0f);

    // --- stability control: brake single wheels against yaw error ---
    float wheelBase = 2.6f;
    if (frontLeftWheel && rearLeftWheel)
        wheelBase = std::max(1.0f, frontLeftWheel->localRest_.z - rearLeftWheel->localRest_.z);
    float yaw = float(body->getAngularVelocity().dot(up));
    float espBrake[2][2] = {{0, 0}, {0, 0}};  // [front?][right?]
    if (ESP && std::fabs(vLongCar) > 5.0f) {
        float desired = vLongCar * std::tan(steerDeg * math::kDeg2Rad) / wheelBase;
        float cap = kStaticGrip * kGravity / std::max(1.0f, std::fabs(vLongCar));
        desired = std::clamp(desired, -cap, cap);
        float err = yaw - desired;
        if (std::fabs(err) > 0.08f) {
            espActive_ = true;
            bool oversteer = std::fabs(yaw) > std::fabs(desired);
            // Braking a wheel at lateral position x yaws the car by sign(x); pick the side against the error.
            int side = err > 0 ? 0 : 1;  // 0 = left (x < 0) wheel gives negative yaw
            espBrake[oversteer ? 1 : 0][side] =
                std::min(brakeTorque, 4000.0f * (std::fabs(err) - 0.08f) + 400.0f);
            wheelTorqueTotal *= 0.5f;
        }
    }

    // --- wheels: rays first, so the anti-roll bars see both sides ---
    struct Ray {
        bool hit = false;
        btVector3 point, normal, start;
        float length = 0;
        const btRigidBody* ground = nullptr;
    };
    std::vector<Ray> rays(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        VehicleWheel* w = wheels[i];
        btVector3 rest = frame * ToBt(w->localRest_);
        btVector3 start = rest + up * (w->suspensionDistance * 0.5f);
        btVector3 end = start - up * (w->suspensionDistance + w->radius);
        WheelRay cb(start, end, body);
        cb.m_collisionFilterGroup = kGroupBody;
        cb.m_collisionFilterMask = kGroupBody | kGroupStatic;
        world->rayTest(start, end, cb);
        Ray& r = rays[i];
        r.start = start;
        if (cb.hasHit()) {
            r.hit = true;
            r.point = cb.m_hitPointWorld;
            r.normal = cb.m_hitNormalWorld.normalized();
            r.length = float((cb.m_hitPointWorld - start).length()) - w->radius;
            r.ground = btRigidBody::upcast(cb.m_collisionObject);
            if (r.ground && r.ground->getInvMass() == 0 && !r.ground->isKinematicObject()) r.ground = nullptr;
        } else {
            r.length = w->suspensionDistance;
        }
    }
    auto compressionOf = [&](size_t i) {
        return rays[i].hit ? std::clamp(wheels[i]->suspensionDistance - rays[i].length, 0.0f,
                                        wheels[i]->suspensionDistance)
                           : 0.0f;
    };
    auto antiRollFor = [&](size_t i) {
        VehicleWheel* w = wheels[i];
        VehicleWheel* other = w == frontLeftWheel.get()    ? frontRightWheel.get()
                              : w == frontRightWheel.get() ? frontLeftWheel.get()
                              : w == rearLeftWheel.get()   ? rearRightWheel.get()
                              : w == rearRightWheel.get()  ? rearLeftWheel.get()
                                                           : nullptr;
        if (!other) return 0.0f;
        auto it = std::find(wheels.begin(), wheels.end(), other);
        size_t j = size_t(it - wheels.begin());
        return antiRoll * (compressionOf(i) - compressionOf(j));
    };

    bool anyGrounded = false;
    absActive_ = tcsActive_ = false;
    // Every wheel sees the body as it was at the start of the substep; the pushes land together, so
    // no wheel is favoured by its place in the list.
    struct Push {
        btVector3 impulse, rel;
    };
    std::vector<Push> impulses;
    impulses.reserve(wheels.size() * 3);
    for (size_t i = 0; i < wheels.size(); ++i) {
        VehicleWheel* w = wheels[i];
        Ray& r = rays[i];
        bool front = isFront(w);
        bool rightSide = w->localRest_.x > 0;
        w->steerAngle_ = front ? steerDeg : 0.0f;
        float share = front ? frontShare : 1 - frontShare;
        int axleCount = front ? nFront : nRear;
        float Td = axleCount > 0 ? wheelTorqueTotal * share / float(axleCount) : 0.0f;
        float Tb = brake * brakeTorque;
        if (!front) Tb += in.handbrake * handbrakeTorque;
        Tb += espBrake[front ? 1 : 0][rightSide ? 1 : 0];
        const float I = std::max(0.2f, 0.5f * w->mass * w->radius * w->radius);
        const float radius = w->radius;
        w->suspensionLength_ = r.length;
        w->compression_ = w->suspensionDistance > 0 ? compressionOf(i) / w->suspensionDistance : 0.0f;
        w->grounded_ = r.hit;
        w->motorTorque_ = Td;
        if (!r.hit) {
            // Free wheel: drive and brakes act on it alone.
            float om = w->omega_ + dt * Td / I;
            float dec = dt * (Tb + 5.0f) / I;
            om = std::fabs(om) <= dec ? 0.0f : om - Sign(om) * dec;
            w->omega_ = om;
            w->brakeTorque_ = Tb;
            w->slipLong_ = w->slipLat_ = 0;
            continue;
        }
        anyGrounded = true;
        w->contactPoint_ = FromBt(r.point);
        w->contactNormal_ = FromBt(r.normal);
        btVector3 rel = r.point - com;
        btVector3 pointVel = body->getVelocityInLocalPoint(rel);
        if (r.ground)
            pointVel -= r.ground->getVelocityInLocalPoint(r.point - r.ground->getCenterOfMassPosition());

        // Suspension: spring, damper and a bump stop, along the body's up.
        float x = compressionOf(i);
        float xDot = -float(pointVel.dot(up));
        float Fs = w->suspensionSpring * x + w->suspensionDamper * xDot + antiRollFor(i);
        if (r.length < 0) Fs += w->suspensionSpring * 10.0f * (-r.length);
        Fs = std::max(0.0f, Fs);
        impulses.push_back({up * (Fs * dt), rel});

        // Tyre frame on the road.
        btVector3 n = r.normal;
        btVector3 wheelFwd = fwd.rotate(up, w->steerAngle_ * math::kDeg2Rad);
        btVector3 fG = wheelFwd - n * wheelFwd.dot(n);
        if (fG.length2() < 1e-6f) continue;
        fG.normalize();
        btVector3 sG = n.cross(fG);  // right of the tyre
        pointVel = body->getVelocityInLocalPoint(rel);
        if (r.ground)
            pointVel -= r.ground->getVelocityInLocalPoint(r.point - r.ground->getCenterOfMassPosition());
        float vLong = float(pointVel.dot(fG));
        float vLat = float(pointVel.dot(sG));
        float Fz = Fs * float(std::max(btScalar(0), n.dot(up)));
        float mE = std::clamp(Fz / kGravity, 0.05f * mass, mass);
        float muS = kStaticGrip * w->forwardGrip * Fz;
        float muK = kSlidingGrip * w->forwardGrip * Fz;
        float k = dt * (radius * radius / I + 1.0f / mE);  // force -> change of slip speed
        float omega = w->omega_;
        Tb += kRollingResistance * Fz * radius;

        auto rollingForce = [&](float td, float tb, float sb) {
            return (omega * radius - vLong + dt * radius * (td - tb * sb) / I) / k;
        };
        float sb = omega != 0 ? Sign(omega) : (vLong != 0 ? Sign(vLong) : Sign(Td));
        // Assists trim the torques to what the tyre can hold.
        bool braking = Tb > kRollingResistance * Fz * radius + 1.0f;
        if (ABS && braking && std::fabs(vLong) > 1.5f) {
            float target = -0.92f * muS * Sign(vLong);
            float tbMax = (omega * radius - vLong + dt * radius * Td / I - target * k) * I /
                          (dt * radius * (sb == 0 ? 1 : sb));
            if (tbMax < Tb) {
                Tb = std::max(0.0f, tbMax);
                absActive_ = true;
            }
        }
        if (TCS && Td != 0) {
            float target = 0.92f * muS * Sign(Td);
            float Fa = rollingForce(Td, Tb, sb);
            if (std::fabs(Fa) > std::fabs(target) && Sign(Fa) == Sign(Td)) {
                float tdMax =
                    (target * k - (omega * radius - vLong) + dt * radius * Tb * sb / I) * I / (dt * radius);
                float trimmed = Td > 0 ? std::clamp(tdMax, 0.0f, Td) : std::clamp(tdMax, Td, 0.0f);
                if (trimmed != Td) tcsActive_ = true;
                Td = trimmed;
            }
        }
        w->brakeTorque_ = Tb;

        float Fx;
        bool sliding = false;
        float omegaNew;
        if (braking && std::fabs(vLong) < 0.3f && std::fabs(omega * radius) < 0.3f && Tb >= std::fabs(Td)) {
            // Held by the brakes (or rolling resistance) at a standstill.
            Fx = std::clamp(-vLong * mE / dt, -muS, muS);
            omegaNew = 0;
        } else {
            Fx = rollingForce(Td, Tb, sb);
            omegaNew = omega + dt * (Td - Tb * sb - Fx * radius) / I;
            bool crosses = sb != 0 && omegaNew * sb < 0 && Tb > 0;
            if (crosses) {
                // The brake stops the wheel: it locks and the tyre slides unless the car is nearly still.
                float Fstick = -vLong * mE / dt;
                if (std::fabs(Fstick) <= muS && std::fabs(Td - Fstick * radius) <= Tb) {
                    Fx = Fstick;
                } else {
                    Fx = -Sign(vLong) * muK;
                    sliding = true;
                }
                omegaNew = 0;
            } else if (std::fabs(Fx) > muS) {
                Fx = Sign(Fx) * muK;
                sliding = true;
                omegaNew = omega + dt * (Td - Tb * sb - Fx * radius) / I;
                if (sb != 0 && omegaNew * sb < 0 && Tb > 0) omegaNew = 0;
            }
        }

        // Lateral force from the slip angle, never more than would stop the sideways slide this substep.
        float sideGrip = w->sidewaysGrip * (front ? 1.0f : (1.0f - 0.45f * in.handbrake));
        float Fy;
        float latCap = 0.5f * std::fabs(vLat) * mE / dt;
        if (sliding) {
            float sLong = omegaNew * radius - vLong;
            float len = std::sqrt(sLong * sLong + vLat * vLat);
            float total = kSlidingGrip * Fz * sideGrip;
            Fy = len > 1e-4f ? -vLat / len * total : 0.0f;
            Fx = len > 1e-4f ? sLong / len * muK : Fx;
        } else {
            float alpha = vLat / std::max(std::fabs(vLong), 3.0f);
            Fy = -kCorneringStiffness * alpha * Fz * sideGrip;
            float maxTotal = kStaticGrip * Fz * sideGrip;
            Fy = std::clamp(Fy, -maxTotal, maxTotal);
            float mag = std::sqrt(Fx * Fx + Fy * Fy);
            float circle = kStaticGrip * Fz * std::max(w->forwardGrip, sideGrip);
            if (mag > circle) {
                float s = circle / mag;
                Fy *= s;
                float FxScaled = Fx * s;
                // The wheel keeps what the tyre did not pass to the road.
                omegaNew += dt * (Fx - FxScaled) * radius / I;
                Fx = FxScaled;
            }
        }
        Fy = std::clamp(Fy, -latCap, latCap);
        if (share > 0)
            omegaNew = std::clamp(omegaNew, gear_ == 0 ? -omegaCap : -1e4f, gear_ == 0 ? 1e4f : omegaCap);
        w->omega_ = omegaNew;
        w->slipLong_ = omegaNew * radius - vLong;
        w->slipLat_ = vLat;

        btVector3 relSide = rel - up * (rel.dot(up) * (1.0f - kRollInfluence));
        impulses.push_back({fG * (Fx * dt), rel});
        impulses.push_back({sG * (Fy * dt), relSide});
        w->spinAngle_ = std::fmod(w->spinAngle_ + omegaNew * dt * math::kRad2Deg, 360.0f);
    }

    for (const Push& p : impulses) body->applyImpulse(p.impulse, p.rel);

    // Aerodynamics: drag always, down-force when on the road.
    btVector3 v = body->getLinearVelocity();
    float sp = float(v.length());
    if (sp > 0.01f) body->applyCentralImpulse(-v * (aeroDrag * sp * dt));
    if (anyGrounded) {
        body->applyCentralImpulse(-up * (downForce * std::fabs(vLongCar) * dt));
    } else {
        // In the air: pitch and roll ease towards level, so jumps land on the wheels.
        btVector3 av = body->getAngularVelocity();
        btVector3 spin = av - up * av.dot(up);
        btVector3 level = up.cross(btVector3(0, 1, 0)) * kAirLevelling;
        body->setAngularVelocity(av + (level - spin) * std::min(1.0f, kAirDamping * dt));
    }
    // Shift on road speed: a spinning tyre must not run the box up to top gear at a standstill.
    UpdateGearbox(dt, vLongCar / wheelRadius);
    yawRate_ = yaw;
}

void VehicleController::OnPhysicsStepEnd(float dt) {
    if (!isActiveAndEnabled()) return;
    stepStarted_ = false;
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    if (inputApplied) inputApplied(applied_);
    Vec3 v = rb->velocity();
    speed_ = glm::dot(v, transform().forward()) * 3.6f;
    if (!engineRunning_) engineRPM_ = 0;
    if (!autoReset || rb->isKinematic()) {
        upsideDownTime_ = 0;
        return;
    }
    bool tipped = glm::dot(transform().up(), Vec3(0, 1, 0)) < 0.3f;
    if (tipped && glm::length(v) < 2.0f)
        upsideDownTime_ += dt;
    else
        upsideDownTime_ = 0;
    if (upsideDownTime_ > 3.0f) ResetOnWheels();
}

void VehicleController::ResetOnWheels() {
    upsideDownTime_ = 0;
    Vec3 f = transform().forward();
    f.y = 0;
    if (glm::length(f) < 1e-3f) f = transform().up() * -1.0f, f.y = 0;
    if (glm::length(f) < 1e-3f) f = Vec3(0, 0, 1);
    transform().SetPositionAndRotation(transform().position() + Vec3(0, 1.5f, 0),
                                       math::LookRotation(glm::normalize(f)));
    if (Rigidbody* rb = rigidbody()) {
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    }
    for (VehicleWheel* w : AllWheels()) w->omega_ = 0;
}

void VehicleController::UpdateVisuals() {
    Transform& car = transform();
    for (VehicleWheel* w : AllWheels()) {
        GameObject* m = w->wheelModel.get();
        if (!m || !w->modelRestKnown_) continue;
        float travel =
            w->suspensionDistance * 0.5f - std::clamp(w->suspensionLength_, 0.0f, w->suspensionDistance);
        Vec3 local = w->modelRestLocal_ + Vec3(0, travel, 0);
        Quat rot = car.rotation() * glm::angleAxis(w->steerAngle_ * math::kDeg2Rad, Vec3(0, 1, 0)) *
                   glm::angleAxis(w->spinAngle_ * math::kDeg2Rad, Vec3(1, 0, 0)) * w->modelRestRotation_;
        m->transform().SetPositionAndRotation(car.TransformPoint(local), rot);
    }
    if (GameObject* sw = steeringWheelModel.get()) {
        float turn = -steerSmoothed_ * maxSteerAngle * steeringWheelTurnMultiplier;
        Vec3 e = sw->transform().localEulerAngles();
        sw->transform().SetLocalEulerAngles(Vec3(e.x, e.y, turn));
    }
}

void VehicleController::LateUpdate() {
    UpdateVisuals();
}

}  // namespace platform
