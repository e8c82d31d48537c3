#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/BulletDetail.h"
#include "platform/physics/ImpulseSolver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsStepListener.h"

namespace platform {
using namespace physics_detail;

namespace physics_detail {

BodyRecord* BodyOf(const btCollisionObject* o) {
    auto* tag = o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr;
    if (!tag) return nullptr;
    if (tag->kind == ObjectTag::Kind::Body) return static_cast<BodyRecord*>(tag->record);
    return static_cast<ColliderRecord*>(tag->record)->body;
}

ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* tag = o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr;
    if (!tag) return nullptr;
    if (tag->kind == ObjectTag::Kind::Collider) return static_cast<ColliderRecord*>(tag->record);
    auto* b = static_cast<BodyRecord*>(tag->record);
    if (b->colliders.size() == 1) return b->colliders[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(b->colliders.size()))
        return b->colliders[childIndex];
    return nullptr;
}

btTransform ObjectFrame(const BodyRecord& b) {
    return b.body->getWorldTransform() * b.comOffset.inverse();
}

}  // namespace physics_detail

namespace {
const char* kSubsystemName = "physics";
// How far a body may move before the triggers near it are looked up again, in metres.
constexpr btScalar kTriggerPad = 2;
constexpr int kPoolSize = 512;
// The last world found and its engine: cars ask for the world every substep, and a look-up by name
// builds a string each time. A world forgets itself here when it goes.
PhysicsWorld* g_found = nullptr;
const Engine* g_foundEngine = nullptr;

btTransform TransformOf(const GameObject* go) {
    const Transform& t = go->transform();
    return MakeTransform(t.position(), t.rotation());
}

// World frame of a collider's shape: its object's pose moved to the collider's centre.
btTransform ColliderFrame(const Collider* c) {
    const Transform& t = c->gameObject()->transform();
    return MakeTransform(t.TransformPoint(c->center), t.rotation());
}

Vec3 AbsScale(const Collider* c) {
    return glm::abs(c->gameObject()->transform().lossyScale());
}

float Damping(float perSecond) {
    return std::clamp(1.0f - std::exp(-std::max(0.0f, perSecond)), 0.0f, 0.99f);
}

// Broadphase pairs worth a narrow phase: the groups must match, and one side must move under forces.
// Two bodies that nothing pushes (a moving floor sliding through the static road, a hammer through a
// block) would cost a box-box test every substep for contacts the solver and the collision events
// both drop.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !a || !b || !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// Contacts with a trigger's shape: solid colliders of a body (never the trigger's own, which the
// candidates leave out).
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<ColliderRecord*>& hits;
    explicit TriggerCallback(std::vector<ColliderRecord*>& h) : hits(h) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = selfFirst ? index1 : index0;
        if (ColliderRecord* rec = ColliderOf(other, index); rec && !rec->trigger) hits.push_back(rec);
        return 0;
    }
};
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {
    auto& w = *impl_;
    // Bullet's pools of contact manifolds and pair algorithms are filled in (and so touched) when the
    // world is made; 4,096 of each is several megabytes for a scene that holds a few dozen at most (the
    // city about 25). Past a pool's size Bullet takes them from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    w.config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    w.dispatcher = std::make_unique<btCollisionDispatcher>(w.config.get());
    w.broadphase = std::make_unique<Broadphase>();
    w.pairFilter = std::make_unique<PairFilter>();
    w.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(w.pairFilter.get());
    w.solver = std::make_unique<ImpulseSolver>();
    w.world = std::make_unique<DynamicsWorld>(w.dispatcher.get(), w.broadphase.get(), w.solver.get(),
                                              w.config.get());
    w.world->setGravity(btVector3(0, -9.81f, 0));
    w.world->getSolverInfo().m_numIterations = 10;
    // Only moving objects need fresh bounds each substep; static scenery is refreshed when code moves it.
    w.world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    if (g_found == this) g_found = nullptr, g_foundEngine = nullptr;
    auto& w = *impl_;
    for (auto& c : w.colliders) {
        if (c->inWorld) w.world->removeCollisionObject(c->object.get());
        if (Collider* col = c->ref.get()) col->record_ = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->body) w.world->removeRigidBody(b->body.get());
        if (Rigidbody* rb = b->ref.get()) rb->record_ = nullptr;
    }
    w.colliders.clear();
    w.bodies.clear();
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasInstance()) return nullptr;
    const Engine& e = Engine::Get();
    if (g_found && g_foundEngine == &e) return g_found;
    auto* w = static_cast<PhysicsWorld*>(e.GetSubsystem(kSubsystemName));
    if (w) g_found = w, g_foundEngine = &e;
    return w;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* w = Find()) return *w;
    Engine& e = Engine::Get();
    auto owned = std::make_unique<PhysicsWorld>();
    PhysicsWorld* raw = owned.get();
    e.SetSubsystem(kSubsystemName, std::move(owned));
    auto previous = e.physicsStep;
    e.physicsStep = [raw, previous](double dt) {
        if (previous) previous(dt);
        raw->Step(dt);
    };
    return *raw;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    if (c->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = impl_->nextId++;
    rec->collider = c;
    rec->ref = c;
    rec->tag.record = rec.get();
    c->record_ = rec.get();
    c->transform().TrackForPhysics();
    impl_->followers[&c->transform()].colliders.push_back(rec.get());
    impl_->colliders.push_back(std::move(rec));
    topologyDirty_ = true;
}

