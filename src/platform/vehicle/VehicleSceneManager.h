#pragma once
#include "platform/GameObject.h"

namespace platform {

class VehicleController;

// The vehicle package's scene-wide picks: the current vehicle (the car shown or driven) and the active
// player vehicle. Both read as empty once their object is destroyed.
struct VehicleSceneManager {
    static GameObject* currentVehicle();
    static void SetCurrentVehicle(GameObject* car);
    static VehicleController* activePlayerVehicle();
    static void SetActivePlayerVehicle(VehicleController* controller);
    // Both at once: the car's object becomes current and its controller the player vehicle.
    static void RegisterPlayerVehicle(VehicleController* controller);
};

}  // namespace platform
