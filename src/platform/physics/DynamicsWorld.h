#pragma once
// Bullet's world, with its per-substep walk over every object cut to the bodies. Included only by
// platform .cpp files.
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Refreshes the bounds of the bodies only: a course's hundreds of static pieces are asleep, and
    // their bounds are refreshed where code moves them, so the base walk over them finds nothing to do.
    void updateAabbs() override;
};

}  // namespace platform::physics_detail
