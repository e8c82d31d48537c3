// Whether a trigger's shape meets a body's colliders, for the shapes triggers and bodies are made of.
//
// Bullet's pair test builds a collision algorithm, a manifold and its contact points for every pair it
// is asked about, and gates, pickups and zones ask about the car every step they hold it: a box or a
// sphere meets a box by separating axes and closest points instead, as Bullet's own tests for those
// shapes do: boxes against boxes with sharp corners, a sphere against a box rounded by its margin.
#include <cmath>

#include "platform/physics/BulletDetail.h"

namespace platform::physics_detail {

namespace {
struct Box {
    btTransform frame;
    btVector3 half;      // the box's core
    btScalar round = 0;  // Bullet rounds its edges and corners by this: a sphere meets it so
    btVector3 Outer() const { return half + btVector3(round, round, round); }
};

// Separating axes of two boxes: the three faces of each, then the nine edge pairs.
bool BoxesMeet(const Box& a, const Box& b) {
    const btMatrix3x3& ra = a.frame.getBasis();
    const btMatrix3x3& rb = b.frame.getBasis();
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = ra.transposeTimes(rb);
    const btVector3 t = (b.frame.getOrigin() - a.frame.getOrigin()) * ra;
    // Near-parallel edges give a cross product of about zero, which would let rounding separate boxes
    // that overlap: a small term keeps those axes from deciding.
    const btScalar eps = btScalar(1e-6);
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + eps;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb_ = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > a.half[i] + rb_) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra_ = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra_ + b.half[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra_ = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const btScalar rb_ = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra_ + rb_) return false;
        }
    }
    return true;
}

bool SphereMeetsBox(const btVector3& centre, btScalar radius, const Box& b) {
    const btVector3 local = b.frame.invXform(centre);
    btVector3 nearest = local;
    nearest.setMax(-b.half);
    nearest.setMin(b.half);
    const btScalar reach = radius + b.round;
    return (local - nearest).length2() <= reach * reach;
}

// A body's box collider in the world: Bullet's box keeps its margin inside its size; a lone box baked
// into a hull for sweeps has its corners where the box's are and a margin of its own around them.
Box ColliderBox(const BodyRecord& body, const ColliderRecord& c, const btTransform& bodyFrame) {
    const auto* shape = static_cast<const btBoxShape*>(c.shape.get());
    Box out{bodyFrame * c.localToBody, shape->getHalfExtentsWithoutMargin(), shape->getMargin()};
    if (body.baked && body.body->getCollisionShape() == body.baked.get()) {
        out.half = shape->getHalfExtentsWithMargin();
        out.round = body.baked->getMargin();
    }
    return out;
}
}  // namespace

TriggerTest TriggerMeetsBody(const btCollisionObject& trigger, const BodyRecord& body,
                             std::vector<ColliderRecord*>& hits) {
    const btCollisionShape* shape = trigger.getCollisionShape();
    const int type = shape->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return TriggerTest::Unknown;
    for (const ColliderRecord* c : body.colliders)
        if (!c->shape || c->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return TriggerTest::Unknown;
    const btTransform bodyFrame = ObjectFrame(body);
    Box self{trigger.getWorldTransform(), btVector3(0, 0, 0)};
    btScalar radius = 0;
    if (type == BOX_SHAPE_PROXYTYPE)
        self.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    else
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
    for (ColliderRecord* c : body.colliders) {
        const Box other = ColliderBox(body, *c, bodyFrame);
        const bool meet = type == BOX_SHAPE_PROXYTYPE ? BoxesMeet(self, Box{other.frame, other.Outer()})
                                                      : SphereMeetsBox(self.frame.getOrigin(), radius, other);
        if (meet) hits.push_back(c);
    }
    return TriggerTest::Done;
}

}  // namespace platform::physics_detail