namespace {
void DetachCollider(WorldImpl& w, ColliderRecord& rec) {
    if (rec.inWorld) {
        w.world->removeCollisionObject(rec.object.get());
        rec.inWorld = false;
    }
    GroundRemove(w, rec.groundLeaf);
    if (rec.triggerLeaf) {
        w.triggerTree.remove(rec.triggerLeaf);
        ++w.triggerTreeVersion;
        rec.triggerLeaf = nullptr;
    }
    if (rec.body) {
        auto& list = rec.body->colliders;
        if (std::erase(list, &rec) > 0) rec.body->shapeDirty = true;
        rec.body = nullptr;
    }
    rec.childIndex = -1;
}

// Drops a body or collider from its transform's followers.
template <typename Drop>
void Unfollow(WorldImpl& w, const Transform& t, Drop drop) {
    auto it = w.followers.find(&t);
    if (it == w.followers.end()) return;
    drop(it->second);
    if (!it->second.body && it->second.colliders.empty()) w.followers.erase(it);
}

void ForgetPairs(WorldImpl& w, uint64_t id) {
    std::erase_if(w.contacts, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
    std::erase_if(w.contactsNow,
                  [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
    for (auto& c : w.colliders) std::erase_if(c->overlaps, [id](const auto& o) { return o.first == id; });
}
}  // namespace

void PhysicsWorld::Unregister(Collider* c) {
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    auto& w = *impl_;
    DetachCollider(w, *rec);
    ForgetPairs(w, rec->id);
    Unfollow(w, c->transform(), [rec](WorldImpl::Followers& f) { std::erase(f.colliders, rec); });
    c->record_ = nullptr;
    std::erase(w.triggers, rec);
    if (rec->triggerMoved) std::erase(w.triggersMoved, rec);
    std::erase(w.triggersOnBodies, rec);
    if (!rec->overlaps.empty()) std::erase(w.triggersHolding, rec);
    std::erase_if(w.colliders, [rec](const std::unique_ptr<ColliderRecord>& p) { return p.get() == rec; });
    topologyDirty_ = true;
}

namespace {
// Colliders on the body's object or below it may change hands when the body comes or goes.
void MarkSubtreeDirty(WorldImpl& w, const Transform& root) {
    for (auto& c : w.colliders) {
        const Transform& t = c->collider->transform();
        if (&t == &root || t.IsChildOf(&root)) c->dirty = true;
    }
}
}  // namespace

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->record_) return;
    auto& w = *impl_;
    auto rec = std::make_unique<BodyRecord>();
    rec->id = w.nextId++;
    rec->rb = rb;
    rec->ref = rb;
    rec->tag.record = rec.get();
    rec->comOffset = btTransform(btQuaternion::getIdentity(), ToBt(rb->centerOfMass()));
    rec->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, rec->compound.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(&rec->tag);
    rec->body->setWorldTransform(TransformOf(rb->gameObject()) * rec->comOffset);
    rec->body->setInterpolationWorldTransform(rec->body->getWorldTransform());
    rb->record_ = rec.get();
    rb->transform().TrackForPhysics();
    rec->curPos = rec->prevPos = rb->transform().position();
    rec->curRot = rec->prevRot = rb->transform().rotation();
    rec->syncedVersion = rb->transform().version();
    w.followers[&rb->transform()].body = rec.get();
    w.bodies.push_back(std::move(rec));
    MarkSubtreeDirty(w, rb->transform());
    topologyDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyRecord* rec = rb->record_;
    if (!rec) return;
    auto& w = *impl_;
    if (rec->body->isInWorld()) w.world->removeRigidBody(rec->body.get());
    GroundRemove(w, rec->groundLeaf);
    for (ColliderRecord* c : rec->colliders) {
        c->body = nullptr;
        c->childIndex = -1;
    }
    for (auto& c : w.colliders)
        if (c->body == rec) c->body = nullptr, c->dirty = true;
    MarkSubtreeDirty(w, rb->transform());
    Unfollow(w, rb->transform(), [](WorldImpl::Followers& f) { f.body = nullptr; });
    rb->record_ = nullptr;
    std::erase_if(w.bodies, [rec](const std::unique_ptr<BodyRecord>& p) { return p.get() == rec; });
    topologyDirty_ = true;
}

void PhysicsWorld::AddStepListener(PhysicsStepListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void PhysicsWorld::RemoveStepListener(PhysicsStepListener* l) {
    auto it = std::find(listeners_.begin(), listeners_.end(), l);
    if (it == listeners_.end()) return;
    if (stepping_)
        *it = nullptr;
    else
        listeners_.erase(it);
}

// ---------------------------------------------------------------- topology

namespace {
BodyRecord* NearestBody(const Collider* c) {
    for (const Transform* t = &c->gameObject()->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->record()) return rb->record();
    return nullptr;
}

// Bullet sweeps fast bodies only when their shape is convex, so a lone convex collider is rebuilt
// around the body's centre of mass instead of sitting in a compound.
btCollisionShape* BakeConvex(const btCollisionShape& shape, const btTransform& t) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            auto* hull = new btConvexHullShape();
            for (int i = 0; i < 8; ++i)
                hull->addPoint(
                    t * btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z()),
                    false);
            hull->setMargin(0.01f);
            hull->recalcLocalAabb();
            return hull;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btVector3 p = t.getOrigin();
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return new btMultiSphereShape(&p, &r, 1);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            btVector3 axis(0, 0, 0);
            axis[cap.getUpAxis()] = cap.getHalfHeight();
            btVector3 p[2] = {t * axis, t * -axis};
            btScalar r[2] = {cap.getRadius(), cap.getRadius()};
            return new btMultiSphereShape(p, r, 2);
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& src = static_cast<const btConvexHullShape&>(shape);
            auto* hull = new btConvexHullShape();
            for (int i = 0; i < src.getNumPoints(); ++i)
                hull->addPoint(t * src.getUnscaledPoints()[i], false);
            hull->recalcLocalAabb();
            return hull;
        }
        default:
            return nullptr;
    }
}

