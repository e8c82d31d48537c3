// Rays against one object's shape, and through the broadphase.
//
// Bullet meets a box with its general convex cast, which stops once it is within about a centimetre of
// the surface: a ray that starts a few millimetres above a face misses it, one that passes a centimetre
// beside an edge hits it, and every hit costs a few thousand instructions of simplex iterations. A box
// is met here by clipping the ray against its three slabs instead: exact to float rounding, and cheap.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <utility>

#include "platform/physics/BulletDetail.h"
#include "platform/physics/Lanes.h"

namespace platform::physics_detail {

bool RayBox(const btTransform& frame, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    const btMatrix3x3& basis = frame.getBasis();
    // Into the box's frame (a vector times the basis is the transposed basis times the vector), and
    // each slab's entry and exit, three axes at once; an axis the ray runs along is sorted out below.
    const Lanes from4 = Load(from), h = Load(half);
    const Lanes o = TimesMatrix(from4 - Load(frame.getOrigin()), basis);
    const Lanes d = TimesMatrix(Load(to) - from4, basis);
    const Lanes inv = Splat(1) / d;
    const Lanes nearAll = (-h - o) * inv, farAll = (h - o) * inv;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        if (d[i] == btScalar(0)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar near = nearAll[i], far = farAll[i];
        if (near > far) std::swap(near, far);
        if (near > enter) enter = near, axis = i;
        if (far < leave) leave = far;
    }
    // A ray that starts inside the box, or only leaves it, meets no surface: casts ignore a shape they
    // start in, as the convex cast did.
    if (axis < 0 || enter > leave || enter < 0 || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? btScalar(-1) : btScalar(1);
    fraction = enter;
    normal = basis * local;
    return true;
}

namespace {
// Tells the caller which child of a compound a hit is on, as Bullet's own compound walk does.
struct ChildInfo : btCollisionWorld::RayResultCallback {
    btCollisionWorld::RayResultCallback* user;
    int child;
    ChildInfo(btCollisionWorld::RayResultCallback* u, int c) : user(u), child(c) {
        m_closestHitFraction = u->m_closestHitFraction;
        m_flags = u->m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        btScalar f = user->addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = user->m_closestHitFraction;
        return f;
    }
};

void Report(const btCollisionObject* o, btCollisionWorld::LocalShapeInfo* info, const btVector3& normal,
            btScalar fraction, btCollisionWorld::RayResultCallback& cb) {
    if (fraction >= cb.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(o, info, normal, fraction);
    cb.addSingleResult(r, true);
}

void RayCompound(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                 const btCompoundShape& compound, const btTransform& frame,
                 btCollisionWorld::RayResultCallback& cb) {
    btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        const btTransform childFrame = frame * compound.getChildTransform(i);
        if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            const btVector3 half = static_cast<const btBoxShape*>(child)->getHalfExtentsWithMargin();
            if (RayBox(childFrame, half, from, to, f, n)) {
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = -1;
                info.m_triangleIndex = i;
                Report(o, &info, n, f, cb);
            }
            continue;
        }
        btCollisionObjectWrapper wrap(nullptr, child, o, childFrame, -1, i);
        ChildInfo adder(&cb, i);
        btCollisionWorld::rayTestSingleInternal(fromT, toT, &wrap, adder);
    }
}

struct WorldRay : btBroadphaseRayCallback {
    btVector3 from, to;
    btCollisionWorld::RayResultCallback* cb;
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb->m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (cb->needsCollision(const_cast<btBroadphaseProxy*>(proxy))) RayTestObject(from, to, o, *cb);
        return true;
    }
};
}  // namespace

void RayTestObject(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                   btCollisionWorld::RayResultCallback& cb) {
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& frame = o->getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btScalar f;
        btVector3 n;
        if (RayBox(frame, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, f, n))
            Report(o, nullptr, n, f, cb);
        return;
    }
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        RayCompound(from, to, o, *static_cast<const btCompoundShape*>(shape), frame, cb);
        return;
    }
    btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), shape, frame, cb);
}

void WorldRayTest(WorldImpl& w, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& cb) {
    WorldRay ray;
    ray.from = from;
    ray.to = to;
    ray.cb = &cb;
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] =
            dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0;
    }
    ray.m_lambda_max = dir.dot(to - from);
    w.broadphase->rayTest(from, to, ray);
}

}  // namespace platform::physics_detail
