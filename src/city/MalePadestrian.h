#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/Collider.h"

// A male pedestrian who shouts when the car comes by at 20 km/h or more.
class MalePadestrian : public platform::Component {
public:
    static constexpr int kShoutKmh = 20;
    int32_t speed = 0;

    void OnTriggerEnter(platform::Collider& other) override;
};
