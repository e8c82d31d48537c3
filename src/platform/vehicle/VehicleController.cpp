#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/Lanes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Aerodynamics.h"
#include "platform/vehicle/SpinAngle.h"
#include "platform/vehicle/Suspension.h"

namespace platform {
using namespace physics_detail;

namespace {
constexpr float kGravity = 9.81f;
constexpr float kRollInfluence = 0.35f;  // how much of the tyre's side force rolls the body

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
}  // namespace

struct VehicleController::Scratch {
    struct Push {
        Lanes impulse, rel;
    };
    Suspension suspension;
    // Three pushes a wheel at most, written in place: sized once for the car's wheels, then reused.
    std::vector<Push> pushes;
    size_t pushCount = 0;
    void Add(Lanes impulse, Lanes rel) { pushes[pushCount++] = {impulse, rel}; }
    // Which wheels are on the front axle, by the wheels' order; taken with the wheels.
    std::vector<unsigned char> front;
    std::vector<VehicleWheel*> taken;  // this step's wheels, beside the last step's
    // The body's centre-of-mass shift and its inverse, which changes only when the shift does.
    btTransform comOffset = btTransform::getIdentity(), comInverse = btTransform::getIdentity();
    const btTransform& ComInverse(const btTransform& offset) {
        if (std::memcmp(&offset, &comOffset, sizeof(btTransform)) != 0) {
            comOffset = offset;
            comInverse = offset.inverse();
        }
        return comInverse;
    }
    // The pushes in the order they were made, each as Bullet's applyImpulse makes it, on the body's
    // velocities held in registers rather than written back after each one, three components at once.
    void Apply(btRigidBody& body) const;
};

void VehicleController::Scratch::Apply(btRigidBody& body) const {
    if (body.getInvMass() == btScalar(0)) return;
    const Lanes lf = Load(body.getLinearFactor()), af = Load(body.getAngularFactor());
    const Lanes invMass = Splat(body.getInvMass());
    const Columns invInertia(body.getInvInertiaTensorWorld());
    Lanes v = Load(body.getLinearVelocity()), w = Load(body.getAngularVelocity());
    for (size_t p = 0; p < pushCount; ++p) {
        // Bullet's applyImpulse: the velocity gains impulse * factor / mass, the spin the inverse
        // inertia times rel x (impulse * factor), times the angular factor.
        const Lanes a = pushes[p].impulse * lf, rel = pushes[p].rel;
        v += a * invMass;
        const Lanes c = Cross(rel, a);
        w += (invInertia * c) * af;
    }
    btVector3 lin = body.getLinearVelocity(), ang = body.getAngularVelocity();
    lin.setX(v[0]), lin.setY(v[1]), lin.setZ(v[2]);
    ang.setX(w[0]), ang.setY(w[1]), ang.setZ(w[2]);
    body.setLinearVelocity(lin);
    body.setAngularVelocity(ang);
}

// The body as it was at the start of the substep: every wheel sees the same, and the pushes land
// together, so no wheel is favoured by its place in the list.
struct VehicleController::StepState {
    btRigidBody* body;
    btVector3 up, fwd, com;
    btVector3 wheelFwd[2];  // the front wheels' heading (steered) and the others' (straight)
    float mass, vLongCar, dt, steerDeg, brake;
    VehicleInput in;
    // The same in lanes for the wheels' sums, with the body's velocities (which the wheels read
    // before any push lands).
    Lanes up4, com4, linVel, angVel, wheelFwd4[2];
    float driveTorque[2];  // at one wheel of the front axle, and of the others
    bool spinCap[2];       // the axle is driven, so its wheels keep to the engine's limits
};

// The wheel models only follow the wheels for the picture; nothing reads their pose back.
VehicleController::VehicleController() : scratch_(std::make_unique<Scratch>()) {
    SetDrawOnly(kLateUpdateHook);
}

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
    // Asked by drivers inside the physics step, so it walks the wheels without building a list.
    for (const Ref<VehicleWheel>* r : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
        if (VehicleWheel* w = r->get(); w && w->isGrounded()) return true;
    for (const Ref<VehicleWheel>& r : extraWheels)
        if (VehicleWheel* w = r.get(); w && w->isGrounded()) return true;
    return false;
}

std::vector<VehicleWheel*> VehicleController::AllWheels() const {
    std::vector<VehicleWheel*> out;
    CollectWheels(out);
    return out;
}

void VehicleController::CollectWheels(std::vector<VehicleWheel*>& out) const {
    out.clear();
    for (const Ref<VehicleWheel>* r : {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel})
        if (VehicleWheel* w = r->get()) out.push_back(w);
    for (auto& r : extraWheels)
        if (VehicleWheel* w = r.get()) out.push_back(w);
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
    world_ = &PhysicsWorld::Get();
    world_->AddStepListener(this);
    registered_ = true;
}

void VehicleController::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveStepListener(this);
    registered_ = false;
    wheelsTaken_ = false;
}

