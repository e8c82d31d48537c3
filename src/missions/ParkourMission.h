#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Transform.h"

class CheckPoint_Stunts;
class StuntsLevelFailed_Trigger;

// The course of one stunt or mega-ramp level: start points, rewards, the ordered gates and the fail
// zone. Tracks the next gate and the last one passed, and puts the car back there after a revive.
class ParkourMission : public platform::Component {
public:
    static ParkourMission* instance;

    platform::Ref<platform::GameObject> MissionStartPosition;
    platform::Ref<platform::GameObject> MissionStartPositionSec;
    std::int32_t MissionCompleteReward_Cash = 0;
    std::int32_t MissionCompleteReward_Diamond = 0;
    std::vector<platform::Ref<CheckPoint_Stunts>> CheckPoints;
    platform::Ref<StuntsLevelFailed_Trigger> levelFailTrigger;
    std::int32_t lastCheckpointReachedIndex = -1;
    std::int32_t nextCheckpointIndex = 0;

    void SetupInitialPlayer();
    void ResetCheckpointsVisuals();
    bool RegisterCheckpointPass(std::int32_t index);
    // The point a respawn uses now; nullptr when the course has none.
    platform::Transform* GetRespawnPointTransform();
    void RespawnPlayerAtLastCheckpoint();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
