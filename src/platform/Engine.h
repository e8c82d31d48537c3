#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace platform {

// An asynchronous scene load: progress runs 0..0.9 while loading, then waits for allowSceneActivation;
// on activation the scene is built, progress becomes 1 and isDone is set.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    double startedAt = -1;  // real time at which this load began to run
};

using SceneBuilder = std::function<void()>;

// A service the engine owns (the physics world, ...): torn down after every object, with the engine.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

struct EngineConfig {
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    int targetFrameRate = 60;
    uint32_t seed = 12345;
    std::string dataDir;            // the persistent data folder
    double sceneLoadSeconds = 0.1;  // how long an asynchronous load takes to reach 90 %
};

// The engine: owns every object, runs the frame in the documented order, keeps time, routines,
// delayed calls and scenes. One instance at a time; Engine::Get() reaches it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool HasInstance();

    // One frame: input, fixed steps, Update, routines, LateUpdate, destroy queue, scene activation, render.
    void Step(double realSeconds);

    // --- time ---
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double dt);
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double scale);
    // A held clock stands still whatever the time scale (a full-screen advert covers the game); the time
    // scale the game sets meanwhile applies once it is let go.
    bool clockHeld() const { return clockHeld_; }
    void SetClockHeld(bool held) { clockHeld_ = held; }
    int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFixedStep() const { return inFixedStep_; }
    // Fraction of a fixed step of game time not yet simulated, 0..1 (for drawing between steps).
    double fixedStepAlpha() const {
        return fixedDeltaTime_ > 0 ? std::min(1.0, accumulator_ / fixedDeltaTime_) : 0;
    }

    // Subsystems by name; SetSubsystem replaces (and destroys) one of the same name.
    EngineSubsystem* GetSubsystem(const std::string& name) const;
    void SetSubsystem(const std::string& name, std::unique_ptr<EngineSubsystem> subsystem);

    // --- objects ---
    GameObject* CreateObject(const std::string& name, GameObject* parent);
    GameObject* Instantiate(const Template& tmpl, const Vec3* position, const Quat* rotation,
                            GameObject* parent);
    void Destroy(GameObject* obj, double delaySeconds);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* Find(const std::string& nameOrPath) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // The first active object with the tag, in the order FindAllWithTag lists them; no allocation.
    GameObject* FindFirstWithTag(const std::string& tag) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
    // Finds any object by name or path, active or not (test and builder helper).
    GameObject* FindIncludingInactive(const std::string& nameOrPath) const;
    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o->IsAlive() && o->activeInHierarchy())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->IsAlive() && o->activeInHierarchy())
                for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }

    // Scene building and template instantiation hold lifecycle hooks until every reference is wired.
    void HoldLifecycle();
    void ReleaseLifecycle();

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Immediate load: the scene is replaced at the end of this frame.
    void LoadScene(const std::string& name);
    // Returns nullptr (and logs) for a scene name the registry does not know.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    void SetSceneLoadSeconds(double s) { config_.sceneLoadSeconds = s; }
    Event<const std::string&> sceneLoaded;

    // --- hooks for the back ends ---
    std::function<void()> inputHook;                      // start of frame
    std::function<void(double)> physicsStep;              // each fixed step, before FixedUpdate
    std::function<void()> renderHook;                     // end of frame
    std::function<bool(const std::string&)> openUrlHook;  // true when the address was handed on

    // Whether the frames are drawn (set by the window back end): while none is, the hooks components
    // mark as draw-only are not called.
    bool framesDrawn() const { return framesDrawn_; }
    void SetFramesDrawn(bool drawn);

    // --- application ---
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    const std::string& dataDir() const { return config_.dataDir; }
    void SetDataDir(const std::string& dir) { config_.dataDir = dir; }
    std::mt19937& rng() { return rng_; }
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Called by Transform and GameObject.
    void OnParentChanged(GameObject* obj);
    void OnActiveChanged(GameObject* obj);
    void OnComponentAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void OnTagChanged(GameObject* obj, const std::string& before);
    // A component left some hooks (woke: came back to some).
    // Some of c's hooks went idle or woke (changed: their bits), or changed otherwise (woke: they may
    // have come back).
    void OnHooksChanged(Component* c, unsigned char changed, bool woke);

    // Routines and delayed calls (used by Component).
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineHandle handle);
    void StopAllRoutines(Component* owner);
    void Invoke(Component* owner, std::function<void()> fn, double seconds, double repeat,
                const std::string& name);
    void CancelInvoke(Component* owner, const std::string& name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    int ActiveRoutineCount() const;

private:
    struct InvokeRecord {
        Ref<Component> owner;
        std::function<void()> fn;
        double due;
        double repeat;
        std::string name;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due;
    };

    void UpdateActiveInHierarchy(GameObject* obj);
    void Reconcile(GameObject* obj);  // object and its subtree
    void ReconcileObject(GameObject* obj);
    void ReconcileComponent(Component* c);
    void ProcessStarts();
    void RunFixedStep();
    void RunRoutines();
    void RunInvokes();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void Unregister(GameObject* obj);
    void UnindexTag(GameObject* obj, const std::string& tag);
    void UpdateAsyncLoads();
    void ActivatePendingScene();
    void BuildScene(const std::string& name);
    void CompactComponents();
    // Calls one per-frame hook (0 fixed, 1 frame, 2 late) on every live, started component that has it,
    // in attach order.
    template <int Hook>
    void RunHook();
    void RebuildHookLists();
    // The hooks the engine does not call on c now: not overridden, idle, or draw-only with nothing drawn.
    unsigned char HooksOff(const Component* c) const {
        return c->skipped_ | c->idle_ | (framesDrawn_ ? 0 : c->drawOnly_);
    }
    bool ReadyToResume(const RoutineRecord& r) const;

    EngineConfig config_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    bool componentsDirty_ = false;
    // Per hook (fixed, frame, late), the indices in components_ (ascending) of the started, enabled ones
    // that may want it: a frame visits a few dozen instead of every button and label. Dirty (rebuilt at
    // the next pass) once a component is attached, started, enabled or disabled, or the list compacted;
    // a component going idle or waking is taken out or put in at once, and a pass drops the ones it finds
    // not wanting its hook (not overridden, idle, disabled, dead).
    std::vector<size_t> hookLists_[3];
    bool hooksDirty_ = true;
    int hookPass_ = -1;  // the hook whose pass is running
    std::vector<Ref<Component>> pendingStart_;
    // Weak handles: a hook may free a queued object (its root torn down) before the queue runs.
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int hold_ = 0;
    // The objects to reconcile when the hold ends, each once, in the order they were first touched.
    std::vector<Ref<GameObject>> heldObjects_;
    unsigned holdBatch_ = 0;  // counts holds taken from zero; tells this hold's queue from an outer one's
    void Hold(GameObject* obj);
    // Every registered object by tag, in no order, except the untagged (most objects; found by a walk).
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;

    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    uint64_t nextRoutineId_ = 0;
    std::vector<InvokeRecord> invokes_;

    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    int sceneHandle_ = 1;
    int nextSceneHandle_ = 2;
    std::deque<std::shared_ptr<AsyncOperation>> loads_;
    std::string pendingImmediateScene_;

    double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, realtime_ = 0;
    double fixedTime_ = 0, fixedDeltaTime_ = 0.02, accumulator_ = 0, timeScale_ = 1;
    bool clockHeld_ = false;
    bool framesDrawn_ = false;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
    bool inRoutinePhase_ = false;
    bool quitRequested_ = false;
    std::mt19937 rng_;
    std::map<std::string, std::unique_ptr<EngineSubsystem>> subsystems_;
};

