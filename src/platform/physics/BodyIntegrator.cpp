#include "platform/physics/BodyIntegrator.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/physics/Lanes.h"

namespace platform::physics_detail {

namespace {
// Whether Bullet damps the body further at low speeds is set only through its construction info and
// has no getter: the member is named through an explicit instantiation, where access is not checked.
// Such a body is damped by Bullet itself.
bool btRigidBody::*AdditionalDamping();
template <bool btRigidBody::*Member>
struct DampingFlag {
    friend bool btRigidBody::*AdditionalDamping() { return Member; }
};
template struct DampingFlag<&btRigidBody::m_additionalDamping>;

bool SameBits(btScalar a, btScalar b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Bullet's local inertia: the inverse of each nonzero component of the inverse.
btVector3 LocalInertia(const btRigidBody& body) {
    const btVector3& inv = body.getInvInertiaDiagLocal();
    return btVector3(inv.x() != btScalar(0) ? btScalar(1) / inv.x() : btScalar(0),
                     inv.y() != btScalar(0) ? btScalar(1) / inv.y() : btScalar(0),
                     inv.z() != btScalar(0) ? btScalar(1) / inv.z() : btScalar(0));
}
}  // namespace

BodyIntegrator::Kept& BodyIntegrator::Take(const btRigidBody& body) {
    const size_t index = size_t(body.getWorldArrayIndex());
    if (index >= kept_.size()) kept_.resize(index + 1);  // as the world grows only
    Kept& k = kept_[index];
    if (k.body != &body) k = Kept{}, k.body = &body;
    return k;
}

btQuaternion BodyIntegrator::Rotation(const btRigidBody& body) const {
    const size_t index = size_t(body.getWorldArrayIndex());  // a body out of the world: past the end
    if (index < kept_.size()) {
        const Kept& k = kept_[index];
        if (k.body == &body && k.rotated &&
            std::memcmp(&k.from, &body.getWorldTransform(), sizeof(btTransform)) == 0)
            return k.rotation;
    }
    return body.getWorldTransform().getRotation();
}

void BodyIntegrator::Damp(Kept& k, btRigidBody& body, btScalar h) {
    if (body.*AdditionalDamping()) {
        body.applyDamping(h);
        return;
    }
    const btScalar linBase = 1 - body.getLinearDamping(), angBase = 1 - body.getAngularDamping();
    if (!k.damped || !SameBits(k.step, h) || !SameBits(k.linBase, linBase) || !SameBits(k.angBase, angBase)) {
        k.damped = true;
        k.step = h, k.linBase = linBase, k.angBase = angBase;
        k.lin = btPow(linBase, h);
        k.ang = btPow(angBase, h);
    }
    body.setLinearVelocity(body.getLinearVelocity() * k.lin);
    body.setAngularVelocity(body.getAngularVelocity() * k.ang);
}

void BodyIntegrator::Predict(btAlignedObjectArray<btRigidBody*>& bodies, btScalar h) {
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        Kept& k = Take(body);
        Damp(k, body, h);
        k.rotated = true;
        k.from = body.getWorldTransform();
        k.rotation = k.from.getRotation();
        Advance(k.from, k.rotation, body.getLinearVelocity(), body.getAngularVelocity(), h,
                body.getInterpolationWorldTransform());
    }
}

bool BodyIntegrator::Integrate(btRigidBody& body, btScalar h, bool continuous) {
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) return true;
    btTransform to;
    Advance(body.getWorldTransform(), Rotation(body), body.getLinearVelocity(), body.getAngularVelocity(), h,
            to);
    if (continuous) {
        const btScalar squareMotion = (to.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        const btScalar threshold = body.getCcdSquareMotionThreshold();
        if (threshold != 0 && threshold < squareMotion) return false;
    }
    Proceed(body, to);
    return true;
}

void BodyIntegrator::Proceed(btRigidBody& body, const btTransform& to) {
    // Bullet's proceedToTransform for a dynamic body, its world inverse inertia (the basis scaled by the
    // local inverse inertia, times the basis transposed) worked out in lanes, each sum in Bullet's order.
    body.getInterpolationWorldTransform() = to;
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.getWorldTransform() = to;
    const btMatrix3x3& basis = to.getBasis();
    const Columns columns(basis);
    const Lanes local = Load(body.getInvInertiaDiagLocal());
    const Lanes r0 = columns * (Load(basis[0]) * local), r1 = columns * (Load(basis[1]) * local),
                r2 = columns * (Load(basis[2]) * local);
    const_cast<btMatrix3x3&>(body.getInvInertiaTensorWorld())
        .setValue(r0[0], r0[1], r0[2], r1[0], r1[1], r1[2], r2[0], r2[1], r2[2]);
}

namespace {
float Sum4(Lanes p) {
    return p[0] + p[1] + p[2] + p[3];
}
// q1 * q2 as Bullet's quaternion product, each component's sum in its order (a subtraction as the
// addition of the negated product, which is the same to the bit).
Lanes QuatProduct(Lanes a, Lanes b) {
    const Lanes t1 = Splat(a[3]) * b;
    const Lanes t2 = Lanes{a[0], a[1], a[2], -a[0]} * Lanes{b[3], b[3], b[3], b[0]};
    const Lanes t3 = Lanes{a[1], a[2], a[0], -a[1]} * Lanes{b[2], b[0], b[1], b[1]};
    const Lanes t4 = Lanes{a[2], a[0], a[1], a[2]} * Lanes{b[1], b[2], b[0], b[2]};
    return t1 + t2 + t3 - t4;
}
}  // namespace

void BodyIntegrator::Advance(const btTransform& from, const btQuaternion& orn0, const btVector3& linvel,
                             const btVector3& angvel, btScalar h, btTransform& to) {
    to.setOrigin(ToVector(Load(from.getOrigin()) + Load(linvel) * Splat(h)));
    // The exponential map, its angle limited to a quarter turn a substep.
    const btScalar limit = btScalar(0.5) * SIMD_HALF_PI;
    const Lanes w = Load(angvel);
    const btScalar angle2 = Dot(w, w);
    btScalar angle = 0;
    if (angle2 > SIMD_EPSILON) angle = btSqrt(angle2);
    if (angle * h > limit) angle = limit / h;
    const btScalar scale = angle < btScalar(0.001)
                               ? btScalar(0.5) * h - (h * h * h) * btScalar(0.020833333333) * angle * angle
                               : btSin(btScalar(0.5) * angle * h) / angle;
    Lanes turn = w * Splat(scale);
    turn[3] = btCos(angle * h * btScalar(0.5));
    Lanes orn;
    std::memcpy(&orn, &orn0.x(), sizeof orn);
    orn = QuatProduct(turn, orn);
    // safeNormalize: times one over the length once its square is over epsilon.
    btScalar d = Sum4(orn * orn);
    if (d > SIMD_EPSILON) {
        orn *= Splat(btScalar(1) / btSqrt(d));
        d = Sum4(orn * orn);
    }
    if (!(d > SIMD_EPSILON)) {
        to.setBasis(from.getBasis());
        return;
    }
    // setRotation: the products of the components with the components times 2 / |q|^2.
    const Lanes qs = orn * Splat(btScalar(2) / d);
    const Lanes wq = Splat(orn[3]) * qs, xq = Splat(orn[0]) * qs, yq = Splat(orn[1]) * qs,
                zq = Splat(orn[2]) * qs;
    const btScalar wx = wq[0], wy = wq[1], wz = wq[2], xx = xq[0], xy = xq[1], xz = xq[2];
    const btScalar yy = yq[1], yz = yq[2], zz = zq[2];
    to.getBasis().setValue(btScalar(1) - (yy + zz), xy - wz, xz + wy, xy + wz, btScalar(1) - (xx + zz),
                           yz - wx, xz - wy, yz + wx, btScalar(1) - (xx + yy));
}

namespace {
Lanes LoadQuat(const btQuaternion& q) {
    Lanes l;
    std::memcpy(&l, &q.x(), sizeof l);
    return l;
}
// quatRotate(r, v) in lanes: r * v as a quaternion, times r's inverse, each component's sum in Bullet's
// order (its fourth component is not needed).
Lanes QuatRotate(Lanes r, Lanes v) {
    const Lanes p = Splat(r[3]) * v + YZX(r) * ZXY(v) - ZXY(r) * YZX(v);
    const float pw = -r[0] * v[0] - r[1] * v[1] - r[2] * v[2];
    const Lanes a = -r;  // the inverse's x, y, z
    return Splat(pw) * a + p * Splat(r[3]) + YZX(p) * ZXY(a) - ZXY(p) * YZX(a);
}
// The skew-symmetric matrix of v (v x), by its columns.
struct Skew {
    Lanes c0, c1, c2;
    explicit Skew(Lanes v) : c0{0, v[2], -v[1], 0}, c1{-v[2], 0, v[0], 0}, c2{v[1], -v[0], 0, 0} {}
};
}  // namespace

btVector3 BodyIntegrator::GyroscopicImpulseBody(const btRigidBody& body, const btQuaternion& q, btScalar h) {
    // One Newton step of the body-frame Euler equation, as Bullet takes it, in lanes: the inertia is a
    // diagonal matrix (its zeros kept in every product, as Bullet keeps them), and matrices are held by
    // their columns, which is how Bullet's solve reads them.
    const btVector3 idl = LocalInertia(body);
    const Lanes ib0{idl.x(), 0, 0, 0}, ib1{0, idl.y(), 0, 0}, ib2{0, 0, idl.z(), 0};
    const Lanes omega1 = Load(body.getAngularVelocity());
    const Lanes rot = LoadQuat(q), inv = Lanes{-rot[0], -rot[1], -rot[2], rot[3]};
    Lanes omegab = QuatRotate(inv, omega1);
    auto inertia = [&](Lanes v) { return ib0 * Splat(v[0]) + ib1 * Splat(v[1]) + ib2 * Splat(v[2]); };
    const Lanes ibo = inertia(omegab);
    const Lanes f = Cross(omegab, ibo) * Splat(h);
    const Skew skew0(omegab), skew1(ibo);
    // Column k of Ib + (skew0 Ib - skew1) h: skew0 times column k of Ib, a row of skew0 by Ib's column.
    auto column = [&](Lanes ibk, Lanes skew1k) {
        const Lanes s0 = skew0.c0 * Splat(ibk[0]) + skew0.c1 * Splat(ibk[1]) + skew0.c2 * Splat(ibk[2]);
        return ibk + (s0 - skew1k) * Splat(h);
    };
    const Lanes col1 = column(ib0, skew1.c0), col2 = column(ib1, skew1.c1), col3 = column(ib2, skew1.c2);
    // Bullet's solve33: Cramer's rule, the determinant inverted only when it is not near zero.
    const Lanes c23 = Cross(col2, col3);
    btScalar det = Dot(col1, c23);
    if (btFabs(det) > SIMD_EPSILON) det = 1.0f / det;
    const Lanes step{det * Dot(f, c23), det * Dot(col1, Cross(f, col3)), det * Dot(col1, Cross(col2, f)), 0};
    omegab = omegab - step;
    return ToVector(QuatRotate(rot, omegab) - omega1);
}

void BodyIntegrator::TakeForces(btRigidBody& body, const btContactSolverInfo& info) {
    // The solver's body starts from the velocities with no change of its own (adding that zero is
    // kept: it turns a negative zero positive, as the write-back does), and the write-back adds the
    // impulses of the forces and the gyroscopic terms the body asks for, in the solver's order.
    const btScalar h = info.m_timeStep;
    const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
    const btVector3 push = body.getTotalForce() * body.getInvMass() * h;
    btVector3 turn = body.getTotalTorque() * invInertia * h;
    const int flags = body.getFlags();
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
        turn -= body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * invInertia * h;
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
        turn += body.computeGyroscopicImpulseImplicit_World(h);
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
        turn += GyroscopicImpulseBody(body, Rotation(body), h);
    const btVector3 unchanged(0, 0, 0);
    body.setLinearVelocity(body.getLinearVelocity() + unchanged + push);
    body.setAngularVelocity(body.getAngularVelocity() + unchanged + turn);
    body.setCompanionId(-1);
}

}  // namespace platform::physics_detail