float VehicleController::GearRadius() const {
    if (VehicleWheel* w = rearLeftWheel.get()) return w->radius;
    if (VehicleWheel* f = frontLeftWheel.get()) return f->radius;
    return 0.34f;
}

void VehicleController::TakeWheels() {
    wheelsTaken_ = true;
    // Axles and bars follow from the list and which wheels have the four names: most steps change
    // neither.
    CollectWheels(scratch_->taken);
    const std::array<VehicleWheel*, 4> named{frontLeftWheel.get(), frontRightWheel.get(), rearLeftWheel.get(),
                                             rearRightWheel.get()};
    if (wheelsKnown_ && named == named_ && scratch_->taken == wheels_) return;
    wheelsKnown_ = true;
    named_ = named;
    wheels_.swap(scratch_->taken);
    std::vector<unsigned char>& front = scratch_->front;
    front.resize(wheels_.size());
    for (size_t i = 0; i < wheels_.size(); ++i) front[i] = IsFrontWheel(wheels_[i]) ? 1 : 0;
    scratch_->suspension.SetWheels(*this, wheels_);
}

VehicleInput VehicleController::TakeInput(float dt) {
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
    return in;
}

// Steering is speed sensitive: full lock at a standstill, the high-speed lock at the top speed.
float VehicleController::SteerAngle(float speedKmh) const {
    float speedShare = math::Clamp01(std::fabs(speedKmh) / std::max(20.0f, maxSpeed));
    float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;
    return steerSmoothed_ * lock;
}

void VehicleController::OnPhysicsSubstep(float dt) {
    if (!isActiveAndEnabled()) return;
    Rigidbody* rb = rigidbody();
    if (!rb || !rb->record() || rb->isKinematic()) return;
    BodyRecord& rec = *rb->record();
    btRigidBody* body = rec.body.get();
    // The wheels act through impulses, which Bullet ignores on a sleeping body.
    if (body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);
    WorldImpl& world = world_->impl();
    driveline_.EnsureGears(*this, GearRadius());

    // The game changes wheels between fixed steps only, never inside one.
    if (!wheelsTaken_) TakeWheels();
    if (wheels_.empty()) return;
    // The object's frame, as ObjectFrame gives it.
    const btTransform frame =
        TransformProduct(body->getWorldTransform(), scratch_->ComInverse(rec.comOffset));
    const btMatrix3x3& basis = frame.getBasis();
    StepState st{};
    st.body = body;
    st.up = basis.getColumn(1);
    st.fwd = basis.getColumn(2);
    st.com = body->getCenterOfMassPosition();
    st.mass = rb->mass();
    st.dt = dt;
    st.vLongCar = float(body->getLinearVelocity().dot(st.fwd));
    const float speedKmh = st.vLongCar * 3.6f;
    st.in = TakeInput(dt);
    float drive = 0;
    driveline_.SelectDirection(st.in, speedKmh, engineRunning_, drive, st.brake);
    st.steerDeg = SteerAngle(speedKmh);
    st.wheelFwd[0] = st.fwd.rotate(st.up, st.steerDeg * math::kDeg2Rad);
    st.wheelFwd[1] = st.fwd.rotate(st.up, 0.0f * math::kDeg2Rad);
    st.up4 = Load(st.up), st.com4 = Load(st.com);
    st.linVel = Load(body->getLinearVelocity()), st.angVel = Load(body->getAngularVelocity());
    st.wheelFwd4[0] = Load(st.wheelFwd[0]), st.wheelFwd4[1] = Load(st.wheelFwd[1]);

    // Driveline, then stability control, which may take half of its torque.
    driveline_.Drive(*this, wheels_, scratch_->front, dt, drive, st.in.boost, speedKmh, st.vLongCar);
    float wheelBase = 2.6f;
    if (frontLeftWheel && rearLeftWheel)
        wheelBase = std::max(1.0f, frontLeftWheel->localRest_.z - rearLeftWheel->localRest_.z);
    const float yaw = float(body->getAngularVelocity().dot(st.up));
    if (assists_.Stability(*this, st.vLongCar, st.steerDeg, yaw, wheelBase)) driveline_.CutTorque(0.5f);
    st.driveTorque[0] = driveline_.WheelTorque(true);
    st.driveTorque[1] = driveline_.WheelTorque(false);
    st.spinCap[0] = driveline_.AxleShare(true) > 0;
    st.spinCap[1] = driveline_.AxleShare(false) > 0;

    // The ground near the car is gathered again once its rays have moved about a fixed step's travel.
    const btScalar reach = 0.5f + float(body->getLinearVelocity().length()) * dt * 4.0f;
    scratch_->suspension.CastRays(world, frame, st.up, reach);
    assists_.ClearWheelFlags();
    if (scratch_->pushes.size() < 3 * wheels_.size()) scratch_->pushes.resize(3 * wheels_.size());
    scratch_->pushCount = 0;
    for (size_t i = 0; i < wheels_.size(); ++i) SolveWheel(st, i);
    scratch_->Apply(*body);

    const bool grounded =
        std::any_of(wheels_.begin(), wheels_.end(), [](VehicleWheel* w) { return w->isGrounded(); });
    Aerodynamics::Apply(*this, *body, st.up, st.vLongCar, grounded, dt);
    driveline_.UpdateGearbox(*this, dt, st.vLongCar / wheels_.front()->radius);
    yawRate_ = yaw;
}

