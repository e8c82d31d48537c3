#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/physics/TriggerSwitch.h"

class btCollisionShape;

namespace platform {

class Rigidbody;
namespace physics_detail {
struct ColliderRecord;
}

// A collision shape on an object. Solid colliders under a Rigidbody (on its object or any child without
// a nearer Rigidbody) move with it; the rest are static scenery. A trigger collider raises
// OnTriggerEnter/Stay/Exit on the components of both objects (each collider's own object and its
// body's object) for every solid collider of another Rigidbody, kinematic or not, that overlaps it:
// Enter at the fixed step the overlap starts, Stay at every later step while it lasts, Exit at the step
// it ends. Static scenery raises no trigger events. Switching a collider off (or its object) drops its
// overlaps silently: no exit event is sent. Solid contacts raise OnCollisionEnter/Exit when at least one
// side is a dynamic body. Events run after the physics step, before FixedUpdate.
class Collider : public Component {
public:
    ~Collider() override;

    TriggerSwitch isTrigger;
    Vec3 center{0, 0, 0};  // local offset of the shape
    float friction = 0.8f;
    float restitution = 0.0f;

    // The Rigidbody this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    const std::string& tag() const { return gameObject()->tag; }
    bool CompareTag(const std::string& t) const { return gameObject()->CompareTag(t); }
    // World-space box around the shape.
    Bounds bounds() const;
    // Rebuilds the shape after its size fields changed while enabled.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    // Builds the Bullet shape at the given world scale (platform internals only).
    virtual btCollisionShape* BuildShape(const Vec3& scale) const = 0;
    physics_detail::ColliderRecord* record() const { return record_; }

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

// Capsule along the local axis `direction` (0 = x, 1 = y, 2 = z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

// Static triangle mesh (or a convex hull of the mesh when under a non-kinematic Rigidbody).
class MeshCollider : public Collider {
public:
    MeshPtr mesh;
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

// Infinite ground plane through the object, facing its up direction.
class PlaneCollider : public Collider {
public:
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

// Height field on a regular grid: `width` x `depth` samples `spacing` metres apart, centred on the
// object; heights row by row (z major).
class HeightFieldCollider : public Collider {
public:
    int width = 2;
    int depth = 2;
    float spacing = 1.0f;
    std::vector<float> heights;
    btCollisionShape* BuildShape(const Vec3& scale) const override;
};

// What a solid collision reports to each side: the other collider and its body.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Vec3 point{0, 0, 0};             // a contact point in world space
    Vec3 normal{0, 0, 0};            // contact normal, pointing towards this side
    Vec3 relativeVelocity{0, 0, 0};  // velocity of the other side relative to this one
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }
};

}  // namespace platform
