#pragma once
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace platform {
class NavigationAgent;
}

// A taxi job's passenger: waits at the kerb, walks to the car once it stands in the bay, and gets in
// when she reaches it.
class Taxi_Girl : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> Destination;
    platform::Ref<platform::NavigationAgent> agent;

    void GetInCar();
    bool walking() const { return walking_; }
    bool boarded() const { return boarded_; }

    void OnTriggerEnter(platform::Collider& other) override;

private:
    // Only a passenger who was called to the car gets in, and only once: driving past her before the
    // gauge is full, or brushing her again, must not start the drive.
    bool walking_ = false;
    bool boarded_ = false;
};
