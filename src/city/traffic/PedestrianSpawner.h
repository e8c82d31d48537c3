#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

class LaneGraph;

// Puts `count` pedestrians on the sidewalk paths at Start, as children of this object (hide it and
// they all go), each with a Pedestrian walker. `pedestrianTemplate` builds the figure (the game adds its
// own component to it); when unset a bare walker with its trigger capsule is made.
class PedestrianSpawner : public Component {
public:
    Ref<LaneGraph> paths;
    Template pedestrianTemplate;
    Template ragdollTemplate;
    int count = 20;
    float walkSpeed = 1.4f;

    void Start() override;
};

}  // namespace platform
