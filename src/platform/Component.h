#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a game object. The engine calls the hooks:
//   Awake, OnEnable when the object becomes active (before Instantiate returns for an active template);
//   Start once, before the component's first FixedUpdate or Update;
//   FixedUpdate every fixed step, Update and LateUpdate every frame, while active and enabled;
//   OnDisable when deactivated, OnDestroy when destroyed (at the end of the frame of the Destroy call).
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Routines, stopped when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Delayed call in game time on this component; dropped if the component is destroyed first.
    void Invoke(std::function<void()> fn, double seconds, const std::string& name = "");
    void InvokeRepeating(std::function<void()> fn, double seconds, double repeat,
                         const std::string& name = "");
    void CancelInvoke(const std::string& name = "");
    bool IsInvoking(const std::string& name = "") const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override one of these tells the engine so on the first call, and the
    // engine stops calling it: most components need one hook, if any, and a course has hundreds.
    virtual void FixedUpdate() { skipped_ |= kSkipFixedUpdate; }
    virtual void Update() { skipped_ |= kSkipUpdate; }
    virtual void LateUpdate() { skipped_ |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
    // Application focus or pause changes (window focus on the desktop).
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // The per-frame hooks, as bits for SetHooksIdle and SetDrawOnly.
    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;

protected:
    Component() = default;
    // A component with nothing to do in some hooks for now (a silent sound, smoke all blown away) leaves
    // the engine's calls to them until it is woken again; waking it during a pass still gets it this
    // frame's call if its turn has not come yet, as if it had been called and done nothing meanwhile.
    void SetHooksIdle(unsigned char hooks, bool idle);
    // Hooks whose work only ever shows in the drawn picture: the engine skips them while no frame is
    // drawn (a headless run).
    void SetDrawOnly(unsigned char hooks);

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    size_t engineIndex_ = static_cast<size_t>(-1);
    static constexpr unsigned char kSkipFixedUpdate = kFixedUpdateHook, kSkipUpdate = kUpdateHook,
                                   kSkipLateUpdate = kLateUpdateHook;
    unsigned char skipped_ = 0;   // hooks the component does not override
    unsigned char idle_ = 0;      // hooks it has nothing to do in for now
    unsigned char drawOnly_ = 0;  // hooks that only matter to the drawn picture
};

}  // namespace platform
