/*
 * Polls the keyboard each frame and passes police chase and headlight requests on to the gameplay
 * controller.
 */
#include "city/CityKeys.h"

#include "city/Gameplay_Handler.h"
#include "platform/Engine.h"
#include "platform/Input.h"

using namespace platform;

void CityKeys::Update() {
    Gameplay_Handler* city = Gameplay_Handler::instance;
    // Key presses are ignored while time is frozen, as in a pause.
    if (!city || Time::timeScale() == 0) return;
    if (Input::GetKeyDown(KeyCode::C)) city->startPoliceChase();
    if (Input::GetKeyDown(KeyCode::L)) {
        // The state is this component's own and starts as off, so a change made elsewhere is not
        // noticed here.
        lightsOn_ = !lightsOn_;
        if (lightsOn_)
            city->ToggleVehicleLightsON();
        else
            city->ToggleVehicleLightsOFF();
    }
}