void ApplyBodySettings(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb->isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    float mass = rb->isKinematic() ? 0.0f : std::max(rb->mass(), 0.001f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    if (mass > 0 && inertia.isZero()) inertia = btVector3(mass * 0.1f, mass * 0.1f, mass * 0.1f);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    int c = rb->constraints();
    body->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    body->setDamping(Damping(rb->drag), Damping(rb->angularDrag));
    if (rb->useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    if (rb->continuousCollision) {
        btVector3 mn, mx;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        float smallest = float((mx - mn).minAxis() >= 0 ? (mx - mn)[(mx - mn).minAxis()] : 0.5f);
        body->setCcdMotionThreshold(std::max(0.01f, smallest * 0.25f));
        body->setCcdSweptSphereRadius(std::max(0.01f, smallest * 0.4f));
    } else {
        body->setCcdMotionThreshold(0);
    }
    const bool wasResting = b.resting;
    b.resting = false;
    if (rb->isKinematic()) {
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        b.reach = ((hi - lo) * btScalar(0.5)).length() + ((hi + lo) * btScalar(0.5)).length();
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else if (wasResting || body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
}
}  // namespace

namespace {
// Builds (or rebuilds) a collider's shape and puts it on the body it belongs to, or in the world as a
// static solid or a trigger of its own.
void AttachCollider(WorldImpl& w, ColliderRecord& rec, Collider* c, BodyRecord* want, bool wantTrigger) {
    DetachCollider(w, rec);
    rec.boundsValid = false;
    rec.trigger = wantTrigger;
    Vec3 scale = AbsScale(c);
    if (rec.shape && rec.staticSolid != (!want && !wantTrigger)) rec.shape.reset();
    rec.staticSolid = !want && !wantTrigger;
    if (!rec.shape) {
        auto* mesh = dynamic_cast<MeshCollider*>(c);
        if (mesh && want && !want->rb->isKinematic()) {
            auto* hull = new btConvexHullShape();
            if (mesh->mesh)
                for (const Vec3& v : mesh->mesh->vertices) hull->addPoint(ToBt(v * scale), false);
            hull->recalcLocalAabb();
            rec.shape.reset(hull);
        } else {
            rec.shape.reset(c->BuildShape(scale));
        }
        if (!rec.shape) rec.shape = std::make_unique<btSphereShape>(0.01f);
    }
    if (want) {
        rec.body = want;
        rec.localToBody = TransformOf(want->rb->gameObject()).inverse() * ColliderFrame(c);
        if (!rec.trigger) {
            want->colliders.push_back(&rec);
            want->shapeDirty = true;
        }
    }
    if (!rec.object && (rec.trigger || !want)) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setUserPointer(&rec.tag);
    }
    if (rec.object) {
        rec.object->setCollisionShape(rec.shape.get());
        rec.object->setFriction(c->friction);
        rec.object->setRestitution(c->restitution);
        rec.object->setWorldTransform(rec.body ? ObjectFrame(*rec.body) * rec.localToBody : ColliderFrame(c));
        rec.syncedVersion = c->transform().version();
        if (!rec.trigger && !rec.body) {
            rec.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            rec.object->setActivationState(ISLAND_SLEEPING);
            w.world->addCollisionObject(rec.object.get(), kGroupStatic, kGroupBody);
            rec.inWorld = true;
            GroundInsert(w, rec.groundLeaf, rec.object.get());
        }
    }
}

// Gives a body the compound of its colliders (or one baked convex shape for a swept body) and puts it
// back in the world.
void RebuildBody(WorldImpl& w, BodyRecord& b) {
    if (b.body->isInWorld()) w.world->removeRigidBody(b.body.get());
    GroundRemove(w, b.groundLeaf);
    auto compound = std::make_unique<btCompoundShape>();
    btTransform toCom = b.comOffset.inverse();
    float friction = 0.8f, restitution = 0.0f;
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderRecord* c = b.colliders[i];
        c->childIndex = static_cast<int>(i);
        compound->addChildShape(toCom * c->localToBody, c->shape.get());
        friction = c->collider->friction;
        restitution = c->collider->restitution;
    }
    if (b.colliders.empty()) {
        static btSphereShape placeholder(0.05f);
        compound->addChildShape(btTransform::getIdentity(), &placeholder);
    }
    b.baked.reset();
    btCollisionShape* shape = compound.get();
    if (b.rb->continuousCollision && b.colliders.size() == 1) {
        btCollisionShape* only = b.colliders[0]->shape.get();
        btTransform t = toCom * b.colliders[0]->localToBody;
        if (only->isConvex() && t == btTransform::getIdentity()) {
            shape = only;
        } else if (btCollisionShape* baked = BakeConvex(*only, t)) {
            b.baked.reset(baked);
            shape = baked;
        }
    }
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound);
    b.body->setFriction(friction);
    b.body->setRestitution(restitution);
    ApplyBodySettings(b);
    w.world->addRigidBody(b.body.get(), kGroupBody, kGroupBody | kGroupStatic);
    if (b.rb->isKinematic()) GroundInsert(w, b.groundLeaf, b.body.get());
    b.shapeDirty = false;
}
}  // namespace

