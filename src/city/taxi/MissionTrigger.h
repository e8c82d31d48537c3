#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/Collider.h"

// A job marker in the city: driving into it offers the taxi job it names.
class MissionTrigger : public platform::Component {
public:
    bool TaxiMission = false;
    std::int32_t TaxiMissionIndex = 0;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
