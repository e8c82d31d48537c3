#pragma once
// Bullet's island bookkeeping, walking only the objects that can move. Included only by platform .cpp
// files.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

// Numbers islands exactly as Bullet's own manager does (same tags, same union-find order, same
// companion ids), but visits only the world's bodies instead of every object: a course's hundreds of
// static pieces keep island tag -1 and companion -2 from the moment they are added, which is all the
// base walk would write to them every substep.
class IslandManager : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
};

}  // namespace platform::physics_detail