namespace {
btDbvtVolume ShapeBounds(const btCollisionObject& o) {
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    return btDbvtVolume::FromMM(mn, mx);
}

// A trigger of its own takes its bounds where its object now is, in the trigger tree too.
void PlaceTriggerBounds(WorldImpl& w, ColliderRecord& t) {
    t.bounds = ShapeBounds(*t.object);
    t.boundsVersion = t.syncedVersion;
    t.boundsValid = true;
    if (t.triggerLeaf)
        w.triggerTree.update(t.triggerLeaf, t.bounds);
    else
        t.triggerLeaf = w.triggerTree.insert(t.bounds, &t);
    ++w.triggerTreeVersion;
}

void ListTriggers(WorldImpl& w) {
    w.triggers.clear();
    w.triggersOnBodies.clear();
    w.triggersHolding.clear();
    bool inserted = false;
    for (auto& c : w.colliders) {
        if (!c->trigger || !c->object) continue;
        c->triggerIndex = static_cast<int>(w.triggers.size());
        w.triggers.push_back(c.get());
        if (!c->overlaps.empty()) w.triggersHolding.push_back(c.get());
        if (c->body) {
            w.triggersOnBodies.push_back(c.get());
            continue;
        }
        inserted |= !c->triggerLeaf;
        if (!c->triggerLeaf || !c->boundsValid || c->boundsVersion != c->syncedVersion)
            PlaceTriggerBounds(w, *c);
    }
    if (inserted) w.balance.Rebuild(w.triggerTree);
}

// A trigger of its own was placed anew: its bounds follow before the next look.
void NoteTriggerMoved(WorldImpl& w, ColliderRecord& c) {
    if (!c.trigger || c.triggerMoved) return;
    c.triggerMoved = true;
    w.triggersMoved.push_back(&c);
}
}  // namespace

void PhysicsWorld::ResolveTopology() {
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    auto& w = *impl_;
    for (auto& recPtr : w.colliders) {
        ColliderRecord& rec = *recPtr;
        if (!rec.dirty) continue;
        rec.dirty = false;
        Collider* c = rec.collider;
        BodyRecord* want = NearestBody(c);
        bool wantTrigger = c->isTrigger;
        bool attached = rec.body == want && rec.trigger == wantTrigger &&
                        (rec.inWorld || rec.body || rec.trigger) && rec.shape;
        if (!attached) AttachCollider(w, rec, c, want, wantTrigger);
    }
    for (auto& bPtr : w.bodies) {
        BodyRecord& b = *bPtr;
        if (b.shapeDirty || !b.body->isInWorld()) RebuildBody(w, b);
    }
    nestedBodies_ = false;
    for (auto& bPtr : w.bodies)
        for (const Transform* t = bPtr->rb->transform().parent(); t && !nestedBodies_; t = t->parent())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->record())
                nestedBodies_ = true;
    ListTriggers(w);
    GroundRebalance(w);
}

// ---------------------------------------------------------------- stepping

namespace {
// The turn a moving kinematic body has at substep i of n.
btQuaternion TurnAt(const BodyRecord& b, int i, int n) {
    return b.turnFrom.slerp(b.turnTo, float(i + 1) / float(n));
}

// A resting body between substeps takes the turn it skipped (see PlaceKinematic).
void SettleTurn(BodyRecord& b) {
    if (!b.turnBehind) return;
    b.turnBehind = false;
    b.body->getWorldTransform().setRotation(TurnAt(b, b.turnStep, b.turnSteps));
}

// The bodies and colliders on the transforms moved since the last sync, in the order they were added.
void GatherMoved(WorldImpl& w) {
    w.movedBodies.clear();
    w.movedColliders.clear();
    for (const Transform* t : Transform::PhysicsMoved()) {
        auto it = w.followers.find(t);
        if (it == w.followers.end()) continue;
        if (it->second.body) w.movedBodies.push_back(it->second.body);
        for (ColliderRecord* c : it->second.colliders)
            if (c->object && !c->body) w.movedColliders.push_back(c);
    }
    Transform::ForgetPhysicsMoved();
    auto byId = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(w.movedBodies.begin(), w.movedBodies.end(), byId);
    std::sort(w.movedColliders.begin(), w.movedColliders.end(), byId);
}
}  // namespace

