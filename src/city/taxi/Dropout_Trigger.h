#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/physics/Collider.h"

// A taxi job's drop-off: while it shows, the distance read-out is on the screen; reaching it ends the
// job and pays its fixed fare.
class Dropout_Trigger : public platform::Component {
public:
    static constexpr int kFare = 100;
    static constexpr double kMusicDelay = 2.0;

    bool arrived() const { return arrived_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine PlayMissionComplete();
    // Every collider of the car enters: the fare is paid once per job.
    bool arrived_ = false;
};
