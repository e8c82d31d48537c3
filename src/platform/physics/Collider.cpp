/*
 * Ties colliders to the physics world and turns their size fields into Bullet shapes. Enabling
 * registers a collider; disabling or destroying it unregisters it. The queries here use the
 * collider's record where there is one and fall back on the object's transforms otherwise. Shape
 * builders return a newly allocated shape, or null when a mesh or grid gives nothing to build
 * from. Those that build triangles also store them in the record, so they need one to exist.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
using namespace physics_detail;

Collider::~Collider() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (record_ && record_->body) return record_->body->ref.get();
    // With no body resolved in the record, the nearest Rigidbody wins, starting at the collider's
    // own object and climbing through its parents.
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = gameObject()->transform().TransformPoint(center);
    if (record_ && record_->shape) {
        btTransform t = MakeTransform(b.center, gameObject()->transform().rotation());
        btVector3 mn, mx;
        record_->shape->getAabb(t, mn, mx);
        b.SetMinMax(FromBt(mn), FromBt(mx));
    }
    return b;
}

void Collider::Refresh() {
    if (!record_) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.Unregister(this);
    w.Register(this);
}

btCollisionShape* BoxCollider::BuildShape(const Vec3& scale) const {
    // Rays meet boxes by their slabs, exactly at any size, so a road of any length stays a box: a wheel
    // ray tests six planes instead of walking a mesh tree, and a chassis meets it box to box.
    return new btBoxShape(ToBt(glm::max(size * scale * 0.5f, Vec3(0.001f))));
}

btCollisionShape* SphereCollider::BuildShape(const Vec3& scale) const {
    // A Bullet sphere cannot be squashed, so the largest axis scale sets the radius.
    return new btSphereShape(std::max(0.001f, radius * std::max({scale.x, scale.y, scale.z})));
}

btCollisionShape* CapsuleCollider::BuildShape(const Vec3& scale) const {
    int axis = std::clamp(direction, 0, 2);
    float along = scale[axis];
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(0.001f, radius * across);
    // Bullet wants only the straight part between the caps. With radius 0.5, height 2, direction 1
    // and scale (1, 3, 2), r is 1 and straight is 6 - 2 = 4. A height below two radii leaves a
    // sphere.
    float straight = std::max(0.0f, height * along - 2 * r);
    if (axis == 0) return new btCapsuleShapeX(r, straight);
    if (axis == 2) return new btCapsuleShapeZ(r, straight);
    return new btCapsuleShape(r, straight);
}

btCollisionShape* MeshCollider::BuildShape(const Vec3& scale) const {
    if (!mesh || mesh->indices.size() < 3) return nullptr;
    auto* tri = new btTriangleMesh();
    const auto& v = mesh->vertices;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // A triangle with an index past the vertices is dropped and the rest are kept.
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        tri->addTriangle(ToBt(v[a] * scale), ToBt(v[b] * scale), ToBt(v[c] * scale));
    }
    if (tri->getNumTriangles() == 0) {
        delete tri;
        return nullptr;
    }
    // The Bullet shape only points at the triangles, so the record must keep them as long as the
    // shape is used.
    record()->meshData.reset(tri);
    return new btBvhTriangleMeshShape(tri, true);
}

btCollisionShape* PlaneCollider::BuildShape(const Vec3&) const {
    return new btStaticPlaneShape(btVector3(0, 1, 0), 0);
}

btCollisionShape* HeightFieldCollider::BuildShape(const Vec3& scale) const {
    if (width < 2 || depth < 2 || heights.size() < size_t(width) * depth) return nullptr;
    // A triangle mesh over the grid keeps the heights absolute and shares the mesh collider's tests.
    auto* tri = new btTriangleMesh();
    // Centres the grid: 5 samples 2 apart run from -4 to 4.
    float x0 = -0.5f * spacing * float(width - 1), z0 = -0.5f * spacing * float(depth - 1);
    auto at = [&](int x, int z) {
        return btVector3((x0 + spacing * float(x)) * scale.x, heights[size_t(z) * width + x] * scale.y,
                         (z0 + spacing * float(z)) * scale.z);
    };
    for (int z = 0; z + 1 < depth; ++z)
        for (int x = 0; x + 1 < width; ++x) {
            // Both halves of a cell are wound so their normals face up at positive scale and
            // spacing.
            tri->addTriangle(at(x, z), at(x, z + 1), at(x + 1, z));
            tri->addTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
        }
    record()->meshData.reset(tri);
    return new btBvhTriangleMeshShape(tri, true);
}

}  // namespace platform
