#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

// A zone round part of the city: the block is shown while the player's car is inside and hidden when
// it leaves. Other bodies do nothing.
class City_Optimisation : public platform::Component {
public:
    platform::Ref<platform::GameObject> CityBlock;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
