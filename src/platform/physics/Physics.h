#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Layer masks: bit n selects objects whose GameObject::layer is n.
constexpr int kAllLayers = ~0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

// Queries on the current engine's physics world. Trigger volumes are never hit by casts.
struct Physics {
    // Largest Bullet substep: every fixed step is cut into equal substeps no longer than this.
    static constexpr double kMaxSubstep = 1.0 / 120.0;

    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        int layerMask = kDefaultRaycastLayers) {
        return Raycast(origin, direction, nullptr, maxDistance, layerMask);
    }
    // The nearest hit that is not on `ignore` (a car looking past itself): as the first hit of
    // RaycastAll that is not on it, without gathering and sorting them all.
    static bool RaycastPast(const Rigidbody* ignore, const Vec3& origin, const Vec3& direction,
                            RaycastHit* hit, float maxDistance, int layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              int layerMask = kDefaultRaycastLayers);
    static bool Linecast(const Vec3& from, const Vec3& to, RaycastHit* hit = nullptr,
                         int layerMask = kDefaultRaycastLayers);
    // Sphere swept along a ray; the first solid collider it touches.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask = kDefaultRaycastLayers);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    // Substeps run by the last fixed step.
    static int lastSubstepCount();
    // Pushes transforms moved by code into the world now (casts see them before the next step).
    static void SyncTransforms();
    // Blend factor between the last two physics steps for drawing this frame, 0..1.
    static float InterpolationAlpha();
    // World matrix to draw an object with: anything moved by a dynamic body (the body's object and its
    // children) is placed between the body's last two steps, so motion looks smooth at any frame rate.
    static Mat4 DrawMatrix(const Transform& t);
    // Routes Bullet's own heap allocations (memory accounting); nullptr restores malloc and free.
    static void SetBulletAllocator(void* (*allocate)(size_t), void (*release)(void*));
};

}  // namespace platform
