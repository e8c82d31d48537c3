#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The failed-pass animation's three stages: the warning, then the car's speed, then the speed asked
// for; its key frames call these through the small event components beside it.
class SpeedCamFailedAnimHandler : public platform::Component {
public:
    static SpeedCamFailedAnimHandler* instance;

    platform::Ref<platform::GameObject> WarningText;
    platform::Ref<platform::GameObject> CurrentSpeed;
    platform::Ref<platform::GameObject> RequiredSpeed;

    void ShowCurrentSpeed();
    void ShowRequiredSpeed();
    void ResetAnimSettings();

    void Start() override;
    void OnDestroy() override;
};
