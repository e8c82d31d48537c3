#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are derived.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local values.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    Mat4 localToWorldMatrix() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    // Rotates by Euler degrees, in local space unless worldSpace.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name or slash-separated path below this transform ("Panel/Button").
    Transform* Find(const std::string& path) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* other) const;

    // Bumped on every change of this transform or an ancestor, for the transforms physics follows (the
    // only ones it is read for); lets physics notice teleports.
    unsigned version() const { return version_; }
    // Marks this transform as one physics follows; any change to a marked transform bumps a counter
    // shared by all of them, so physics can tell at a glance that nothing it follows has moved.
    void TrackForPhysics();
    static uint64_t PhysicsGeneration() { return physicsGeneration_; }
    // The marked transforms changed since physics last took the list, each once, in the order they first
    // changed: physics brings up to date only what moved instead of walking everything it follows.
    static const std::vector<Transform*>& PhysicsMoved() { return *physicsMoved_; }
    static void ForgetPhysicsMoved();

private:
    friend class GameObject;
    friend class Engine;
    void Touched();
    void AddTrackedToAncestors(int delta);
    void DetachFromParent();  // as the engine drops a destroyed subtree

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
    bool physicsTracked_ = false;
    bool physicsQueued_ = false;  // in physicsMoved_
    // Tracked transforms in this subtree, this one included: a change walks down only where one is, so
    // moving a car does not visit every part of its model.
    int trackedBelow_ = 0;
    static inline uint64_t physicsGeneration_ = 0;
    // Never freed: a transform destroyed after static destructors have run may still look at it.
    static inline std::vector<Transform*>* physicsMoved_ = new std::vector<Transform*>;
};

}  // namespace platform