void PhysicsWorld::SyncTransforms() {
    // Casts sync before they look, many times a frame: nothing to do unless something followed moved.
    if (!topologyDirty_ && Transform::PhysicsMoved().empty()) return;
    ResolveTopology();
    auto& w = *impl_;
    GatherMoved(w);
    for (BodyRecord* bPtr : w.movedBodies) {
        BodyRecord& b = *bPtr;
        Rigidbody* rb = b.rb;
        unsigned v = rb->transform().version();
        if (v == b.syncedVersion) continue;
        b.syncedVersion = v;
        btTransform target = TransformOf(rb->gameObject()) * b.comOffset;
        if (rb->isKinematic() && b.placed) {
            SettleTurn(b);
            b.kinematicFrom = b.body->getWorldTransform();
            b.kinematicTo = target;
            b.turnFrom = b.kinematicFrom.getRotation();
            b.turnTo = target.getRotation();
            b.kinematicMoving = true;
        } else {
            b.placed = true;
            b.body->setWorldTransform(target);
            b.body->setInterpolationWorldTransform(target);
            b.body->activate(true);
            b.prevPos = b.curPos = rb->transform().position();
            b.prevRot = b.curRot = rb->transform().rotation();
        }
        if (b.resting) continue;  // brought up to date when it wakes
        w.world->updateSingleAabb(b.body.get());
        GroundUpdate(w, b.groundLeaf, b.body.get());
    }
    for (ColliderRecord* cPtr : w.movedColliders) {
        ColliderRecord& c = *cPtr;
        unsigned v = c.collider->transform().version();
        if (v == c.syncedVersion) continue;
        c.syncedVersion = v;
        c.object->setWorldTransform(ColliderFrame(c.collider));
        if (c.inWorld) w.world->updateSingleAabb(c.object.get());
        GroundUpdate(w, c.groundLeaf, c.object.get());
        NoteTriggerMoved(w, c);
    }
}

namespace {
// Before substep i of n: kinematic bodies move their share of the way to where their objects were put,
// and the forces added since the last step push the dynamic ones.
// Where a moving body may be within the next substeps, widened well past anything a kinematic body
// could need to touch it (or hold up its wheels) by then.
void GatherWakeZones(WorldImpl& w) {
    w.wakeZones.clear();
    for (auto& bPtr : w.bodies) {
        btRigidBody* body = bPtr->body.get();
        btBroadphaseProxy* proxy = body->getBroadphaseHandle();
        if (bPtr->rb->isKinematic() || !body->isInWorld() || !proxy) continue;
        const btScalar reach = btScalar(5) + body->getLinearVelocity().length() * btScalar(0.1);
        const btVector3 grow(reach, reach, reach);
        w.wakeZones.push_back(btDbvtVolume::FromMM(proxy->m_aabbMin - grow, proxy->m_aabbMax + grow));
    }
}

bool NearAMovingBody(const WorldImpl& w, const BodyRecord& b) {
    const btVector3& c = b.body->getWorldTransform().getOrigin();
    for (const btDbvtVolume& z : w.wakeZones) {
        btVector3 nearest = c;  // the zone's point nearest the body's centre
        nearest.setMax(z.Mins());
        nearest.setMin(z.Maxs());
        if ((nearest - c).length2() <= b.reach * b.reach) return true;
    }
    return false;
}

// A kinematic body far from every body that moves under forces rests in Bullet: it can push nothing,
// so Bullet need not refresh its broadphase bounds nor work out its velocity every substep (a course's
// hammers and moving floors are most of its moving pieces, and the car is near one at a time). It
// wakes, with the velocity its last substep's move gives and its bounds and ground leaf brought up to
// date, before any moving body can reach it.

void PlaceKinematic(WorldImpl& w, BodyRecord& b, int i, int n) {
    btTransform& at = b.body->getWorldTransform();
    const btTransform before = at;
    if (b.kinematicMoving)
        at.setOrigin(b.kinematicFrom.getOrigin().lerp(b.kinematicTo.getOrigin(), float(i + 1) / float(n)));
    const bool near = NearAMovingBody(w, b);
    // A resting body's turn is left behind between substeps: nothing that moves is near enough to meet
    // its shape however it is turned. It takes its exact turn at the step's last substep, where triggers
    // and code look at it, and when it wakes.
    const bool turnNow = b.kinematicMoving && (near || i == n - 1);
    if (turnNow) at.setRotation(TurnAt(b, i, n));
    const bool turnBehind = b.turnBehind;
    b.turnBehind = b.kinematicMoving && !turnNow;
    b.turnStep = i;
    b.turnSteps = n;
    if (!near) {
        if (b.body->getActivationState() != ISLAND_SLEEPING) b.body->forceActivationState(ISLAND_SLEEPING);
        b.resting = true;
        return;
    }
    if (b.resting) {
        b.resting = false;
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        btTransform was = before;
        if (turnBehind) was.setRotation(TurnAt(b, i - 1, n));  // the turn the last substep left behind
        b.body->setInterpolationWorldTransform(was);
        w.world->updateSingleAabb(b.body.get());
        GroundUpdate(w, b.groundLeaf, b.body.get());
        return;
    }
    if (b.kinematicMoving) GroundUpdate(w, b.groundLeaf, b.body.get());
}

void PrepareSubstep(WorldImpl& w, int i, int n) {
    GatherWakeZones(w);
    for (auto& bPtr : w.bodies) {
        BodyRecord& b = *bPtr;
        if (b.rb->isKinematic()) {
            if (b.body->isInWorld()) PlaceKinematic(w, b, i, n);
            continue;
        }
        if (!b.pendingForce.isZero() || !b.pendingTorque.isZero()) {
            b.body->activate();
            b.body->applyCentralForce(b.pendingForce);
            b.body->applyTorque(b.pendingTorque);
        }
    }
}

// Solid contacts of the substep just taken, one per pair of colliders, for the collision events.
void CollectContacts(WorldImpl& w) {
    int manifolds = w.dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = w.dispatcher->getManifoldByIndexInternal(m);
        int pts = man->getNumContacts();
        for (int p = 0; p < pts; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            if (pt.getDistance() > 0.005f) continue;
            ColliderRecord* a = ColliderOf(man->getBody0(), pt.m_index0);
            ColliderRecord* b = ColliderOf(man->getBody1(), pt.m_index1);
            if (!a || !b || a == b) break;
            auto dynamic = [](ColliderRecord* c) { return c->body && !c->body->rb->isKinematic(); };
            if (!dynamic(a) && !dynamic(b)) break;
            auto key = a->id < b->id ? std::make_pair(a->id, b->id) : std::make_pair(b->id, a->id);
            if (std::none_of(w.contactsNow.begin(), w.contactsNow.end(),
                             [&key](const auto& c) { return c.first == key; })) {
                WorldImpl::Contact ct;
                bool aLow = a->id < b->id;
                ct.a = aLow ? a->ref : b->ref;
                ct.b = aLow ? b->ref : a->ref;
                ct.point = FromBt(pt.getPositionWorldOnB());
                ct.normalOnB = FromBt(aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
                w.contactsNow.emplace_back(key, ct);
            }
            break;
        }
    }
}

// After the last substep: the objects take their bodies' poses, and the forces are spent.
void FinishBodies(WorldImpl& w) {
    for (auto& bPtr : w.bodies) {
        BodyRecord& b = *bPtr;
        b.pendingForce.setZero();
        b.pendingTorque.setZero();
        b.kinematicMoving = false;
        b.placed = true;
        Rigidbody* rb = b.rb;
        b.prevPos = b.curPos;
        b.prevRot = b.curRot;
        if (!rb->isKinematic()) {
            btTransform t = ObjectFrame(b);
            Vec3 p = FromBt(t.getOrigin());
            Quat q = FromBt(t.getRotation());
            rb->transform().SetPositionAndRotation(p, q);
            b.syncedVersion = rb->transform().version();
        }
        // A body that nothing moved (a parked platform) keeps the pose it had: reading it walks its
        // parents.
        const unsigned v = rb->transform().version();
        if (v == b.curVersion) continue;
        b.curVersion = v;
        b.curPos = rb->transform().position();
        b.curRot = rb->transform().rotation();
    }
}

// Triggers follow their object or body.
void FollowTriggers(WorldImpl& w) {
    for (ColliderRecord* cPtr : w.triggers) {
        ColliderRecord& c = *cPtr;
        if (c.body) {
            c.object->setWorldTransform(ObjectFrame(*c.body) * c.localToBody);
        } else if (c.collider->transform().version() != c.syncedVersion) {
            c.syncedVersion = c.collider->transform().version();
            c.object->setWorldTransform(ColliderFrame(c.collider));
            NoteTriggerMoved(w, c);
        }
    }
}
}  // namespace

