#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/TagName.h"
#include "platform/Transform.h"

namespace platform {

// A template is a builder: it constructs a fresh object tree. Instantiate runs it, places the root and
// runs Awake and OnEnable of the new active objects before returning.
using Template = std::function<GameObject*()>;

class GameObject : public Object {
public:
    std::string name;
    TagName tag{this};
    int layer = 0;

    // Creates an active object in the current scene (or under parent).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                                   GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Queues the object (and its children) for destruction at the end of the frame.
    static void Destroy(GameObject* obj, double delaySeconds = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* obj);
    // Active objects only. A name with slashes is a path from a root ("Canvas/Panel").
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // 0 for objects kept across scene loads, otherwise the scene they belong to.
    int sceneHandle() const { return sceneHandle_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        const void* key = &kTypeKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key && (!l.component || l.component->IsAlive())) return static_cast<T*>(l.found);
        T* found = nullptr;
        Component* component = nullptr;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    component = c.get();
                    break;
                }
        Remember(key, component, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(std::string n) : name(std::move(n)), transform_(this) {}
    void AttachComponent(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    // The last few GetComponent answers by type: the game asks the same object for the same component
    // every frame. An answer holds until a component is attached (it may be the first of its type) or
    // removed; one found dead is asked again (components are only ever added at the end).
    template <typename T>
    static constexpr char kTypeKey = 0;
    struct Lookup {
        const void* key = nullptr;
        Component* component = nullptr;
        void* found = nullptr;
    };
    void Remember(const void* key, Component* component, void* found) const {
        lookups_[nextLookup_] = {key, component, found};
        nextLookup_ = (nextLookup_ + 1) % kLookups;
    }
    void ForgetLookups() { lookups_ = {}; }
    static constexpr unsigned char kLookups = 4;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable unsigned char nextLookup_ = 0;

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int sceneHandle_ = 0;
    size_t engineIndex_ = static_cast<size_t>(-1);
    unsigned heldBatch_ = 0;  // the engine's held batch this object is queued in (0: none)
};

}  // namespace platform
