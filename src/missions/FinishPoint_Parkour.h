#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/physics/Collider.h"

// The finish of a course: pays the rewards, opens the next level, stores the time and the stars and,
// two seconds later, shows the complete screen.
class FinishPoint_Parkour : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    bool finished() const { return finished_; }

private:
    platform::Routine FinishSequence();
    // Set before anything else: the car's other colliders may still report this step.
    bool finished_ = false;
};
