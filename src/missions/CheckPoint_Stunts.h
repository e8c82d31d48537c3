#pragma once
#include <cstdint>

#include "missions/CachedPosition.h"
#include "missions/ShownNumbers.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"

// One gate of a course: shows how far the car is from it, asks the course whether it is the next one
// and, when it is, closes itself until the course re-arms it.
class CheckPoint_Stunts : public platform::Component {
public:
    platform::Ref<platform::Text> distance;
    platform::Ref<platform::GameObject> DestinationTrigger;  // defaults to the gate itself
    platform::Ref<platform::GameObject> Checkpoint_Visual;
    platform::Ref<platform::AudioSource> checkpointAudio;
    std::int32_t checkpointIndex = -1;
    platform::Ref<platform::GameObject> player;
    float distanceValue = 0;
    platform::Ref<platform::BoxCollider> boxCollider;

    void ResetCheckpoint();
    bool passed() const { return passed_; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // Set before acting on an accepted pass: the car's other colliders may still report this step.
    bool passed_ = false;
    ShownNumbers shown_;           // the whole metres on the label: the text is made only when they change
    CachedPosition gatePosition_;  // gates mostly stand still
};
