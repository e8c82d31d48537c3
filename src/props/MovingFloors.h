#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

// A floor section carried round three stops (start, mid, final, start), resting at each.
class MovingFloors : public platform::Component {
public:
    float speed = 0.5f;  // fraction of a leg per second
    platform::Vec3 startPosition{0, 0, 0};
    platform::Vec3 midPosition{0, 0, 0};
    platform::Vec3 finalPosition{0, 0, 0};
    float fraction = 0;
    float waitTime = 3;
    bool CanMove = false;
    platform::Vec3 initialPos{0, 0, 0};
    platform::Vec3 FinalPos{0, 0, 0};

    // Which stop the floor stands on: 0 start, 1 mid, 2 final, -1 none.
    int StopAt(const platform::Vec3& p) const;

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Routine Sequence();
};
