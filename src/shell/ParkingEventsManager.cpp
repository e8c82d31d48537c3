/*
 * Configures the shared level grid for parking levels through the keys and scene given to the base
 * class, and draws each record as one of two star pictures depending on
 * LevelKeys::IsParkingCompleted.
 */
#include "shell/ParkingEventsManager.h"

#include "profile/LevelKeys.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"

ParkingEventsManager* ParkingEventsManager::instance = nullptr;

ParkingEventsManager::ParkingEventsManager()
    : LevelEventsManager({"ParkingEventsManager", ProfileKeys::TotalUnlockedEvents_Parking,
                          ProfileKeys::CurrentSelectedParkingEvent, "SelectParkingLevel,", scenes::kParking,
                          false}) {}

void ParkingEventsManager::OnDestroy() {
    // A grid that registered later keeps its pointer when this one goes.
    if (instance == this) instance = nullptr;
}

void ParkingEventsManager::ShowRecord(LevelMission& mission, int level) {
    // A level entry without a star image has nowhere to show a record.
    if (!mission.Star) return;
    // Any value counts: the key only exists once the level was completed.
    mission.Star->sprite = LevelKeys::IsParkingCompleted(level) ? FilledStar : EmptyStar;
}
