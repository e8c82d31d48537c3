#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// Swaps a pedestrian for a ragdoll when the car hits them at 20 km/h or more.
class RagdollConverter : public platform::Component {
public:
    static constexpr int kKnockDownKmh = 20;
    platform::Ref<platform::GameObject> Pedestrian;
    platform::Template Ragdoll;
    int32_t speed = 0;

    bool knockedDown() const { return knockedDown_; }
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // The walker is destroyed at the end of the frame; later colliders of the same hit must not make a
    // second body in the meantime.
    bool knockedDown_ = false;
};
