#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

class LaneGraph;

// A walker on sidewalk paths. The object carries a trigger capsule (made in Awake when it has no
// collider), so the game's own component on the same object hears the cars that come by; it is moved
// by its transform, without a body. `ragdoll` is the template the game swaps in when it is knocked down.
class Pedestrian : public Component {
public:
    Ref<LaneGraph> paths;
    Template ragdoll;
    float walkSpeed = 1.4f;   // m/s
    float sideOffset = 0.0f;  // metres to the right of the path's centre line
    bool walking = true;
    int fromNode = -1;
    int toNode = -1;

    void PlaceOnLink(int a, int b, float t = 0.0f);
    // Replaces the walker by an instance of `ragdoll` (a default limp body when unset) at its pose and
    // destroys the walker. Returns the ragdoll.
    GameObject* SwapToRagdoll();
    // A limp body of a person's size: a dynamic capsule that tumbles when hit.
    static Template DefaultRagdoll();

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace platform
