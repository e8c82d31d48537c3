#pragma once
#include <vector>

#include "platform/GameObject.h"

class ParkourMission;

// Puts the player's chosen car at a course's start.
class VehicleSpawner {
public:
    // The car index to spawn for a stored "PlayerVehicleID" (-1 when absent), with every fallback
    // logged: absent -> 0; out of range or an empty slot -> the lowest filled slot; -1 when none is filled.
    static int ResolveVehicleId(const std::vector<platform::Template>& cars, int storedId);
    static void SpawnAtCourseStart(ParkourMission& course);
    // Marks a spawned car as the player's: tags it and gives it the boost and lights it needs.
    static void PreparePlayerCar(platform::GameObject* car);
};
