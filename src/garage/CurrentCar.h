#pragma once
#include "garage/VehicleData.h"

struct Vehicle;
class VehicleDataManager;

// Which car the garage shows and which one the player drives. The showroom (VehicleSelection) decides
// both and keeps them in the profile ("CurrentVehicleID", "PlayerVehicleID"); every other place asks here
// rather than reading the keys or the car objects' statics itself.
class CurrentCar {
public:
    // The car on show in the garage (it may be a locked one being browsed).
    static int Shown(int whenAbsent = 0);
    // The car the player drives: the last owned car chosen. whenAbsent before any choice was stored.
    static int Driven(int whenAbsent = 0);
    static void SetShown(int index);
    static void SetDriven(int index);

    // The car object switched on last (the one on show in the garage, the player's car in a level) and
    // its record; null, with nothing logged, while there is none.
    static VehicleDataManager* Manager();
    static VehicleDataPtr Record();
    // The catalogue's visual resources of the shown or the driven car; null while unknown.
    static Vehicle* ShownVisuals();
    static Vehicle* DrivenVisuals();
};
