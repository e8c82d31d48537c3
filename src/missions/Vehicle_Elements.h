#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The car's lamps: flares only in the garage, headlights off until the light button asks for them.
class Vehicle_Elements : public platform::Component {
public:
    static Vehicle_Elements* instance;

    platform::Ref<platform::GameObject> Front_Flares;
    platform::Ref<platform::GameObject> Rare_Flares;
    platform::Ref<platform::GameObject> FrontLights;
    platform::Ref<platform::GameObject> InnerLight;

    // True while the menu scene (with its garage) is the one running.
    static bool menuControllerAlive();

    void EnableFrontLights();
    void DisableFrontLights();
    // The lights button and key: switches the headlights over.
    void ToggleFrontLights();
    bool lightsOn() const { return FrontLights && FrontLights->activeSelf(); }

    void OnEnable() override;
    void OnDestroy() override;
};