void PhysicsWorld::Step(double dt) {
    if (dt <= 0) return;
    auto& w = *impl_;
    // A collider switched between solid and trigger is rebuilt.
    if (triggerSwitches_ != TriggerSwitch::switches()) {
        triggerSwitches_ = TriggerSwitch::switches();
        for (auto& c : w.colliders)
            if (c->collider->isTrigger != c->trigger) topologyDirty_ = c->dirty = true;
    }
    SyncTransforms();
    const int n = std::max(1, static_cast<int>(std::ceil(dt / Physics::kMaxSubstep - 1e-6)));
    const float h = static_cast<float>(dt / n);
    lastSubsteps_ = n;
    ++steps_;
    // Listeners added during this step wait for the next one.
    const size_t listenerCount = listeners_.size();
    stepping_ = true;
    w.contactsNow.clear();
    for (int i = 0; i < n; ++i) {
        PrepareSubstep(w, i, n);
        for (size_t l = 0; l < listenerCount; ++l)
            if (PhysicsStepListener* listener = listeners_[l]) listener->OnPhysicsSubstep(h);
        w.world->stepSimulation(h, 0, h);
        CollectContacts(w);
    }
    // The bodies' poses written back are what the world already holds, and only their own colliders
    // move with them: unless code moved something followed during the substeps, or a body rides inside
    // another, the world still matches afterwards.
    const bool untouched = Transform::PhysicsMoved().empty() && !nestedBodies_;
    FinishBodies(w);
    if (untouched) Transform::ForgetPhysicsMoved();
    for (size_t l = 0; l < listenerCount; ++l)
        if (PhysicsStepListener* listener = listeners_[l]) listener->OnPhysicsStepEnd(static_cast<float>(dt));
    stepping_ = false;
    std::erase(listeners_, nullptr);
    FollowTriggers(w);
    DispatchTriggers();
    DispatchCollisions();
}

// ---------------------------------------------------------------- events

