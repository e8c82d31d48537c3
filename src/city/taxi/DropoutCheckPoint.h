#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The distance read-out to a taxi drop-off, over the point and on the heads-up display.
class DropoutCheckPoint : public platform::Component {
public:
    platform::Ref<platform::Text> distance;
    platform::Ref<platform::GameObject> DestinationTrigger;
    platform::Ref<platform::GameObject> player;
    float distanceValue = 0;

    void Update() override;
};
