#pragma once

namespace platform {

// Something the physics world calls inside its fixed step: once before every Bullet substep (forces
// for that substep) and once after the whole step, when poses are written back. The world knows nothing
// else about it, so vehicles, or anything else that pushes bodies each substep, plug in the same way.
// A listener unregisters itself before it goes.
class PhysicsStepListener {
public:
    virtual void OnPhysicsSubstep(float dt) = 0;
    virtual void OnPhysicsStepEnd(float dt) = 0;

protected:
    ~PhysicsStepListener() = default;
};

}  // namespace platform
