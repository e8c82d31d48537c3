#pragma once
#include <vector>

#include "garage/VehicleData.h"
#include "platform/GameObject.h"

class ParkourMission;

// Puts the player's chosen car at a level's start.
class VehicleSpawner {
public:
    // The car index to spawn for a stored "PlayerVehicleID" (-1 when absent), with every fallback
    // logged: absent -> 0; out of range or an empty slot -> the lowest filled slot; -1 when none is filled.
    static int ResolveVehicleId(const std::vector<platform::Template>& cars, int storedId);
    static void SpawnAtCourseStart(ParkourMission& course);
    // Creates the chosen car (with the fallbacks above) at a pose, prepared as the player's; nullptr, with
    // the reason logged, when the catalogue has no car to give.
    static platform::GameObject* SpawnPlayerCar(const platform::Vec3& position,
                                                const platform::Quat& rotation);
    // Marks a spawned car as the player's: tags it and gives it the boost and lights it needs.
    static void PreparePlayerCar(platform::GameObject* car);
    // The record a spawned car loaded from its save file; null for an object that is not a car.
    static VehicleDataPtr RecordOf(platform::GameObject* car);
};