namespace {
enum TriggerKind { kEnter, kStay, kExit };

// A handler may add or remove components: the ones a call reaches are taken first, on the stack for an
// object of a usual size.
void SendTrigger(GameObject* go, Collider& other, int kind) {
    if (!go || !go->IsAlive()) return;
    constexpr size_t kInline = 16;
    const auto& all = go->components();
    std::array<Ref<Component>, kInline> inlineComps;
    std::vector<Ref<Component>> heapComps;
    Ref<Component>* comps = inlineComps.data();
    if (all.size() > kInline) {
        heapComps.resize(all.size());
        comps = heapComps.data();
    }
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) comps[i] = all[i].get();
    for (size_t i = 0; i < n; ++i) {
        Component* c = comps[i].get();
        if (!c || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (kind == kEnter)
            c->OnTriggerEnter(other);
        else if (kind == kStay)
            c->OnTriggerStay(other);
        else
            c->OnTriggerExit(other);
    }
}

// The objects that hear about a collider: its own and its body's.
struct ListenerPair {
    std::array<Ref<GameObject>, 2> objects;
    int count = 1;
    const Ref<GameObject>* begin() const { return objects.data(); }
    const Ref<GameObject>* end() const { return objects.data() + count; }
};
ListenerPair Listeners(Collider* c) {
    ListenerPair out;
    out.objects[0] = c->gameObject();
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        out.objects[out.count++] = rb->gameObject();
    return out;
}

// Calls f for every trigger of its own whose bounds meet `v`, walking the tree with a kept stack.
template <typename F>
void TriggersMeeting(WorldImpl& w, const btDbvtVolume& v, F&& f) {
    if (!w.triggerTree.m_root) return;
    auto& stack = w.triggerStack;
    stack.clear();
    stack.push_back(w.triggerTree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!Intersect(n->volume, v)) continue;
        if (n->isleaf()) {
            f(*static_cast<ColliderRecord*>(n->data));
        } else {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
    }
}
}  // namespace

void PhysicsWorld::GatherTriggerCandidates() {
    // Triggers only hear about bodies, and a course has a handful among hundreds of static pieces: each
    // trigger is tested against the bodies' broadphase bounds, the same bounds a broadphase query would
    // test, and the narrow phase runs only for the pairs that overlap.
    auto& w = *impl_;
    w.triggerCandidates.clear();
    for (auto& bPtr : w.bodies) {
        btRigidBody* body = bPtr->body.get();
        auto* proxy = static_cast<btDbvtProxy*>(body->getBroadphaseHandle());
        if (!body->isInWorld() || !proxy || !proxy->leaf || !(proxy->m_collisionFilterGroup & kGroupBody))
            continue;
        // A resting kinematic body's broadphase bounds are where Bullet last saw it. Its shape lies within
        // `reach` of its centre whichever way it is turned: that box stands in for its bounds until it
        // meets a trigger's, as most resting bodies meet none.
        if (bPtr->resting) {
            const btScalar r = bPtr->reach * btScalar(1.001) + btScalar(0.001);
            const btVector3& c = body->getWorldTransform().getOrigin();
            w.triggerCandidates.push_back(
                {body, bPtr.get(), btDbvtVolume::FromMM(c - btVector3(r, r, r), c + btVector3(r, r, r)),
                 false});
        } else {
            w.triggerCandidates.push_back({body, bPtr.get(), proxy->leaf->volume, true});
        }
    }
}

