/*
 * Two passes number the dynamic bodies by rank in one shared list, before and after overlapping
 * pairs unite them, so that list must not change in between.
 */
#include "platform/physics/IslandManager.h"

#include "platform/physics/DynamicsWorld.h"

namespace platform::physics_detail {

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (btCollisionObject* o : static_cast<DynamicsWorld*>(world)->movingObjects()) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1));
    }
    // One element per dynamic body: a list of dynamic, kinematic, dynamic gives tags 0 and 1 and a
    // size of 2.
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld* world) {
    int index = 0;
    for (btCollisionObject* o : static_cast<DynamicsWorld*>(world)->movingObjects()) {
        if (!o->isStaticOrKinematicObject()) {
            // The rank gives way to its set's root, so united bodies end with one tag.
            o->setIslandTag(getUnionFind().find(index));
            // Islands are built from the element's slot in the world's object array.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace platform::physics_detail
