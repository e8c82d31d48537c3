#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace platform {

class Collider;
class PhysicsStepListener;
class Rigidbody;

namespace physics_detail {
struct WorldImpl;
}

// The Bullet world of one engine, made on first use and destroyed with the engine. It runs at the
// engine's physics hook: pushes transforms moved by code, steps Bullet in equal substeps of at most
// Physics::kMaxSubstep, writes poses back, then raises trigger and collision events.
class PhysicsWorld : public EngineSubsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world (created and hooked into the engine on first call).
    static PhysicsWorld& Get();
    // The current engine's world if one exists.
    static PhysicsWorld* Find();

    void Step(double dt);
    void SyncTransforms();
    int lastSubstepCount() const { return lastSubsteps_; }
    uint64_t stepCount() const { return steps_; }

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    // Called inside every step (see PhysicsStepListener), in the order they were added.
    void AddStepListener(PhysicsStepListener* l);
    void RemoveStepListener(PhysicsStepListener* l);
    void MarkTopologyDirty() { topologyDirty_ = true; }

    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    void ResolveTopology();
    void GatherTriggerCandidates();
    void DispatchTriggers();
    void DispatchCollisions();

    std::unique_ptr<physics_detail::WorldImpl> impl_;
    // Removed listeners are nulled while a step runs and swept out after it.
    std::vector<PhysicsStepListener*> listeners_;
    bool stepping_ = false;
    bool topologyDirty_ = false;
    uint64_t triggerSwitches_ = ~uint64_t(0);  // the trigger flags' switch count last looked at
    bool nestedBodies_ = false;  // a body below another body: its pose moves when the outer one's does
    int lastSubsteps_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace platform
