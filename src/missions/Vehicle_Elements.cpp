/*
 * Switches the car's front light object and its CarLamps together, so the two agree. Each enable
 * makes this car the shared instance and starts it with its lights off, the front flares showing
 * only in the main menu.
 */
#include "missions/Vehicle_Elements.h"

#include "garage/CarLamps.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

using namespace platform;

Vehicle_Elements* Vehicle_Elements::instance = nullptr;

bool Vehicle_Elements::menuControllerAlive() {
    // Decided by the active scene's name alone; no controller is looked up.
    return SceneManager::ActiveSceneName() == scenes::kMainMenu;
}

void Vehicle_Elements::OnEnable() {
    instance = this;
    DisableFrontLights();
    if (InnerLight) InnerLight->SetActive(false);
    if (Front_Flares) Front_Flares->SetActive(menuControllerAlive());
}

void Vehicle_Elements::OnDestroy() {
    // A car enabled later may hold the pointer by now and must keep it.
    if (instance == this) instance = nullptr;
}

void Vehicle_Elements::EnableFrontLights() {
    if (FrontLights) FrontLights->SetActive(true);
    if (auto* lamps = gameObject()->GetComponent<CarLamps>()) lamps->SetLit(true);
}

void Vehicle_Elements::DisableFrontLights() {
    if (FrontLights) FrontLights->SetActive(false);
    if (auto* lamps = gameObject()->GetComponent<CarLamps>()) lamps->SetLit(false);
}

void Vehicle_Elements::ToggleFrontLights() {
    if (lightsOn())
        DisableFrontLights();
    else
        EnableFrontLights();
}
