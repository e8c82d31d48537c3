#pragma once
#include "missions/ParkingData.h"
#include "platform/GameObject.h"

// Turns a parking level file into its level object: ground and walls, cones, barriers and parked cars,
// the marked bay with its trigger, the arrow and the start point, under one object that carries the
// ParkingMission_Handler.
class ParkingLevelBuilder {
public:
    static platform::GameObject* Build(const ParkingData& level, int index);
};