// One wheel: suspension force, brake and drive torques trimmed by the assists, then the tyre.
void VehicleController::SolveWheel(const StepState& st, size_t i) {
    const float dt = st.dt;
    Suspension& susp = scratch_->suspension;
    VehicleWheel* w = wheels_[i];
    const Suspension::Ray& r = susp.ray(i);
    const bool front = scratch_->front[i] != 0;
    w->steerAngle_ = front ? st.steerDeg : 0.0f;
    float Td = st.driveTorque[front ? 0 : 1];
    float Tb = assists_.WheelBrake(brakeTorque, handbrakeTorque, front, w->localRest_.x > 0, st.brake,
                                   st.in.handbrake);
    const float I = std::max(0.2f, 0.5f * w->mass * w->radius * w->radius);
    const float radius = w->radius;
    susp.UpdateWheel(i);
    w->motorTorque_ = Td;
    if (!r.hit) {
        // Free wheel: drive and brakes act on it alone.
        float om = w->omega_ + dt * Td / I;
        float dec = dt * (Tb + 5.0f) / I;
        om = std::fabs(om) <= dec ? 0.0f : om - Sign(om) * dec;
        w->omega_ = om;
        w->brakeTorque_ = Tb;
        w->slipLong_ = w->slipLat_ = 0;
        return;
    }
    w->contactPoint_ = FromBt(r.point);
    w->contactNormal_ = FromBt(r.normal);
    const Lanes up = st.up4, point = Load(r.point), n = Load(r.normal);
    const Lanes rel = point - st.com4;
    // The body's velocity stays as it was through the wheels: the pushes land after the last one.
    // Each line is Bullet's vector sum, in lanes.
    Lanes pointVel = st.linVel + Cross(st.angVel, rel);  // getVelocityInLocalPoint
    if (r.ground)
        pointVel -=
            Load(r.ground->getLinearVelocity()) +
            Cross(Load(r.ground->getAngularVelocity()), point - Load(r.ground->getCenterOfMassPosition()));
    const float Fs = susp.Force(antiRoll, i, -Dot(pointVel, up));
    scratch_->Add(up * Splat(Fs * dt), rel);

    // Tyre frame on the road.
    const Lanes wheelFwd = st.wheelFwd4[front ? 0 : 1];
    Lanes fG = wheelFwd - n * Splat(Dot(wheelFwd, n));
    const float fG2 = Dot(fG, fG);
    if (fG2 < 1e-6f) return;
    fG *= Splat(1.0f / std::sqrt(fG2));  // normalize(): times one over the length
    const Lanes sG = Cross(n, fG);       // right of the tyre
    TyreContact c;
    c.vLong = Dot(pointVel, fG);
    c.vLat = Dot(pointVel, sG);
    c.load = Fs * std::max(0.0f, Dot(n, up));
    c.effectiveMass = std::clamp(c.load / kGravity, 0.05f * st.mass, st.mass);
    c.omega = w->omega_;
    c.radius = radius;
    c.inertia = I;
    c.forwardGrip = w->forwardGrip;
    c.sideGrip = w->sidewaysGrip * (front ? 1.0f : (1.0f - 0.45f * st.in.handbrake));
    c.dt = dt;
    c = TyreModel::Make(c, tyre);

    Tb += BrakeAssists::RollingResistance(c.load, radius);
    const float sb = c.omega != 0 ? Sign(c.omega) : (c.vLong != 0 ? Sign(c.vLong) : Sign(Td));
    const bool braking = BrakeAssists::IsBraking(Tb, c.load, radius);
    assists_.Abs(ABS, c, Td, Tb, sb, braking);
    if (TCS) assists_.Tcs(*this, c, Td, Tb, sb);
    w->brakeTorque_ = Tb;

    TyreForces f = TyreModel::Solve(c, tyre, Td, Tb, sb, braking);
    if (st.spinCap[front ? 0 : 1]) {
        const float cap = driveline_.omegaCap();
        const bool rev = driveline_.gear() == 0;
        f.omega = std::clamp(f.omega, rev ? -cap : -1e4f, rev ? 1e4f : cap);
    }
    w->omega_ = f.omega;
    w->slipLong_ = f.omega * radius - c.vLong;
    w->slipLat_ = c.vLat;

    const Lanes relSide = rel - up * Splat(Dot(rel, up) * (1.0f - kRollInfluence));
    scratch_->Add(fG * Splat(f.Fx * dt), rel);
    scratch_->Add(sG * Splat(f.Fy * dt), relSide);
    w->spinAngle_ = WrapSpinDegrees(w->spinAngle_ + f.omega * dt * math::kRad2Deg);
}

