#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class Taxi_Girl;

// One taxi job: its passenger, the bay where she is picked up and the point she is taken to.
class TaxiMission_Handler : public platform::Component {
public:
    static TaxiMission_Handler* instance;

    platform::Ref<Taxi_Girl> taxi_girl;
    platform::Ref<platform::GameObject> PickupPoint;
    platform::Ref<platform::GameObject> DropoutPoint;

    void OnEnable() override;
    void OnDestroy() override;
};
