#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// Shared by an object and every Ref to it; flips to dead when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything that can be destroyed (game objects and components).
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    // False once the object was destroyed, or is queued for destruction at the end of the frame.
    bool IsAlive() const { return life_->alive && !destroyQueued_; }

protected:
    void MarkDead() { life_->alive = false; }
    bool destroyQueued_ = false;
    friend class Engine;

private:
    std::shared_ptr<LifeToken> life_;
};

// A weak handle to an object or component: reads as empty once its target is gone, so an "if it is set"
// check is always safe. Nothing in game code keeps a long-lived raw pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? ptr_->Life() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace platform
