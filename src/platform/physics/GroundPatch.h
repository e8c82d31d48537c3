#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/BulletDetail.h"

namespace platform::physics_detail {

// The ground pieces near one car, for its wheel rays. The ground tree is walked once for a box padded
// around the rays and the pieces kept while the rays stay inside it and the tree is unchanged; each
// substep picks from them the pieces whose bounds meet the rays' own box, in the tree's order: the very
// list a walk of the tree for that box gives, so every ray meets the same pieces in the same order.
class GroundPatch {
public:
    // The closest hit of one ray so far: `fraction` along it (1 and no object while it met nothing),
    // the face's normal and the point, as Bullet's closest-hit callback keeps them.
    struct Hit {
        btScalar fraction = 1;
        const btCollisionObject* object = nullptr;
        btVector3 normal{0, 0, 0}, point{0, 0, 0};
    };

    // Picks this substep's pieces for the rays' box mn..mx; `pad` is how far the rays may move before
    // the tree is walked again.
    void Select(WorldImpl& w, const btVector3& mn, const btVector3& mx, btScalar pad);
    // The ray from `from` to `to` against the picked pieces: the closest hit into `hit`.
    void Cast(const btVector3& from, const btVector3& to, Hit& hit) const;

private:
    struct Piece {
        const btCollisionObject* object;
        btDbvtVolume bounds;  // its leaf's bounds in the tree
        btVector3 half;       // a box's half extents with margin
        bool box;             // met by its slabs here; anything else by RayTestObject
    };
    void Walk(WorldImpl& w, const btDbvtVolume& padded);
    static void CastOther(const btVector3& from, const btVector3& to, const Piece& p, Hit& hit);

    std::vector<const btDbvtNode*> leaves_;  // the walk's leaves, kept to allocate only while it grows
    std::vector<Piece> near_;
    std::vector<const Piece*> picked_;  // into near_, which only a walk changes
    btDbvtVolume padded_;
    const WorldImpl* world_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace platform::physics_detail