void VehicleController::OnPhysicsStepEnd(float dt) {
    wheelsTaken_ = false;
    if (!isActiveAndEnabled()) return;
    stepStarted_ = false;
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    if (inputApplied) inputApplied(applied_);
    Vec3 v = rb->velocity();
    speed_ = glm::dot(v, transform().forward()) * 3.6f;
    if (!engineRunning_) driveline_.StopRevs();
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
    CollectWheels(visualWheels_);
    for (VehicleWheel* w : visualWheels_) {
        GameObject* m = w->wheelModel.get();
        if (!m || !w->modelRestKnown_) continue;
        float travel =
            w->suspensionDistance * 0.5f - std::clamp(w->suspensionLength_, 0.0f, w->suspensionDistance);
        Vec3 local = w->modelRestLocal_ + Vec3(0, travel, 0);
        Quat rot = glm::angleAxis(w->steerAngle_ * math::kDeg2Rad, Vec3(0, 1, 0)) *
                   glm::angleAxis(w->spinAngle_ * math::kDeg2Rad, Vec3(1, 0, 0)) * w->modelRestRotation_;
        Transform& model = m->transform();
        Transform* holder = model.parent();
        if (holder == &car) {
            model.SetLocalPositionAndRotation(local, rot);
        } else if (holder && holder->parent() == &car) {
            // The usual build (the model under its wheel, the wheel under the car): the pose in the
            // wheel's own frame, without walking up to the world and back.
            const Quat toHolder = glm::inverse(holder->localRotation());
            const Vec3 d = toHolder * (local - holder->localPosition());
            const Vec3& s = holder->localScale();
            auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            model.SetLocalPositionAndRotation({safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)},
                                              toHolder * rot);
        } else {
            model.SetPositionAndRotation(car.TransformPoint(local), car.rotation() * rot);
        }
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
