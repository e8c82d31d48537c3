#pragma once
#include "platform/Component.h"

// Desktop keys of the city: C starts the police chase, L switches the headlights.
class CityKeys : public platform::Component {
public:
    void Update() override;

private:
    bool lightsOn_ = false;
};
