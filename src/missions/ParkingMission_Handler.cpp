/*
 * Puts the player's car on the level's start point when the level object starts, hands it to the
 * parking manager for tuning, and publishes itself as the instance from which the bay takes the
 * arrow and the manager takes the rewards.
 */
#include "missions/ParkingMission_Handler.h"

#include "missions/Parking_Missions_Manager.h"
#include "missions/VehicleSpawner.h"
#include "platform/Log.h"

using namespace platform;

ParkingMission_Handler* ParkingMission_Handler::instance = nullptr;

void ParkingMission_Handler::Start() {
    instance = this;
    CurrentCheckpoint = 0;
    Parking_Missions_Manager* mm = Parking_Missions_Manager::instance;
    if (!mm) {
        Log::Error("Parking_Missions_Manager instance not found for level " + gameObject()->name + ".");
        return;
    }
    if (mm->Cash_Reward_Txt) mm->Cash_Reward_Txt->text = std::to_string(MissionCompleteReward_Cash);
    if (mm->Diamond_Reward_Txt) mm->Diamond_Reward_Txt->text = std::to_string(MissionCompleteReward_Diamond);
    InstantiatePlayer();
}

void ParkingMission_Handler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ParkingMission_Handler::InstantiatePlayer() {
    Parking_Missions_Manager* mm = Parking_Missions_Manager::instance;
    if (!mm) return;
    Transform* start = MissionStartPosition ? &MissionStartPosition->transform() : nullptr;
    if (!start) {
        Log::Error("Parking level " + gameObject()->name +
                   " has no start point; the car starts at its origin.");
        start = &transform();
    }
    // The stunt levels' fallbacks: an unknown car index drives the first car there is.
    GameObject* car = VehicleSpawner::SpawnPlayerCar(start->position(), start->rotation());
    // Without a car there is nothing to drive, so the level is left for the main menu.
    if (!car) {
        mm->Home();
        return;
    }
    // Must be set first: UpdateVehicle_Physics looks up the controller and the car's record
    // through currentPlayer.
    mm->currentPlayer = car;
    mm->UpdateVehicle_Physics();
}
