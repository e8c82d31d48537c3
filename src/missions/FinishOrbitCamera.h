#pragma once
#include "platform/Component.h"

// The camera behind the complete screen: when the finish shows it, it starts just behind and above the
// player's car and orbits it slowly (DragMouseOrbitAutomated on the same object), and a drag turns it.
// While the run is replayed from the complete screen the replay's own cameras are watched instead.
class FinishOrbitCamera : public platform::Component {
public:
    float back = 7, up = 2.5f;  // the first viewpoint, from the car

    void OnEnable() override;
    void Update() override;
};
