/*
 * Keeps the tree of transforms, converts between local and world space, and lists moved transforms
 * for physics. Only local values are stored; world values are worked out on request by walking up
 * the parents. Setters end in Touched, which bumps the version and queues a tracked transform
 * until ForgetPhysicsMoved empties the list. trackedBelow_ counts the tracked transforms in a
 * subtree, its top included, so that Touched can skip branches without any; a change of parent
 * must move those counts along.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

Transform::~Transform() {
    // Otherwise ForgetPhysicsMoved would later write through a dangling pointer.
    if (physicsQueued_) std::erase(*physicsMoved_, this);
}

void Transform::ForgetPhysicsMoved() {
    // The flags must be reset together with the list: a transform whose flag stayed set would not
    // be queued again.
    for (Transform* t : *physicsMoved_) t->physicsQueued_ = false;
    physicsMoved_->clear();  // keeps its room: a step lists the same few again
}

void Transform::Touched() {
    ++version_;
    if (physicsTracked_) {
        ++physicsGeneration_;
        // However often a transform moves between two clearings, it is listed once.
        if (!physicsQueued_) {
            physicsQueued_ = true;
            physicsMoved_->push_back(this);
        }
    }
    // Stops when nothing below is tracked: the count is then 1 for a tracked transform (itself)
    // and 0 for an untracked one. Children in branches without tracked transforms keep their
    // version although their world position has changed.
    if (trackedBelow_ == (physicsTracked_ ? 1 : 0)) return;
    for (Transform* c : children_)
        if (c->trackedBelow_ > 0) c->Touched();
}

void Transform::TrackForPhysics() {
    // A second call must not count the same transform twice.
    if (physicsTracked_) return;
    physicsTracked_ = true;
    ++trackedBelow_;
    if (parent_) parent_->AddTrackedToAncestors(1);
}

void Transform::AddTrackedToAncestors(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->trackedBelow_ += delta;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    // Takes the whole subtree's count off the former ancestors: with 3 tracked transforms inside,
    // each loses 3. This has to happen while parent_ is still set.
    if (trackedBelow_) parent_->AddTrackedToAncestors(-trackedBelow_);
    parent_ = nullptr;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touched();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touched();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Touched();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touched();
}

Mat4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, the same order as in TransformPoint.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is not exact when a turned child sits
    // under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = glm::inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to 0 has been flattened and cannot be undone; it yields 0 instead of infinity
    // or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not stretched by the scale.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::Rotate(const Vec3& e, bool worldSpace) {
    // Multiplying on the left turns about the world's axes, on the right about the transform's
    // own.
    Quat r = math::Euler(e);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    // An axis of almost no length has no usable direction, and normalizing zero would give NaN.
    if (glm::length(axis) < 1e-6f) return;
    Quat r = glm::angleAxis(degrees * math::kDeg2Rad, glm::normalize(axis));
    Vec3 p = position();
    SetPosition(point + r * (p - point));
    SetRotation(r * rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching, since these values still depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (trackedBelow_) parent_->AddTrackedToAncestors(trackedBelow_);
    }
    if (worldPositionStays) {
        // The fields are written directly so that Touched runs once, below, after the whole
        // change.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A parent axis of 0 cannot be divided out, so the world scale is kept as it is; otherwise
        // a world scale of 6 under a parent scale of 2 becomes 3.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    Touched();
    Engine::Get().OnParentChanged(owner_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // Goes down one level per path part: "Body/Wheel" looks for Body among the direct children,
    // then for Wheel among Body's. The first child with a matching name wins, without trying its
    // namesakes, and a missing part ends in null.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal, when the list is one shorter: among 4 children, index 10 becomes
    // 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}
bool Transform::IsChildOf(const Transform* other) const {
    // Starts at the transform itself, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace platform
