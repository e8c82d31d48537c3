#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class VehicleSelection;

// A world-space door button that shows while the garage camera is near, for parts the shown car has.
class Canvas3D_Trigger : public platform::Component {
public:
    platform::Ref<platform::GameObject> button;
    platform::Ref<VehicleSelection> vehicleSelection;
    bool leftdoor = false, rightdoor = false, hood = false, trunk = false;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    bool ShownCarHasPart() const;
};
