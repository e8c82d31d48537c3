/*
 * Runs the game's frame and owns its objects, routines, delayed calls and scenes. Step advances
 * the clocks, runs starts and fixed steps, then Update, routines, delayed calls and LateUpdate;
 * freeing and scene switches wait until after these, so raw pointers hold while hooks run. Changes
 * of parent, activity or enabling lead to ReconcileComponent, which fires the lifecycle hooks at
 * once or when a hold ends. Components sit in one array, with gaps for freed ones, and the
 * per-frame hooks walk sorted lists of indices into it, rebuilt when hooksDirty_ is set.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
// Slack for summed times: 0.1 added ten times gives 0.9999999999999999, which without it would
// miss a due time of 1.0 by a whole frame.
constexpr double kTimeEpsilon = 1e-9;
// Bounds the catch-up in one frame: with a fixed step of 0.02 s, at most one second of physics
// runs before the frame goes on.
constexpr int kMaxFixedStepsPerFrame = 50;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    assert(!g_engine && "only one Engine at a time");
    g_engine = this;
    // The parameter was moved into config_ above, so the settings are read from the member.
    fixedDeltaTime_ = config_.fixedDeltaTime;
    targetFrameRate_ = config_.targetFrameRate;
    rng_.seed(config_.seed);
}

Engine::~Engine() {
    // Tear down every object with its hooks, so components can release what they hold.
    for (auto& r : routines_) r->stopped = true;
    ProcessDestroyQueue();
    std::vector<GameObject*> rootPtrs = RootObjects();
    // Refs rather than raw pointers, so a root that goes while an earlier one is torn down reads
    // as null and is skipped.
    std::vector<Ref<GameObject>> roots(rootPtrs.begin(), rootPtrs.end());
    for (auto& r : roots)
        if (GameObject* o = r.get()) DestroyNow(o);
    ProcessDestroyQueue();
    routines_.clear();
    tagIndex_.clear();
    objects_.clear();
    physicsStep = nullptr;
    subsystems_.clear();
    // Cleared last, because the hooks and destructors run above may still call Engine::Get().
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no Engine");
    return *g_engine;
}
bool Engine::HasInstance() {
    return g_engine != nullptr;
}

// A step of 0.0001 s or less is ignored and the old one stays; with a zero step the accumulator in
// Step would never shrink.
void Engine::SetFixedDeltaTime(double dt) {
    if (dt > 0.0001) fixedDeltaTime_ = dt;
}
EngineSubsystem* Engine::GetSubsystem(const std::string& name) const {
    auto it = subsystems_.find(name);
    return it == subsystems_.end() ? nullptr : it->second.get();
}
// Replacing a name destroys the subsystem held under it, so a pointer got earlier from
// GetSubsystem for that name goes stale.
void Engine::SetSubsystem(const std::string& name, std::unique_ptr<EngineSubsystem> subsystem) {
    subsystems_[name] = std::move(subsystem);
}

void Engine::SetTimeScale(double scale) {
    // The old value serves to catch the change into a pause; setting 0 again while paused does not
    // sync once more. A negative scale counts as 0.
    const double before = timeScale_;
    timeScale_ = std::max(0.0, scale);
    if (timeScale_ == 0.0 && before != 0.0)
        PlayerPrefs::Sync();  // the game pauses: a good moment to reach the disk
}

// ---------------------------------------------------------------- frame

void Engine::Step(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    ++frameCount_;
    realtime_ += realSeconds;
    // realtime_ takes the full elapsed time, while the other clocks are capped: a 0.5 s hitch with
    // a cap of 0.1 and a scale of 2 adds 0.5 to realtime_, 0.1 to unscaledTime_ and 0.2 to time_.
    // A held clock stops time_ alone.
    unscaledDeltaTime_ = std::min(realSeconds, config_.maximumDeltaTime);
    deltaTime_ = clockHeld_ ? 0.0 : unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;

    if (inputHook) inputHook();
    UpdateAsyncLoads();
    // Comes before the fixed steps, so Start precedes a component's first FixedUpdate.
    ProcessStarts();

    // What is left over carries to the next frame: 0.05 s with a step of 0.02 gives two steps and
    // leaves 0.01.
    accumulator_ += deltaTime_;
    int steps = 0;
    while (accumulator_ + kTimeEpsilon >= fixedDeltaTime_ && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        RunFixedStep();
        ++steps;
    }
    // At the cap the backlog is dropped, so one slow frame does not load the following ones with
    // its debt.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = 0;

    // Runs again for components enabled during the fixed steps, which need Start before their
    // first Update.
    ProcessStarts();
    RunHook<1>();
    RunRoutines();
    RunInvokes();
    RunHook<2>();
    ProcessDestroyQueue();
    ActivatePendingScene();
    // Follows the scene switch, whose unloading empties more slots. Until here component indices
    // stay fixed, as the hook walks need.
    CompactComponents();
    PlayerPrefs::EndFrame();  // this frame's profile writes go out as one transaction, off the frame
    if (renderHook) renderHook();
}

// Physics goes first, so the FixedUpdate hooks see the results of this step.
void Engine::RunFixedStep() {
    inFixedStep_ = true;
    if (physicsStep) physicsStep(fixedDeltaTime_);
    RunHook<0>();
    inFixedStep_ = false;
}

void Engine::SetFramesDrawn(bool drawn) {
    if (framesDrawn_ == drawn) return;
    framesDrawn_ = drawn;
    // Draw-only hooks join or leave the lists with this flag, so the lists must be built anew.
    hooksDirty_ = true;
}

namespace {
// Indexed by RunHook's template argument: 0 is FixedUpdate, 1 Update, 2 LateUpdate.
constexpr unsigned char kHookBits[3] = {Component::kFixedUpdateHook, Component::kUpdateHook,
                                        Component::kLateUpdateHook};
constexpr unsigned char kAllHooks = kHookBits[0] | kHookBits[1] | kHookBits[2];
}  // namespace

// Patches the sorted lists in place, so one component going idle or waking costs a binary search
// and not a full rebuild. When a rebuild is already due there is nothing to patch.
void Engine::OnHooksChanged(Component* c, unsigned char changed, bool woke) {
    // Components not started or not enabled are in no list; starting or enabling them lists them.
    if (hooksDirty_ || !c->started_ || !c->enableCalled_) return;
    // A component that was never attached has the index -1, which as a size_t is past the end and
    // ends here.
    const size_t i = c->engineIndex_;
    if (i >= components_.size() || components_[i] != c) return;
    const unsigned char off = HooksOff(c);
    for (int h = 0; h < 3; ++h) {
        if (!(changed & kHookBits[h])) continue;
        if (h == hookPass_) {
            // The pass under way drops what went idle as it comes to it; what woke may come later in
            // this pass, so the rest of it walks every component.
            if (woke) hooksDirty_ = true;
            continue;
        }
        std::vector<size_t>& list = hookLists_[h];
        // Keeps the list ascending: putting 7 into {2, 5, 9} finds the 9 and inserts before it,
        // giving {2, 5, 7, 9}. The listed test prevents a double entry, which would call the hook
        // twice a frame.
        auto at = std::lower_bound(list.begin(), list.end(), i);
        const bool listed = at != list.end() && *at == i;
        if (!(off & kHookBits[h]) && !listed)
            list.insert(at, i);
        else if ((off & kHookBits[h]) && listed)
            list.erase(at);
    }
}

void Engine::RebuildHookLists() {
    for (int h = 0; h < 3; ++h) hookLists_[h].clear();
    // Walking upwards leaves the lists sorted, which the binary search in OnHooksChanged relies on
    // and which makes hooks run in order of attachment.
    for (size_t i = 0; i < components_.size(); ++i) {
        const Component* c = components_[i];
        if (!c || !c->started_ || !c->enableCalled_) continue;
        const unsigned char off = HooksOff(c);
        if ((off & kAllHooks) == kAllHooks) continue;  // most: a label, a collider, a mesh
        for (int h = 0; h < 3; ++h)
            if (!(off & kHookBits[h])) hookLists_[h].push_back(i);
    }
    hooksDirty_ = false;
}

// Calls one hook on the components that want it. It normally walks the hook's own list; once
// something sets hooksDirty_ it leaves the list and walks components_ from the first unvisited
// index, so newly woken components get their turn and none already visited is called twice.
template <int Hook>
void Engine::RunHook() {
    constexpr unsigned char skipBit = kHookBits[Hook];
    // A component still in components_ has not been freed (its slot is emptied first), so only the
    // destroy queue's mark says whether it is alive.
    auto callable = [this](const Component* c) {
        return c && !c->destroyQueued_ && c->enableCalled_ && c->started_ && !(HooksOff(c) & skipBit);
    };
    auto call = [](Component* c) {
        if constexpr (Hook == 0)
            c->FixedUpdate();
        else if constexpr (Hook == 1)
            c->Update();
        else
            c->LateUpdate();
    };
    if (hooksDirty_) RebuildHookLists();
    // Tells OnHooksChanged which list is being walked, so that it does not insert or erase there
    // under the loop.
    hookPass_ = Hook;
    // As the plain walk over every component would: those attached during the pass wait for the next.
    const size_t end = components_.size();
    std::vector<size_t>& list = hookLists_[Hook];
    size_t next = 0;  // the first index not yet visited
    size_t kept = 0;  // the list is compacted as it is walked
    for (size_t k = 0; k < list.size() && !hooksDirty_; ++k) {
        const size_t i = list[k];
        // Set before the call, so the full walk resumes behind this component: with {1, 4, 8}, if
        // the hook of 4 starts something, the rest covers 5 onwards.
        next = i + 1;
        Component* c = components_[i];
        // One that no longer wants the hook (not overriding it, idle, disabled, dead) drops out when a
        // pass comes to it; it is listed again when it is enabled, started or woken.
        if (!callable(c)) continue;
        // kept never passes k, so this overwrites visited entries only: {1, 4, 8} with 4 gone idle
        // becomes {1, 8} and is cut to two below.
        list[kept++] = i;
        call(c);
    }
    if (!hooksDirty_) {
        list.resize(kept);
        hookPass_ = -1;
        return;
    }
    // A hook enabled, started, attached or woke something: the list no longer holds every candidate, so
    // the rest of this pass walks them all (and the next pass lists them anew).
    for (size_t i = next; i < end; ++i)
        if (Component* c = components_[i]; callable(c)) call(c);
    hookPass_ = -1;
}

void Engine::ProcessStarts() {
    if (pendingStart_.empty()) return;
    // Taken out of the member first, so components that a Start hook enables are queued for the
    // next call and do not grow the list being walked.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_ || !c->IsAlive()) continue;
        // Cleared even when the component turns out disabled below; ReconcileComponent queues it
        // again only if this flag is off.
        c->startQueued_ = false;
        if (!c->enableCalled_) continue;  // queued again by its next OnEnable
        c->started_ = true;
        hooksDirty_ = true;
        c->Start();
    }
}

void Engine::CompactComponents() {
    if (!componentsDirty_) return;
    // Slides the live entries down in place and keeps their order: {a, null, b} becomes {a, b} and
    // b's index goes from 2 to 1. The hook lists still hold old indices, hence the rebuild flag at
    // the end.
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (components_[r]) {
            components_[r]->engineIndex_ = w;
            components_[w++] = components_[r];
        }
    }
    components_.resize(w);
    componentsDirty_ = false;
    hooksDirty_ = true;
}

// ---------------------------------------------------------------- objects and lifecycle

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    // The object's slot in objects_; Unregister and the tag index rely on it staying correct.
    raw->engineIndex_ = objects_.size();
    raw->sceneHandle_ = sceneHandle_;
    objects_.push_back(std::move(obj));
    if (parent) {
        // Links both directions by hand and copies the parent's state, so a child made under an
        // inactive parent starts inactive and belongs to the parent's scene.
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&raw->transform_);
        raw->sceneHandle_ = parent->sceneHandle_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (hold_ > 0) Hold(raw);
    return raw;
}

GameObject* Engine::Instantiate(const Template& tmpl, const Vec3* position, const Quat* rotation,
                                GameObject* parent) {
    if (!tmpl) {
        Log::Error("Instantiate: the template is not set");
        return nullptr;
    }
    // The hold keeps Awake and OnEnable back until the new object has its parent, position and
    // rotation. It must be released on the failing path too, or later hooks would stay held.
    HoldLifecycle();
    GameObject* root = tmpl();
    if (root) {
        if (parent) root->transform().SetParent(&parent->transform(), false);
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    } else {
        Log::Error("Instantiate: the template built nothing");
    }
    ReleaseLifecycle();
    return root;
}

void Engine::HoldLifecycle() {
    // Only the outermost hold opens a new batch number; nested ones share it, so an object touched
    // in several of them is listed once.
    if (hold_++ == 0) ++holdBatch_;
}

// A held object is reconciled once when the hold ends, however often it was touched meanwhile: its
// first visit brings every component up to date, and a hook's change during the release is reconciled
// as it is made, so a second visit would change nothing.
void Engine::Hold(GameObject* obj) {
    if (obj->heldBatch_ == holdBatch_) return;
    obj->heldBatch_ = holdBatch_;
    heldObjects_.emplace_back(obj);
}

void Engine::ReleaseLifecycle() {
    if (hold_ == 0) return;
    // An inner release just counts down; the hooks wait for the outermost one.
    if (--hold_ > 0) return;
    // Moved out first, because a hook may open a new hold that fills heldObjects_ again. Children
    // need no descent here, since OnActiveChanged lists the whole subtree.
    auto held = std::move(heldObjects_);
    heldObjects_.clear();
    for (auto& ref : held)
        if (GameObject* o = ref.get()) ReconcileObject(o);
}

void Engine::UpdateActiveInHierarchy(GameObject* obj) {
    Transform* p = obj->transform_.parent_;
    // Parents are settled before their children, so each child reads its parent's new value: an
    // object switched off turns its whole subtree inactive, though the children's own activeSelf_
    // stays as it was.
    obj->activeInHierarchy_ = obj->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    for (Transform* c : obj->transform_.children_) UpdateActiveInHierarchy(c->gameObject());
}

void Engine::OnActiveChanged(GameObject* obj) {
    UpdateActiveInHierarchy(obj);
    if (hold_ > 0) {
        // Under a hold the flags above are already up to date, but the hooks are not run; every
        // object of the subtree is noted for the release.
        std::vector<GameObject*> stack{obj};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            Hold(o);
            for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
        }
        return;
    }
    Reconcile(obj);
}

void Engine::OnParentChanged(GameObject* obj) {
    Transform* p = obj->transform_.parent_;
    // Below a parent the subtree joins the parent's scene, so moving an object under a kept one
    // (handle 0) keeps it as well. Detached, it retains the handle it had.
    int handle = p ? p->gameObject()->sceneHandle_ : obj->sceneHandle_;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneHandle_ = handle;
        for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
    }
    // The new parent may be inactive, or the old one may have been, so activity is worked out
    // again.
    OnActiveChanged(obj);
}

// gameObject_ must be set before this call, as both ways below read it.
void Engine::OnComponentAttached(Component* c) {
    c->engineIndex_ = components_.size();
    components_.push_back(c);
    hooksDirty_ = true;
    if (hold_ > 0) {
        Hold(c->gameObject_);
        return;
    }
    ReconcileComponent(c);
}

void Engine::OnComponentEnabledChanged(Component* c) {
    // Inside a hold just the final state counts: disabling and enabling again before the release
    // fires no hook.
    if (hold_ > 0) {
        Hold(c->gameObject_);
        return;
    }
    ReconcileComponent(c);
}

// Objects and components are freed only by the destroy queue and scene changes, at a frame's end and
// never inside a hook, so the raw pointers below stay valid while the hooks they call run.
void Engine::Reconcile(GameObject* obj) {
    ReconcileObject(obj);
    if (obj->transform_.children_.empty()) return;
    // A copy, since hooks may add or move children while the loop runs.
    auto children = obj->transform_.children_;
    for (Transform* c : children) {
        // A hook may have re-parented the child; only visit children still below us.
        if (c->parent_ == &obj->transform_) Reconcile(c->gameObject());
    }
}

void Engine::ReconcileObject(GameObject* obj) {
    // By index: a hook may attach components (reconciled as they are attached; a second visit changes
    // nothing), and none is removed before the frame's end.
    for (size_t i = 0; i < obj->components_.size(); ++i) ReconcileComponent(obj->components_[i].get());
}

// Brings a component in line with its object. Awake runs once, on the first activity and even if
// the component itself is disabled; OnEnable and OnDisable run when the wanted state differs from
// enableCalled_, so a repeated visit does nothing. Start is merely queued here.
void Engine::ReconcileComponent(Component* c) {
    if (!c->IsAlive()) return;
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy_ && !c->awoken_) {
        // Set before the hook, because Awake may call SetEnabled and come back in here; it must
        // not be awoken twice.
        c->awoken_ = true;
        c->Awake();
        if (!c->IsAlive()) return;
    }
    // Worked out after Awake, which may have changed enabled_ or the object's activity.
    bool want = c->enabled_ && go->activeInHierarchy_ && c->awoken_;
    if (want && !c->enableCalled_) {
        c->enableCalled_ = true;
        hooksDirty_ = true;
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.emplace_back(c);
        }
        c->OnEnable();
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        hooksDirty_ = true;
        c->OnDisable();
    }
    // Disabling the component alone leaves its routines running; they stop when the object goes
    // inactive.
    if (!go->activeInHierarchy_) StopAllRoutines(c);
}

void Engine::Destroy(GameObject* obj, double delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    if (delaySeconds > 0) {
        // The object stays fully alive until the delay has passed in game time, so a pause also
        // stops the countdown.
        delayedDestroys_.push_back({Ref<GameObject>(obj), time_ + delaySeconds});
        return;
    }
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Marks the whole subtree at once, so its hooks stop being called this frame although the
        // objects exist until the queue is processed.
        o->destroyQueued_ = true;
        for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
    }
    // Just the top object is queued, since DestroyNow collects the subtree itself.
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::ProcessDestroyQueue() {
    // No increment in the header: an erase moves the next entry to i, so i advances only past
    // entries that stay.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].obj) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (time_ + kTimeEpsilon >= delayedDestroys_[i].due) {
            GameObject* o = delayedDestroys_[i].obj.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            Destroy(o, 0);
        } else {
            ++i;
        }
    }
    // Hooks may queue more; loop until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round takes what is queued now; what the hooks below add waits for the next round.
        // The clear matters because a moved-from vector has no promised content.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps)
            if (Component* comp = c.get()) DestroyComponentNow(comp);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(o);
    }
}

// Takes a single component off its living object: routines stop, OnDisable runs if it was enabled
// and OnDestroy if it was awoken, and then the engine's references go before the memory does.
void Engine::DestroyComponentNow(Component* c) {
    // The component may have gone with its object already.
    GameObject* go = c->gameObject_;
    if (!go) return;
    auto owns = [go, c] {
        return std::any_of(go->components_.begin(), go->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    };
    if (!owns()) return;
    StopAllRoutines(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // The slot is emptied and not erased, so the indices of the other components remain right
    // until CompactComponents.
    if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c)
        components_[c->engineIndex_] = nullptr;
    componentsDirty_ = true;
    // Done while owner still leads to the component, as it must be for the comparison to match.
    for (auto& inv : invokes_)
        if (inv.owner.get() == c) inv.cancelled = true;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        // Held in a local until the block ends, so the destructor runs after the component has
        // left the object's list and lookups.
        std::unique_ptr<Component> owned = std::move(*it);
        go->components_.erase(it);
        go->ForgetLookups();
    }
}

void Engine::DestroyNow(GameObject* obj) {
    // Collect the subtree, then run the hooks: OnDisable for all, then OnDestroy for all.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyQueued_ = true;
        subtree.push_back(o);
        for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            StopAllRoutines(c.get());
            c->destroyQueued_ = true;
            // OnDisable thus answers an earlier OnEnable; a component that was already disabled
            // does not get it twice.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // The whole subtree still exists at this point, so an OnDestroy hook can reach its relatives.
    // Components that never awoke get no OnDestroy.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    // Leaves the surviving parent without a pointer to an object about to be freed.
    obj->transform_.DetachFromParent();
    for (GameObject* o : subtree) Unregister(o);
}

void Engine::Unregister(GameObject* obj) {
    for (auto& c : obj->components_) {
        if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c.get())
            components_[c->engineIndex_] = nullptr;
        for (auto& inv : invokes_)
            if (inv.owner.get() == c.get()) inv.cancelled = true;
    }
    componentsDirty_ = true;
    size_t idx = obj->engineIndex_;
    if (idx >= objects_.size() || objects_[idx].get() != obj) return;
    // The tag index holds raw pointers, so the object must leave it before it is freed.
    UnindexTag(obj, obj->tag);
    // Keeps the object alive to the end of this function, although its slot is reused below.
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // Fills the gap with the last object and corrects its index: removing slot 1 of four moves the
    // object from slot 3 to slot 1. This is quick, but the order of objects_ changes.
    if (idx != objects_.size() - 1) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->engineIndex_ = idx;
    }
    objects_.pop_back();
    owned->transform_.children_.clear();
    owned->ForgetLookups();
    owned->components_.clear();  // components die with their object
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Starts from the root, because BuildScene decides by the root's handle and a kept child would
    // go with an unkept root. Handle 0 marks what survives a load.
    GameObject* root = obj->transform_.root()->gameObject();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneHandle_ = 0;
        for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
    }
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_) roots.push_back(o.get());
    return roots;
}

namespace {
// "Car" matches any object of that name, "/Car" only a root, and "Car/Wheel" looks below a root
// named Car. Roots sharing a name are tried in turn until one has the rest of the path; the first
// match in objects_ wins.
GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& path,
                     bool activeOnly) {
    if (path.empty()) return nullptr;
    bool rootOnly = path[0] == '/';
    std::string p = rootOnly ? path.substr(1) : path;
    size_t slash = p.find('/');
    if (slash == std::string::npos) {
        for (auto& o : objects) {
            if (!o->IsAlive() || o->name != p) continue;
            if (activeOnly && !o->activeInHierarchy()) continue;
            if (rootOnly && o->transform().parent()) continue;
            return o.get();
        }
        return nullptr;
    }
    std::string first = p.substr(0, slash), rest = p.substr(slash + 1);
    for (auto& o : objects) {
        if (!o->IsAlive() || o->name != first || o->transform().parent()) continue;
        Transform* t = o->transform().Find(rest);
        if (t && (!activeOnly || t->gameObject()->activeInHierarchy())) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* Engine::Find(const std::string& nameOrPath) const {
    return FindPath(objects_, nameOrPath, true);
}
GameObject* Engine::FindIncludingInactive(const std::string& nameOrPath) const {
    return FindPath(objects_, nameOrPath, false);
}

// Called after the change: obj->tag is the new tag and before the old one, under which the object
// is still listed.
void Engine::OnTagChanged(GameObject* obj, const std::string& before) {
    // Only registered objects are indexed (the engine's own teardown drops the index first).
    if (obj->engineIndex_ >= objects_.size() || objects_[obj->engineIndex_].get() != obj) return;
    UnindexTag(obj, before);
    // Untagged objects are left out of the index, so the two tag searches walk objects_ for them.
    if (obj->tag != TagName::kUntagged) tagIndex_[obj->tag].push_back(obj);
}

void Engine::UnindexTag(GameObject* obj, const std::string& tag) {
    if (tag == TagName::kUntagged) return;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    std::vector<GameObject*>& list = it->second;
    // Removal puts the last entry into the gap, so a tag's list has no dependable order; the
    // searches below make up for that by engineIndex_.
    auto at = std::find(list.begin(), list.end(), obj);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

namespace {
bool FoundByTag(const GameObject* o) {
    return o->IsAlive() && o->activeInHierarchy();
}
}  // namespace

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (tag == TagName::kUntagged) {
        for (auto& o : objects_)
            if (FoundByTag(o.get()) && o->tag == tag) out.push_back(o.get());
        return out;
    }
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (GameObject* o : it->second)
        if (FoundByTag(o)) out.push_back(o);
    // In the engine's own order of objects, as a walk over all of them would list them.
    std::sort(out.begin(), out.end(),
              [](const GameObject* a, const GameObject* b) { return a->engineIndex_ < b->engineIndex_; });
    return out;
}

GameObject* Engine::FindFirstWithTag(const std::string& tag) const {
    if (tag == TagName::kUntagged) {
        for (auto& o : objects_)
            if (FoundByTag(o.get()) && o->tag == tag) return o.get();
        return nullptr;
    }
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    GameObject* first = nullptr;
    // Picks the lowest engineIndex_ and not the first entry, which gives the same object as the
    // front of FindAllWithTag without sorting.
    for (GameObject* o : it->second)
        if (FoundByTag(o) && (!first || o->engineIndex_ < first->engineIndex_)) first = o;
    return first;
}

void Engine::SendApplicationPause(bool paused) {
    if (paused) PlayerPrefs::Sync();
    // By index, because a hook may attach components and make the vector reallocate.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->enableCalled_) c->OnApplicationPause(paused);
}
void Engine::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->enableCalled_) c->OnApplicationFocus(focused);
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine frame over to this function, so the refusal below has to destroy
    // it or it would leak.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->IsAlive() || !owner->gameObject_->activeInHierarchy()) {
        Log::Warning("StartRoutine: the component's object is inactive; the routine was not started");
        h.destroy();
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->owner = owner;
    rec->root = h;
    rec->leaf = h;
    rec->id = ++nextRoutineId_;
    // The record lives on the heap, so this address stays valid when routines_ grows. It is set
    // before the first resume, which may already reach a wait.
    h.promise().record = rec.get();
    RoutineRecord* raw = rec.get();
    routines_.push_back(std::move(rec));
    // While this is set, StopAllRoutines does not erase the record, whose frame is executing.
    raw->running = true;
    h.resume();  // runs to its first wait, as the engine does
    raw->running = false;
    // A routine that ends without waiting is finished already; the next RunRoutines sweeps it out.
    if (raw->root.done()) raw->stopped = true;
    return {raw->id};
}

void Engine::StopRoutine(Component* owner, RoutineHandle handle) {
    // Marks only, as the routine may be the one running; the owner must match, so a handle does
    // not stop another component's routine.
    for (auto& r : routines_)
        if (r->id == handle.id && r->owner == owner) r->stopped = true;
}

void Engine::StopAllRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
    // Frames that are not running can go now; their owner may be about to be freed. During the routine
    // phase the list is being walked, so they go at its end instead (owners are only freed later).
    if (inRoutinePhase_) return;
    // A routine may stop its own component's routines; its frame is still executing, so it is
    // spared here and swept by RunRoutines.
    std::erase_if(routines_, [owner](const std::unique_ptr<RoutineRecord>& r) {
        return r->owner == owner && r->stopped && !r->running;
    });
}

int Engine::ActiveRoutineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (!r->stopped) ++n;
    return n;
}

// Game-time waits stand still while the game is paused; real-time waits go on. An Until wait with
// no predicate is ready at once.
bool Engine::ReadyToResume(const RoutineRecord& r) const {
    switch (r.wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::GameTime:
            return time_ + kTimeEpsilon >= r.wait.until;
        case RoutineWait::Kind::RealTime:
            return realtime_ + kTimeEpsilon >= r.wait.until;
        case RoutineWait::Kind::Frames:
            return frameCount_ >= r.wait.frame;
        case RoutineWait::Kind::Until:
            return !r.wait.predicate || r.wait.predicate();
    }
    return true;
}

void Engine::RunRoutines() {
    inRoutinePhase_ = true;
    // Fixed at the start: a routine started during this phase has already run to its first wait
    // and is not resumed again this frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineRecord* r = routines_[i].get();
        if (r->stopped || !ReadyToResume(*r)) continue;
        if (r->stopped) continue;  // the predicate may have stopped it
        // Reset before resuming, so a routine that sets no new wait is simply resumed next frame.
        r->wait.Set(RoutineWait::Kind::None, 0, 0);
        r->running = true;
        // The leaf is what gets resumed, but the routine counts as finished only when its root is
        // done.
        r->leaf.resume();
        r->running = false;
        if (r->root.done()) r->stopped = true;
    }
    inRoutinePhase_ = false;
    std::erase_if(routines_,
                  [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->running; });
}

void Engine::Invoke(Component* owner, std::function<void()> fn, double seconds, double repeat,
                    const std::string& name) {
    // A negative delay counts as 0. Called before this frame's RunInvokes, such a call still runs
    // in the same frame.
    invokes_.push_back({Ref<Component>(owner), std::move(fn), time_ + std::max(0.0, seconds), repeat, name});
}

void Engine::CancelInvoke(Component* owner, const std::string& name) {
    // An empty name matches all the owner's calls. They are marked and not erased, because
    // RunInvokes may be walking the list.
    for (auto& inv : invokes_)
        if (inv.owner.get() == owner && (name.empty() || inv.name == name)) inv.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner.get() == owner && (name.empty() || inv.name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    // Calls added by a running function lie beyond n and wait for the next frame, even with no
    // delay.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_ + kTimeEpsilon < invokes_[i].due) continue;
        // A copy, since the function may add calls and reallocate invokes_ while it runs.
        auto fn = invokes_[i].fn;
        // Settled before the call, so a CancelInvoke from inside it holds. Repeats count from the
        // due time and do not drift: due at 1.0, repeated every 0.5 and run at 1.02, the next is
        // due at 1.5. Several missed repeats catch up one per frame.
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        fn();
    }
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
        return;
    }
    // Just noted; the switch comes at the end of the frame, and a later call in the same frame
    // replaces this one.
    pendingImmediateScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // Shared with the caller, who can watch progress and hold the switch back through
    // allowSceneActivation. Loads are taken one at a time, in order.
    loads_.push_back(op);
    return op;
}

void Engine::UpdateAsyncLoads() {
    if (loads_.empty()) return;
    auto& op = loads_.front();
    // The clock starts when the load reaches the front of the queue, not when it was asked for.
    if (op->startedAt < 0) op->startedAt = realtime_;
    double elapsed = realtime_ - op->startedAt;
    // Progress is a matter of elapsed real time: 1 s into a load of 2 s gives 0.45. It stops at
    // 0.9 until the scene is built.
    double p = config_.sceneLoadSeconds <= 0 ? 0.9 : 0.9 * elapsed / config_.sceneLoadSeconds;
    op->progress = static_cast<float>(std::min(0.9, p));
}

void Engine::ActivatePendingScene() {
    if (!pendingImmediateScene_.empty()) {
        // Taken out before building, so a LoadScene made by the new scene's hooks stays pending
        // for the next frame.
        std::string name = std::move(pendingImmediateScene_);
        pendingImmediateScene_.clear();
        BuildScene(name);
        return;
    }
    if (loads_.empty()) return;
    auto op = loads_.front();
    // 0.9 rounded to float equals 0.9f, so a full wait passes this test exactly.
    if (op->progress >= 0.9f && op->allowSceneActivation) {
        loads_.pop_front();
        BuildScene(op->sceneName);
        op->progress = 1.0f;
        // Set after the build, so code waiting for it finds the new scene in place.
        op->isDone = true;
    }
}

void Engine::BuildScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    PlayerPrefs::Sync();  // what the old scene saved reaches the disk
    // Unload: every object that is not kept across loads goes now, with its hooks.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && o->sceneHandle_ != 0) doomed.push_back(o.get());
    // Refs, because hooks run by one teardown may affect the roots still to come.
    std::vector<Ref<GameObject>> refs(doomed.begin(), doomed.end());
    for (auto& r : refs)
        if (GameObject* o = r.get()) DestroyNow(o);
    // Clears what those hooks queued before the new scene is built.
    ProcessDestroyQueue();

    // Must precede the builder, as CreateObject stamps the current handle on new objects.
    sceneHandle_ = nextSceneHandle_++;
    activeScene_ = name;
    // The whole scene is built before its first Awake, so hooks can find one another's objects.
    HoldLifecycle();
    it->second();
    ReleaseLifecycle();
    // Awake and OnEnable have run by now; Start follows in the next frame.
    sceneLoaded.Invoke(name);
}

// ---------------------------------------------------------------- statics

bool Application::OpenURL(const std::string& url) {
    Log::Info(Str("OpenURL: ", url));
    Engine& e = Engine::Get();
    // Without a hook nothing is opened and the answer is false.
    return e.openUrlHook && e.openUrlHook(url);
}

// Range(0, 3) gives 0, 1 or 2. An empty range returns the minimum without drawing a number, so the
// sequence does not advance.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine::Get().rng());
}
float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Engine::Get().rng());
}

}  // namespace platform
