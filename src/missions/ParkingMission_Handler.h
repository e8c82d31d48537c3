#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// One parking level: where the car starts, the arrow that points it to the bay, and what finishing pays.
// Spawns the player's car when the level is switched on.
class ParkingMission_Handler : public platform::Component {
public:
    static ParkingMission_Handler* instance;

    platform::Ref<platform::GameObject> MissionStartPosition;
    platform::Ref<platform::GameObject> Arrow_3D;
    std::int32_t MissionCompleteReward_Cash = 0;
    std::int32_t MissionCompleteReward_Diamond = 0;
    std::int32_t CurrentCheckpoint = 0;

    void InstantiatePlayer();

    void Start() override;
    void OnDestroy() override;
};