// Static views of the engine's clock, the way game code reads it.
struct Time {
    static double time() { return Engine::Get().time(); }
    static double deltaTime() { return Engine::Get().deltaTime(); }
    static double unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
    static double unscaledTime() { return Engine::Get().unscaledTime(); }
    static double realtimeSinceStartup() { return Engine::Get().realtimeSinceStartup(); }
    static double fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
    static void SetFixedDeltaTime(double dt) { Engine::Get().SetFixedDeltaTime(dt); }
    static double timeScale() { return Engine::Get().timeScale(); }
    static void SetTimeScale(double s) { Engine::Get().SetTimeScale(s); }
    static bool clockHeld() { return Engine::Get().clockHeld(); }
    static void SetClockHeld(bool held) { Engine::Get().SetClockHeld(held); }
    static int64_t frameCount() { return Engine::Get().frameCount(); }
};

struct SceneManager {
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Get().LoadSceneAsync(name);
    }
    static const std::string& ActiveSceneName() { return Engine::Get().activeSceneName(); }
};

struct Application {
    static void Quit() { Engine::Get().Quit(); }
    // Opens an address with the desktop's opener; false when nothing could open it (always, headless).
    static bool OpenURL(const std::string& url);
    static int targetFrameRate() { return Engine::Get().targetFrameRate(); }
    static void SetTargetFrameRate(int fps) { Engine::Get().SetTargetFrameRate(fps); }
    static const std::string& persistentDataPath() { return Engine::Get().dataDir(); }
    static std::string platform() { return "Desktop"; }
    static bool isMobilePlatform() { return false; }
};

// Seeded random numbers from the engine's generator.
struct Random {
    static void InitState(uint32_t seed) { Engine::Get().rng().seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace platform