namespace {
// The triggers worth a look this step, in their order: those on a body (they move every step), those
// that held something at the last step, and those of their own whose bounds a body's bounds meet. Any
// other trigger can meet nothing now and held nothing before: it raises nothing.
void ListTriggerVisits(WorldImpl& w, uint64_t visit) {
    for (ColliderRecord* t : w.triggersMoved) {
        t->triggerMoved = false;
        if (t->triggerLeaf && (!t->boundsValid || t->boundsVersion != t->syncedVersion))
            PlaceTriggerBounds(w, *t);
    }
    w.triggersMoved.clear();
    w.triggerVisits.clear();
    auto list = [&](ColliderRecord& t) {
        if (t.triggerVisit == visit) return;
        t.triggerVisit = visit;
        w.triggerVisits.push_back(&t);
    };
    for (ColliderRecord* t : w.triggersOnBodies) list(*t);
    for (ColliderRecord* t : w.triggersHolding) list(*t);
    for (const WorldImpl::TriggerCandidate& c : w.triggerCandidates) {
        // The tree is walked again only once the body leaves the box it was walked for, or a trigger
        // came, moved or went: a trigger that meets the body's bounds meets that box.
        BodyRecord& b = *c.body;
        if (b.triggerTreeVersion != w.triggerTreeVersion || !b.triggerPad.Contain(c.bounds)) {
            const btVector3 pad(kTriggerPad, kTriggerPad, kTriggerPad);
            b.triggerPad = btDbvtVolume::FromMM(c.bounds.Mins() - pad, c.bounds.Maxs() + pad);
            b.triggerTreeVersion = w.triggerTreeVersion;
            b.triggersNear.clear();
            TriggersMeeting(w, b.triggerPad, [&b](ColliderRecord& t) { b.triggersNear.push_back(&t); });
        }
        for (ColliderRecord* t : b.triggersNear)
            if (Intersect(t->bounds, c.bounds)) list(*t);
    }
    std::sort(
        w.triggerVisits.begin(), w.triggerVisits.end(),
        [](const ColliderRecord* a, const ColliderRecord* b) { return a->triggerIndex < b->triggerIndex; });
}

void SwapLists(WorldImpl::TriggerEvents& a, WorldImpl::TriggerEvents& b) {
    a.exits.swap(b.exits);
    a.enters.swap(b.enters);
    a.stays.swap(b.stays);
}

// What one trigger holds now against what it held: its exits, enters and stays join the step's lists.
void UpdateTrigger(WorldImpl& w, ColliderRecord& t, WorldImpl::TriggerEvents& events) {
    // A trigger on a body moves every step; one of its own only when its object is moved.
    if (t.body || !t.boundsValid || t.boundsVersion != t.syncedVersion) {
        t.bounds = ShapeBounds(*t.object);
        t.boundsVersion = t.syncedVersion;
        t.boundsValid = true;
    }
    w.triggerHits.clear();
    TriggerCallback cb(w.triggerHits);
    cb.self = t.object.get();
    for (WorldImpl::TriggerCandidate& c : w.triggerCandidates) {
        if (c.body == t.body || !Intersect(c.bounds, t.bounds)) continue;
        if (!c.exact) {
            c.bounds = ShapeBounds(*c.object);
            c.exact = true;
            if (!Intersect(c.bounds, t.bounds)) continue;
        }
        if (TriggerMeetsBody(*t.object, *c.body, w.triggerHits) == TriggerTest::Unknown)
            w.world->contactPairTest(t.object.get(), c.object, cb);
    }
    if (w.triggerHits.empty() && t.overlaps.empty()) return;  // nothing in it before or now
    const bool held = !t.overlaps.empty();
    auto& now = w.triggerNow;
    now.clear();
    for (ColliderRecord* h : w.triggerHits) now.emplace_back(h->id, h->ref);
    std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    now.erase(
        std::unique(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        now.end());
    auto has = [](const auto& list, uint64_t id) {
        return std::any_of(list.begin(), list.end(), [id](const auto& o) { return o.first == id; });
    };
    for (auto& o : t.overlaps)
        if (!has(now, o.first)) events.exits.push_back({t.ref, o.second, kExit});
    for (auto& o : now) {
        if (has(t.overlaps, o.first))
            events.stays.push_back({t.ref, o.second, kStay});
        else
            events.enters.push_back({t.ref, o.second, kEnter});
    }
    t.overlaps.swap(now);  // both keep their room
    // Every trigger that holds something is listed (one whose overlaps a removed collider emptied may
    // be listed still).
    if (t.overlaps.empty())
        std::erase(w.triggersHolding, &t);
    else if (!held &&
             std::find(w.triggersHolding.begin(), w.triggersHolding.end(), &t) == w.triggersHolding.end())
        w.triggersHolding.push_back(&t);
}
}  // namespace

void PhysicsWorld::DispatchTriggers() {
    auto& w = *impl_;
    GatherTriggerCandidates();
    ListTriggerVisits(w, steps_);
    // The lists are taken for the step: a handler that steps the world again starts lists of its own.
    WorldImpl::TriggerEvents events;
    SwapLists(events, w.triggerEvents);
    for (ColliderRecord* t : w.triggerVisits) UpdateTrigger(w, *t, events);
    for (auto* list : {&events.exits, &events.enters, &events.stays}) {
        for (auto& e : *list) {
            // Either side may have been switched off by an earlier handler: then it raises nothing more.
            Collider* trig = e.trigger.get();
            Collider* other = e.other.get();
            if (!trig || !other || !trig->record() || !other->record()) continue;
            // Once raised, an event reaches both sides even if the first handler switches a side off.
            const ListenerPair trigSide = Listeners(trig), otherSide = Listeners(other);
            for (auto& go : trigSide)
                if (e.other) SendTrigger(go.get(), *e.other, e.kind);
            for (auto& go : otherSide)
                if (e.trigger) SendTrigger(go.get(), *e.trigger, e.kind);
        }
        list->clear();
    }
    SwapLists(events, w.triggerEvents);
}

namespace {
void SendCollision(GameObject* go, Collision& col, bool enter) {
    if (!go || !go->IsAlive()) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnCollisionEnter(col);
        else
            c->OnCollisionExit(col);
    }
}

Vec3 VelocityOf(Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vec3(0);
}
}  // namespace

void PhysicsWorld::DispatchCollisions() {
    auto& w = *impl_;
    std::vector<std::pair<WorldImpl::Contact, bool>> events;
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(w.contactsNow.begin(), w.contactsNow.end(), byKey);
    auto has = [&](const auto& list, const WorldImpl::ContactKey& key) {
        auto it =
            std::lower_bound(list.begin(), list.end(), std::make_pair(key, WorldImpl::Contact{}), byKey);
        return it != list.end() && it->first == key;
    };
    for (auto& [key, ct] : w.contactsNow)
        if (!has(w.contacts, key)) events.emplace_back(ct, true);
    for (auto& [key, ct] : w.contacts)
        if (!has(w.contactsNow, key)) events.emplace_back(ct, false);
    std::swap(w.contacts, w.contactsNow);
    w.contactsNow.clear();
    for (auto& [ct, enter] : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ct.a.get() : ct.b.get();
            Collider* other = side == 0 ? ct.b.get() : ct.a.get();
            if (!self || !other || !self->record() || !other->record()) continue;
            Collision col;
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.point = ct.point;
            col.normal = side == 0 ? ct.normalOnB : -ct.normalOnB;
            col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            for (auto& go : Listeners(self)) SendCollision(go.get(), col, enter);
        }
    }
}

}  // namespace platform
