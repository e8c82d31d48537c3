#pragma once
// Bullet types behind the physics world. Included only by platform .cpp files.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TreeBalance.h"

namespace platform {
namespace physics_detail {

// Broadphase groups: solid bodies with a Rigidbody, and static scenery.
constexpr int kGroupBody = 1;
constexpr int kGroupStatic = 2;

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform MakeTransform(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

struct BodyRecord;

// What a btCollisionObject's user pointer points at.
struct ObjectTag {
    enum class Kind { Collider, Body } kind;
    void* record;
};

struct ColliderRecord {
    uint64_t id = 0;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    bool trigger = false;
    bool staticSolid = false;    // set before the shape is built
    bool dirty = true;           // its body or kind may have changed: resolve it again
    BodyRecord* body = nullptr;  // the body it moves with
    int childIndex = -1;         // index in the body's compound (solid colliders on a body)
    btTransform localToBody;     // pose relative to the body's object (colliders on a body)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> meshData;
    std::vector<float> heightData;
    std::unique_ptr<btCollisionObject> object;  // own object: static solid or any trigger
    btDbvtNode* groundLeaf = nullptr;           // static solids: its leaf in the wheels' ground tree
    ObjectTag tag{ObjectTag::Kind::Collider, nullptr};
    bool inWorld = false;
    unsigned syncedVersion = ~0u;
    // Triggers: solid colliders overlapping at the last step, by id.
    std::vector<std::pair<uint64_t, Ref<Collider>>> overlaps;
    // Triggers: world bounds of the shape, kept while the trigger stays where it was.
    btDbvtVolume bounds;
    unsigned boundsVersion = ~0u;
    bool boundsValid = false;
    // Triggers of their own (not on a body): the leaf holding `bounds` in the world's trigger tree.
    btDbvtNode* triggerLeaf = nullptr;
    int triggerIndex = -1;      // place in WorldImpl::triggers
    uint64_t triggerVisit = 0;  // the step it was last listed to be looked at
    bool triggerMoved = false;  // listed in WorldImpl::triggersMoved
};

struct BodyRecord {
    uint64_t id = 0;
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape>
        baked;  // single convex collider moved into the body frame (sweeps need convex)
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag{ObjectTag::Kind::Body, nullptr};
    std::vector<ColliderRecord*> colliders;
    bool shapeDirty = true;
    unsigned syncedVersion = ~0u;
    btVector3 pendingForce{0, 0, 0};   // newtons, over the whole next step
    btVector3 pendingTorque{0, 0, 0};  // newton-metres
    // Kinematic bodies: where code moved them, reached over the substeps.
    btTransform kinematicFrom, kinematicTo;
    btQuaternion turnFrom, turnTo;  // their rotations, taken once for the step's substeps
    bool kinematicMoving = false;
    bool placed = false;  // the first placement of a body is a teleport
    Vec3 prevPos{0, 0, 0}, curPos{0, 0, 0};
    Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    unsigned curVersion = ~0u;  // the object's version when curPos and curRot were read from it
    // Body frame = object frame * comOffset.
    btTransform comOffset = btTransform::getIdentity();
    btDbvtNode* groundLeaf = nullptr;  // kinematic bodies (platforms): their leaf in the ground tree
    // Kinematic bodies: the radius of a sphere about the body's centre that holds its shape, and
    // whether it is resting in Bullet because no moving body is near (see PrepareSubstep).
    btScalar reach = 0;
    bool resting = false;
    // Resting between substeps: its turn is still that of an earlier substep, not substep turnStep's.
    bool turnBehind = false;
    // The triggers of their own whose bounds meet `triggerPad`, a box padded around the body's bounds,
    // taken from the trigger tree as it was at `triggerTreeVersion` (0: none taken yet).
    btDbvtVolume triggerPad;
    uint64_t triggerTreeVersion = 0;
    std::vector<ColliderRecord*> triggersNear;
    int turnStep = 0, turnSteps = 1;
};

struct WorldImpl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;  // outlives the broadphase that calls it
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // The colliders that are triggers with an object of their own, listed again whenever the topology
    // is resolved (a course has a few dozen among hundreds of solid pieces).
    std::vector<ColliderRecord*> triggers;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    uint64_t nextId = 1;
    // What the world follows on each transform: the body on its object and the colliders on it. A sync
    // looks up only the transforms that moved, and brings them up to date in the order the bodies and
    // colliders were added (the broadphase's tree, and so Bullet's pair order, depends on that order).
    struct Followers {
        BodyRecord* body = nullptr;
        std::vector<ColliderRecord*> colliders;
    };
    std::unordered_map<const Transform*, Followers> followers;
    std::vector<BodyRecord*> movedBodies;         // kept between syncs
    std::vector<ColliderRecord*> movedColliders;  // kept between syncs
    // What wheels stand on: static scenery and kinematic platforms, in a tree of their own, so a wheel
    // ray never walks the moving bodies of the broadphase. The stack is kept between rays.
    btDbvt ground;
    btAlignedObjectArray<const btDbvtNode*> groundStack;
    bool groundGrown = false;    // leaves were inserted since the tree was last rebuilt
    TreeBalance balance;         // rebuilds the ground and trigger trees; keeps its room
    uint64_t groundVersion = 0;  // changes whenever a leaf of the ground tree is added, moved or removed
    // Solid contact pairs of the last step (ids low, high) with the colliders.
    struct Contact {
        Ref<Collider> a, b;
        Vec3 point{0, 0, 0};
        Vec3 normalOnB{0, 1, 0};  // points towards a
    };
    // Flat lists that keep their room between steps (a substep allocates nothing), sorted by the
    // pair once a step's substeps are done.
    using ContactKey = std::pair<uint64_t, uint64_t>;
    std::vector<std::pair<ContactKey, Contact>> contacts, contactsNow;
    // Bodies a trigger may touch this step, with their broadphase bounds; kept between steps.
    struct TriggerCandidate {
        btCollisionObject* object;
        BodyRecord* body;
        btDbvtVolume bounds;
        bool exact;  // else a box that holds the bounds, made exact when it meets a trigger's
    };
    std::vector<TriggerCandidate> triggerCandidates;
    // The triggers of their own by their bounds, so a step looks only at those a body's bounds meet
    // (and those that held something, or ride on a body). The lists are kept between steps.
    btDbvt triggerTree;
    uint64_t triggerTreeVersion = 1;  // changes whenever a leaf is added, moved or removed
    std::vector<const btDbvtNode*> triggerStack;
    std::vector<ColliderRecord*> triggersMoved;     // triggers of their own placed anew since the last look
    std::vector<ColliderRecord*> triggersOnBodies;  // as the topology was last resolved
    std::vector<ColliderRecord*> triggersHolding;   // triggers whose overlaps are not empty
    std::vector<ColliderRecord*> triggerVisits;
    std::vector<ColliderRecord*> triggerHits;
    std::vector<std::pair<uint64_t, Ref<Collider>>> triggerNow;
    struct TriggerEvent {
        Ref<Collider> trigger, other;
        int kind;
    };
    struct TriggerEvents {
        std::vector<TriggerEvent> exits, enters, stays;
    } triggerEvents;
    // Bounds of the bodies that move under forces, widened by how near a kinematic body must be to
    // stay awake; refreshed every substep, kept between them.
    std::vector<btDbvtVolume> wakeZones;
};

BodyRecord* BodyOf(const btCollisionObject* o);
// Puts an object in the ground tree, moves its leaf to its current bounds, or takes it out.
void GroundInsert(WorldImpl& w, btDbvtNode*& leaf, btCollisionObject* o);
void GroundUpdate(WorldImpl& w, btDbvtNode* leaf, btCollisionObject* o);
void GroundRemove(WorldImpl& w, btDbvtNode*& leaf);
// Rebuilds the ground tree balanced after leaves were inserted.
void GroundRebalance(WorldImpl& w);
// A ray from `from` to `to` against a box of half extents `half` placed at `frame`: where it enters the
// box (0..1 along the ray) and the face's outward normal. A ray that starts inside meets nothing.
bool RayBox(const btTransform& frame, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal);
// A ray against one object's shape (boxes, and boxes in compounds, exactly; other shapes by Bullet).
void RayTestObject(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                   btCollisionWorld::RayResultCallback& cb);
// A ray through the broadphase against every object it may meet, each by RayTestObject.
void WorldRayTest(WorldImpl& w, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& cb);
// Whether a trigger's own object meets a body's solid colliders: the ones it meets go into hits. Done
// for a box or sphere trigger and a body of boxes; Unknown (hits untouched) for other shapes, which
// need Bullet's pair test.
enum class TriggerTest { Done, Unknown };
TriggerTest TriggerMeetsBody(const btCollisionObject& trigger, const BodyRecord& body,
                             std::vector<ColliderRecord*>& hits);
ColliderRecord* ColliderOf(const btCollisionObject* o, int childIndex);
// The object frame of a body record (object pose, without the centre-of-mass shift).
btTransform ObjectFrame(const BodyRecord& b);

}  // namespace physics_detail
}  // namespace platform
