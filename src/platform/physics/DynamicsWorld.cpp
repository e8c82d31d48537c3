#include "platform/physics/DynamicsWorld.h"

namespace platform::physics_detail {

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
    }
}

}  // namespace platform::physics_detail
