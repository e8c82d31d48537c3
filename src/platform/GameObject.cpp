/*
 * Forwards creation, lookup and destruction to the single Engine, while the object itself owns its
 * components and its own active flag. Changes to either are stored here first and then reported,
 * so the engine sees the new state when it is called.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace platform {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return Engine::Get().CreateObject(name, parent);
}
GameObject* GameObject::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                                    GameObject* parent) {
    return Engine::Get().Instantiate(tmpl, &position, &rotation, parent);
}
GameObject* GameObject::Instantiate(const Template& tmpl, GameObject* parent) {
    return Engine::Get().Instantiate(tmpl, nullptr, nullptr, parent);
}
void GameObject::Destroy(GameObject* obj, double delaySeconds) {
    Engine::Get().Destroy(obj, delaySeconds);
}
void GameObject::Destroy(Component* component) {
    Engine::Get().Destroy(component);
}
void GameObject::DontDestroyOnLoad(GameObject* obj) {
    Engine::Get().DontDestroyOnLoad(obj);
}
GameObject* GameObject::Find(const std::string& nameOrPath) {
    return Engine::Get().Find(nameOrPath);
}
GameObject* GameObject::FindWithTag(const std::string& tag) {
    return Engine::Get().FindFirstWithTag(tag);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return Engine::Get().FindAllWithTag(tag);
}

void GameObject::SetActive(bool value) {
    // Setting the same value again does not notify the engine.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Engine::Get().OnActiveChanged(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // A remembered "none" answer counts as valid, so without this GetComponent could keep
    // returning null for the type just attached. The engine is told last, once the component has
    // its owner and can be found.
    ForgetLookups();
    Engine::Get().OnComponentAttached(raw);
}

}  // namespace platform
