/*
 * Answers ray and sphere queries against the Bullet world and works out where objects are drawn
 * between physics steps. A cast first brings moved transforms into the world, then hands Bullet a
 * callback that turns each reported object back into a collider, filters it by layer and stores
 * the hit. The single-hit ray calls all end in RaycastPast, while RaycastAll runs the same
 * callback in its collecting mode. Most calls go through PhysicsWorld::Get, which makes the world
 * if the engine has none yet.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
using namespace physics_detail;

// A default hit has no collider, so this and the two accessors below give null instead of
// following it.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->gameObject()->transform() : nullptr;
}

namespace {
// The range test comes before the shift, which is undefined for a negative layer or one past 31.
// With the default mask, layer 2 gives 4 & ~4 = 0 and is refused.
bool LayerAllowed(const ColliderRecord* rec, int mask) {
    if (!rec) return false;
    int layer = rec->collider->gameObject()->layer;
    return layer >= 0 && layer < 32 && (mask & (1 << layer));
}

ColliderRecord* HitCollider(const btCollisionWorld::LocalRayResult& r) {
    // Without shape info the index stays -1: ColliderOf can still name a lone collider, but gives
    // null for a body with several, and LayerAllowed then drops the hit.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0 &&
        r.m_collisionObject->getCollisionShape()->isCompound())
        child = r.m_localShapeInfo->m_shapePart;
    return ColliderOf(r.m_collisionObject, child);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    int mask;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    // True keeps every accepted hit; false keeps one, so `hits` never holds more than one entry.
    bool all;
    const Rigidbody* ignore = nullptr;
    RayCallback(int m, const btVector3& f, const btVector3& t, bool a) : mask(m), from(f), to(t), all(a) {}
    // The ignored body is never tested at all (a car's own hull is the first thing its camera ray meets).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (ignore) {
            BodyRecord* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (b && b->rb == ignore) return false;
        }
        return RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = HitCollider(r);
        // Returning the fraction unchanged leaves the ray at its present length, so a refused
        // collider does not hide what lies behind it.
        if (!LayerAllowed(rec, mask)) return m_closestHitFraction;
        if (ignore && rec->collider->attachedRigidbody() == ignore) return m_closestHitFraction;
        RaycastHit h;
        h.collider = rec->collider;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = FromBt(n.normalized());
        h.distance = float((to - from).length() * r.m_hitFraction);
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(h);
            // The fraction is not shortened here, or colliders beyond this hit would be lost from
            // the list.
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        // Shortening the ray to this hit limits the rest of the search to nearer ones, which is
        // why replacing the stored hit ends with the nearest.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask) {
    return RaycastPast(nullptr, origin, direction, hit, maxDistance, layerMask);
}

bool Physics::RaycastPast(const Rigidbody* ignore, const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                          float maxDistance, int layerMask) {
    float len = glm::length(direction);
    // Guards the division below. The direction need not be unit length: (0, 0, 2) with a distance
    // of 10 ends 10 units along z. On any false return `hit` is left untouched.
    if (len < 1e-6f || maxDistance <= 0) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * maxDistance);
    RayCallback cb(layerMask, from, to, false);
    cb.ignore = ignore;
    WorldRayTest(w.impl(), from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask) {
    float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0) return {};
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * maxDistance);
    RayCallback cb(layerMask, from, to, true);
    WorldRayTest(w.impl(), from, to, cb);
    // Hits arrive in the order the search finds them, so they are sorted here; those at equal
    // distance come in no fixed order.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool Physics::Linecast(const Vec3& from, const Vec3& to, RaycastHit* hit, int layerMask) {
    float len = glm::length(to - from);
    // The full offset serves as direction and its length as the limit, so the ray ends at `to`.
    // Coinciding points give no hit.
    return Raycast(from, to - from, hit, len, layerMask);
}

namespace {
// The mask and both end points have no defaults: the caller must set them before the sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    int mask;
    RaycastHit hit;
    bool found = false;
    btVector3 from, to;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (r.m_localShapeInfo && r.m_hitCollisionObject->getCollisionShape()->isCompound())
            child = r.m_localShapeInfo->m_shapePart >= 0 ? r.m_localShapeInfo->m_shapePart : child;
        ColliderRecord* rec = ColliderOf(r.m_hitCollisionObject, child);
        if (!LayerAllowed(rec, mask)) return m_closestHitFraction;
        found = true;
        hit.collider = rec->collider;
        hit.point = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.normalized());
        // This is how far the sphere's centre travels, not the distance to the contact point: a
        // sphere of radius 0.5 sent straight at a wall 10 away reports about 9.5.
        hit.distance = float((to - from).length() * r.m_hitFraction);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};
}  // namespace

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                         float maxDistance, int layerMask) {
    float len = glm::length(direction);
    if (len < 1e-6f || maxDistance <= 0 || radius <= 0) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.mask = layerMask;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + direction / len * maxDistance);
    // Both ends have the same rotation, so the sweep is a pure translation.
    btTransform a(btQuaternion::getIdentity(), cb.from), b(btQuaternion::getIdentity(), cb.to);
    w.impl().world->convexSweepTest(&sphere, a, b, cb);
    if (!cb.found) return false;
    if (hit) *hit = cb.hit;
    return true;
}

Vec3 Physics::gravity() {
    return FromBt(PhysicsWorld::Get().impl().world->getGravity());
}
void Physics::SetGravity(const Vec3& g) {
    PhysicsWorld::Get().impl().world->setGravity(ToBt(g));
}
int Physics::lastSubstepCount() {
    return PhysicsWorld::Get().lastSubstepCount();
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}
float Physics::InterpolationAlpha() {
    // Without an engine there is nothing to blend, and 1 selects the latest pose.
    return Engine::HasInstance() ? static_cast<float>(Engine::Get().fixedStepAlpha()) : 1.0f;
}

// Walks up from the object to the nearest registered body and carries the object along with that
// body's blended pose.
Mat4 Physics::DrawMatrix(const Transform& t) {
    Mat4 world = t.localToWorldMatrix();
    for (const Transform* a = &t; a; a = a->parent()) {
        auto* rb = a->gameObject()->GetComponent<Rigidbody>();
        if (!rb || !rb->record()) continue;
        // A kinematic body ends the search, so what it carries is drawn at its current transform
        // even if a dynamic body sits higher up.
        if (rb->isKinematic()) break;
        Vec3 p;
        Quat q;
        rb->InterpolatedPose(InterpolationAlpha(), p, q);
        Mat4 drawn = glm::translate(Mat4(1), p) * glm::mat4_cast(q);
        Mat4 now = glm::translate(Mat4(1), a->position()) * glm::mat4_cast(a->rotation());
        // Takes out the body's current pose and puts in the blended one, keeping the object's
        // offset and scale. With the body at x = 10 but drawn at 9.5, a child at 11 is drawn at
        // 10.5.
        return drawn * glm::inverse(now) * world;
    }
    return world;
}

// The setting is global to Bullet. Change it only while Bullet holds no memory, or a block from
// one allocator is released by the other.
void Physics::SetBulletAllocator(void* (*allocate)(size_t), void (*release)(void*)) {
    btAlignedAllocSetCustom(allocate, release);
}

}  // namespace platform
